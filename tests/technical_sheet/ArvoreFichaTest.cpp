// The component tree of a technical sheet: building it in display order,
// unfolding component sheets, the move and delete checks, cycles.
#include "platform/db/Errors.h"
#include "platform/ui/Language.h"
#include "platform/ui/TreeList.h"
#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/EstruturaFicha.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <QHeaderView>

#include <map>

namespace orbelan::technical_sheet::testing {

namespace {

// A node as (item key, level, parent's item key or 0).
struct Esperado {
    double id;
    double level;
    double pai;
    bool operator==(const Esperado&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and prints nodes with it when a
// comparison fails, instead of their raw bytes.
void PrintTo(const Esperado& e, std::ostream* os)
{
    *os << "{" << e.id << ", L" << e.level << ", pai " << e.pai << "}";
}

std::vector<Esperado> resumo(const std::vector<NoArvore>& arvore)
{
    std::vector<Esperado> r;
    // In NoArvore the parent is an index into the same vector, negative for a top-level node,
    // whereas LinhaItem names its parent by item key. Turning the index back into a key makes the
    // expected lists independent of positions.
    for (const auto& no : arvore)
        r.push_back({no.opcao.IdFichaTecnicaItem, no.opcao.level,
                     no.pai < 0 ? 0 : arvore[no.pai].opcao.IdFichaTecnicaItem});
    return r;
}

// A parent of 0 means a top-level row. The sheet defaults to 1, the one the cases build; rows of
// component sheets pass their own number.
LinhaItem linha(double id, double pai, double level, const char* tipo, double componente = 0, double ficha = 1)
{
    LinhaItem l;
    l.id = id;
    l.pai = pai;
    l.level = level;
    l.tipo = QString::fromLatin1(tipo);
    l.componente = componente;
    l.ficha = ficha;
    return l;
}

// Component sheets as Q_ItemComponente gives them (depth from 1).
LeComponente componentes(std::map<double, std::vector<LinhaItem>> fichas, int* leituras = nullptr)
{
    // The function owns a copy of the map, so it may outlive the argument it was made from.
    return [fichas, leituras](double ficha, double nivel) {
        if (leituras)
            ++*leituras;
        // A sheet missing from the map reads as one without items, such as sheet 9 in the second
        // case below.
        auto rows = fichas.count(ficha) ? fichas.at(ficha) : std::vector<LinhaItem>{};
        // Rows are stored with levels from 1 and shifted by the level they are unfolded at: item
        // 21 of sheet 20, stored at level 1, is expected at level 3 under item 2, which has level
        // 2.
        for (auto& r : rows)
            r.level += nivel;
        return rows;
    };
}

// One case: linhas are the rows of sheet 1 in query order, fichas the rows of its component sheets
// by sheet number, esperado the nodes in display order.
struct CasoArvore {
    const char* nome;
    std::vector<LinhaItem> linhas;
    std::map<double, std::vector<LinhaItem>> fichas;
    std::vector<Esperado> esperado;
};

class MontagemArvore : public ::testing::TestWithParam<CasoArvore> {};

TEST_P(MontagemArvore, NosEmOrdemDeExibicao)
{
    const auto& caso = GetParam();
    // Sheet 1 is the root, so a component naming sheet 1 closes a cycle as well. In CicloTermina
    // item 31 names sheet 20, already open above it, and item 32 names sheet 1; both stay without
    // children. Sheet 20 used by two siblings is unfolded under each, so a repeat counts only
    // along one path from the root.
    EXPECT_EQ(resumo(montaArvore(1, caso.linhas, componentes(caso.fichas))), caso.esperado);
}

// The expected nodes run depth first: a node's whole subtree comes before its next sibling, as in
// 1, 3, 5, 6, 2 of the third case. Row 4 there names parent 77, which no row has, and is dropped.
// In a component sheet such a row is kept: row 23 with parent 99 is expected directly under item
// 2, which unfolded the sheet, at its own shifted level 2 + 2 = 4.
INSTANTIATE_TEST_SUITE_P(
    Casos, MontagemArvore,
    ::testing::Values(
        CasoArvore{"FichaVazia", {}, {}, {}},
        CasoArvore{"ComponenteAntesDaMateriaPrimaNaOrdemDaConsulta",
                   {linha(2, 0, 1, "C", 9), linha(1, 0, 1, "M")},
                   {},
                   {{2, 1, 0}, {1, 1, 0}}},
        CasoArvore{"FilhosSobOPrimeiroNoDoPaiLinhaSemPaiVisivelIgnorada",
                   {linha(1, 0, 1, "G"), linha(2, 0, 1, "M"), linha(3, 1, 2, "M"), linha(4, 77, 2, "M"),
                    linha(5, 1, 2, "G"), linha(6, 5, 3, "M")},
                   {},
                   {{1, 1, 0}, {3, 2, 1}, {5, 2, 1}, {6, 3, 5}, {2, 1, 0}}},
        CasoArvore{"ComponenteDesdobradoComNiveisDeslocadosEAninhado",
                   {linha(1, 0, 1, "G"), linha(2, 1, 2, "C", 20)},
                   {{20, {linha(21, 0, 1, "C", 30, 20), linha(22, 0, 1, "M", 0, 20), linha(23, 99, 2, "M", 0, 20)}},
                    {30, {linha(31, 0, 1, "M", 0, 30)}}},
                   {{1, 1, 0}, {2, 2, 1}, {21, 3, 2}, {31, 4, 21}, {22, 3, 2}, {23, 4, 2}}},
        CasoArvore{"ComponenteUsadoDuasVezesDesdobradoEmCada",
                   {linha(1, 0, 1, "C", 20), linha(2, 0, 1, "C", 20)},
                   {{20, {linha(21, 0, 1, "M", 0, 20)}}},
                   {{1, 1, 0}, {21, 2, 1}, {2, 1, 0}, {21, 2, 2}}},
        CasoArvore{"ComponenteSemItensFicaSemFilhos", {linha(1, 0, 1, "C", 40)}, {}, {{1, 1, 0}}},
        CasoArvore{"CicloTermina",
                   {linha(1, 0, 1, "C", 20)},
                   {{20, {linha(21, 0, 1, "C", 30, 20)}}, {30, {linha(31, 0, 1, "C", 20, 30), linha(32, 0, 1, "C", 1, 30)}}},
                   {{1, 1, 0}, {21, 2, 1}, {31, 3, 21}, {32, 3, 21}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(FormatoConsumo, GeralComSeparadorDoUsuarioEZeroEmBranco)
{
    criaAplicacao();
    // The expected texts have at most 15 significant digits: 0.1 + 0.2, as a double slightly above
    // 0.3, comes out as 0,3, and 123456789012345 still fits without an exponent. There is no
    // thousands separator, and zero gives one space, not an empty text.
    const struct {
        Language idioma;
        double valor;
        QString texto;
    } casos[] = {{Language::Portuguese, 0, " "},
                 {Language::Portuguese, 2.5, "2,5"},
                 {Language::Portuguese, 1, "1"},
                 {Language::Portuguese, -0.75, "-0,75"},
                 {Language::Portuguese, 0.1 + 0.2, "0,3"},
                 {Language::Portuguese, 123456789012345.0, "123456789012345"},
                 {Language::Portuguese, 1.0 / 3, "0,333333333333333"},
                 {Language::Spanish, 0.5, "0,5"},
                 {Language::English, 0.5, "0.5"},
                 {Language::English, 1248.5, "1248.5"},
                 {Language::English, 0, " "}};
    for (const auto& c : casos) {
        ui::languageDispatcher().setActiveLanguage(c.idioma);
        EXPECT_EQ(formataConsumo(c.valor), c.texto) << static_cast<int>(c.idioma) << " " << c.valor;
    }
    // The active language outlives the test, and others here expect the decimal comma, so it is
    // set back to Portuguese.
    ui::languageDispatcher().setActiveLanguage(Language::Portuguese);
}

class EstruturaFichaTest : public FichaFixture {
protected:
    EstruturaFicha estrutura{database};
};

TEST_F(EstruturaFichaTest, ArvoreDaFichaComComponentesDesdobrados)
{
    // Twelve nodes for nine distinct items: 21, 30 and 20 appear below component 12 and again
    // below component 14, one level deeper there because 14 itself lies in group 10.
    EXPECT_EQ(resumo(estrutura.arvore(1)),
              (std::vector<Esperado>{{12, 1, 0}, {21, 2, 12}, {30, 3, 21}, {20, 2, 12}, {10, 1, 0}, {14, 2, 10},
                                     {21, 3, 14}, {30, 4, 21}, {20, 3, 14}, {15, 2, 10}, {13, 2, 10}, {11, 1, 0}}));
}

TEST_F(EstruturaFichaTest, TextosDosNos)
{
    std::map<double, QString> textos;
    // emplace keeps the first node of a key, so a repeated item such as 20 is read where it first
    // appears.
    for (const auto& no : estrutura.arvore(1))
        textos.emplace(no.opcao.IdFichaTecnicaItem, textoNo(no.opcao));
    EXPECT_EQ(textos[11], "CARNE SUINA;0,8;KG;1 KG;0,75;KG;1 KG");
    EXPECT_EQ(textos[12], "TEMPERO;2,5;KG;1 KG;2,5;KG;1 KG");
    EXPECT_EQ(textos[13], "CAIXA PAPELAO;1;UN;1 KG;1;UN;1 PC");
    // Seven fields, as for the other items: both amounts of the group show the single space that
    // formataConsumo gives for zero, and both units are empty.
    EXPECT_EQ(textos[10], "EMBALAGEM; ;;1 KG; ;;1 KG");
    EXPECT_EQ(textos[20], "SAL;0,2;KG;10 KG; ;KG;10 KG");
}

// Groups have no sequence: among themselves they keep the order in which
// they were made, also after a new item is written.
TEST_F(EstruturaFichaTest, GruposNaOrdemEmQueForamFeitosAntesEDepoisDeUmItemNovo)
{
    const char* colunas = "INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, "
                          "id_ficha_tecnica_item_pai, tipo, codigo_material, descricao, codigo_unidade_medida, "
                          "quantidade, consumo_real, sequencia) VALUES ";
    // Key 81 is inserted before key 80, yet 10, 80, 81 is expected below: ascending keys decide,
    // not the order of insertion.
    banco.exec(std::string(colunas) + "(81, 1, NULL, 'G', NULL, 'MATERIA-PRIMA', NULL, 0, 0, NULL)");
    banco.exec(std::string(colunas) + "(80, 1, NULL, 'G', NULL, 'INSUMOS', NULL, 0, 0, NULL)");
    const auto grupos = [this] {
        std::vector<double> ids;
        for (const auto& no : estrutura.arvore(1))
            if (no.opcao.Tipo == "G")
                ids.push_back(no.opcao.IdFichaTecnicaItem);
        return ids;
    };
    EXPECT_EQ(grupos(), (std::vector<double>{10, 80, 81}));
    // Item 82 is not a group, so the filter leaves it out; what is checked is that a new row under
    // 81 does not move the groups themselves.
    banco.exec(std::string(colunas) + "(82, 1, 81, 'M', 106, NULL, 'KG', 1, 1, 4)");
    EXPECT_EQ(grupos(), (std::vector<double>{10, 80, 81}));
}

TEST_F(EstruturaFichaTest, GrafoCiclicoTerminaNaFichaRepetida)
{
    banco.exec("SET statement_timeout = '10s'");
    // The expected nodes end at level 2, because a sheet already open above a node is not unfolded
    // again.
    EXPECT_EQ(resumo(estrutura.arvore(5)), (std::vector<Esperado>{{50, 1, 0}, {60, 2, 50}, {61, 2, 50}}));
}

TEST_F(EstruturaFichaTest, VerificacaoDoMovimento)
{
    const auto arvore = estrutura.arvore(1);
    // Returns a copy of the first node's record with that key, which matters for item 21, present
    // twice. An unknown key is an error in the test's own table, hence the exception.
    auto no = [&](double id) {
        for (const auto& n : arvore)
            if (n.opcao.IdFichaTecnicaItem == id)
                return n.opcao;
        throw std::logic_error("no node");
    };
    struct Caso {
        double origem, destino;
        RecusaMovimento esperado;
    };
    // Source, destination and verdict, seen from sheet 1. Item 13 lies in group 10 and is no group
    // itself, yet 10 -> 13 gives SubItem, so that refusal takes precedence over NaoGrupo. Item 21
    // belongs to component sheet 2 and is refused both as source and as destination. A move of 10
    // onto itself is also answered with OutraFicha.
    for (const Caso& c : {Caso{11, 10, RecusaMovimento::Nenhuma}, Caso{12, 10, RecusaMovimento::Nenhuma},
                          Caso{13, 11, RecusaMovimento::NaoGrupo}, Caso{10, 13, RecusaMovimento::SubItem},
                          Caso{21, 10, RecusaMovimento::OutraFicha}, Caso{11, 21, RecusaMovimento::OutraFicha},
                          Caso{10, 10, RecusaMovimento::OutraFicha}})
        EXPECT_EQ(estrutura.verificaMovimento(no(c.origem), no(c.destino), 1), c.esperado)
            << c.origem << " -> " << c.destino;
}

TEST_F(EstruturaFichaTest, MoverGravaONovoPai)
{
    estrutura.move(11, 10);
    EXPECT_EQ(valor("SELECT id_ficha_tecnica_item_pai FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item = 11"),
              "10");
    // move() has to end the transaction it works in, or later statements on this connection would
    // join it.
    EXPECT_FALSE(database.inTransaction());
}

TEST_F(EstruturaFichaTest, SubstitutosEExclusao)
{
    EXPECT_TRUE(estrutura.temSubstitutos(13));
    EXPECT_FALSE(estrutura.temSubstitutos(11));
    // Item 13 has substitutes and its deletion is refused with an exception; item 11 has none and
    // is really gone afterwards.
    EXPECT_THROW(estrutura.exclui(13), db::Error);
    estrutura.exclui(11);
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item = 11"), "0");
}

TEST_F(EstruturaFichaTest, ComponenteQueFechaCiclo)
{
    struct Caso {
        double ficha, componente;
        bool ciclo;
    };
    // The question is whether the sheet can be reached from the component. Sheet 1 uses sheet 2
    // directly and sheet 3 through item 21, so putting 1 into either closes a cycle, as does
    // putting it into itself. The other direction, 3 into 1, only repeats a use and is allowed.
    // Sheets 2 and 4 do not reach each other, so both directions pass.
    for (const Caso& c : {Caso{1, 1, true}, Caso{3, 1, true}, Caso{2, 1, true}, Caso{1, 3, false},
                          Caso{2, 4, false}, Caso{4, 2, false}, Caso{5, 6, true}})
        EXPECT_EQ(estrutura.fechaCiclo(c.ficha, c.componente), c.ciclo) << c.ficha << " <- " << c.componente;
}

class ArvoreWidget : public EstruturaFichaTest {
protected:
    ArvoreWidget() { ArvoreFichaTecnica::configura(lista); }
    // Must stay declared before arvore, whose initializer takes it. The constructor body, and with
    // it configura(), runs after both members exist.
    ui::TreeList lista;
    ArvoreFichaTecnica arvore{lista, estrutura};

    // Finds an item of sheet 1 itself. Items of unfolded component sheets are passed over, so
    // no(21) gives nullptr although the tree shows that item twice.
    QTreeWidgetItem* no(double id)
    {
        for (auto* n : arvore.emOrdem())
            if (ArvoreFichaTecnica::opcao(n)->IdFichaTecnicaItem == id && ArvoreFichaTecnica::opcao(n)->IdFichaTecnica == 1)
                return n;
        return nullptr;
    }
};

TEST_F(ArvoreWidget, ConstroiColunasImagensERegistros)
{
    arvore.create_menu(1);
    const auto nos = arvore.emOrdem();
    // The same twelve nodes as estrutura.arvore(1); the assertion ends the test here rather than
    // let nos[1] below read past a shorter list.
    ASSERT_EQ(nos.size(), 12u);
    QTreeWidgetItem* carne = no(11);
    ASSERT_NE(carne, nullptr);
    EXPECT_EQ(carne->text(0), "CARNE SUINA");
    EXPECT_EQ(carne->text(1), "0,8");
    EXPECT_EQ(carne->text(6), "1 KG");
    EXPECT_EQ(lista.nodeImage(*carne), ImagemMateriaPrima);
    EXPECT_EQ(lista.nodeImage(*no(10)), ImagemGrupo);
    EXPECT_EQ(lista.nodeImage(*no(12)), ImagemComponente);
    // The second node is item 21, unfolded under component 12: its record keeps the sheet the row
    // came from, 2, not the displayed sheet 1.
    EXPECT_EQ(ArvoreFichaTecnica::opcao(nos[1])->IdFichaTecnica, 2);
}

TEST_F(ArvoreWidget, TitulosCabemNasColunas)
{
    lista.resize(900, 300);
    lista.show();
    QHeaderView& titulos = *lista.header();
    // A column narrower than its section's size hint would cut off the title. Column 0, which
    // holds the item's name, is left out of the check.
    for (int coluna = 1; coluna < lista.columnCount(); ++coluna)
        EXPECT_GE(lista.columnWidth(coluna), titulos.sectionSizeHint(coluna)) << lista.headerItem()->text(coluna).toStdString();
}

TEST_F(ArvoreWidget, IncluiEAlteraNoDeComponente)
{
    arvore.create_menu(1);
    banco.exec("INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai,"
               " tipo, id_ficha_tecnica_componente, codigo_unidade_medida, quantidade, consumo_real)"
               " VALUES (70, 1, 10, 'C', 3, 'KG', 1, 1)");
    // The row is already in the database; the view is handed the record read back from it and
    // unfolds the component itself. Group 10 has level 1, so the new node gets level 2 and item 30
    // of sheet 3 level 3.
    QTreeWidgetItem* novo = arvore.IncluiItemTreeView(no(10), estrutura.item(70));
    EXPECT_EQ(ArvoreFichaTecnica::opcao(novo)->level, 2);
    ASSERT_EQ(novo->childCount(), 1);
    EXPECT_EQ(ArvoreFichaTecnica::opcao(novo->child(0))->IdFichaTecnicaItem, 30);
    EXPECT_EQ(ArvoreFichaTecnica::opcao(novo->child(0))->level, 3);

    banco.exec("UPDATE zorpa_pcp.ficha_tecnica_item SET id_ficha_tecnica_componente = 4 WHERE id_ficha_tecnica_item = 70");
    // The component changes from sheet 3 to sheet 4, which has no items, so the old child 30 must
    // disappear and the node take the new component's text.
    arvore.AlteraItemTreeView(*novo, estrutura.item(70));
    EXPECT_EQ(novo->childCount(), 0);
    EXPECT_EQ(novo->text(0), "VAZIA");
}

} // namespace

} // namespace orbelan::technical_sheet::testing
