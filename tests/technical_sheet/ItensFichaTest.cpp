// The item rules of a technical sheet: new-row defaults, the kind's layout,
// the checks before a post with their focus, completion, substitutes.
#include "platform/db/Query.h"
#include "technical_sheet/ItensFicha.h"
#include "tests/technical_sheet/FichaFixture.h"

#include <functional>

namespace orbelan::technical_sheet::testing {

namespace {

// Exercises the item rules of ItensFicha on its datasets, with no window open. The fixture sets
// the factor and the unit, then opens sheet 1, so a test starts with that sheet's items loaded.
// Tests write straight into the fields of Q_Item through campo, after novo for a new row or altera
// for an existing one, and then call the rule: aplicaLayout, saidaDados, verifica, gravaItem or a
// plain post. Results are read from the fields, or from the tables through valor when the point is
// what was stored.
class ItensFichaTest : public FichaFixture {
protected:
    ItensFichaTest()
    {
        itens.fator = 1;
        itens.unidadeFicha = "KG";
        itens.abre(1);
    }
    db::Field& campo(const char* nome) { return itens.Q_Item.fieldByName(nome); }
    void novo() { itens.Q_Item.append(); }
    void altera(double id)
    {
        // A failed ASSERT leaves this helper, not the calling test. The edit is skipped, but the
        // test's later lines still run.
        ASSERT_TRUE(itens.Q_Item.locate("ID_FICHA_TECNICA_ITEM", id));
        itens.Q_Item.edit();
    }

    ItensFicha itens{database};
};

TEST_F(ItensFichaTest, PadroesDoNovoItem)
{
    // The parent has to be set before the append, because the defaults are already in the row when
    // append returns.
    itens.paiNovo = 10;
    novo();
    EXPECT_EQ(campo("ID_FICHA_TECNICA_ITEM").asFloat(), 101);
    EXPECT_EQ(campo("ID_FICHA_TECNICA").asFloat(), 1);
    EXPECT_EQ(campo("ID_FICHA_TECNICA_ITEM_PAI").asFloat(), 10);
    EXPECT_EQ(campo("SEQUENCIA").asFloat(), 4);
    EXPECT_EQ(campo("TIPO").asString(), "M");
    EXPECT_EQ(campo("ESPECIE").asString(), "E");
    EXPECT_EQ(campo("FORMA_CONSUMO").asString(), "R");
    EXPECT_EQ(campo("TIPO_EMBALAGEM").asString(), "P");
    EXPECT_EQ(campo("DESC_UNIDADE_MEDIDA_FICHA_TEC").asString(), "KG");
    // The substitutes dataset is open even for a row that has none yet, so it can be asked for its
    // rows at once.
    EXPECT_TRUE(itens.Q_Item_substituto.active());
    EXPECT_TRUE(itens.Q_Item_substituto.isEmpty());
}

TEST_F(ItensFichaTest, TrocaParaGrupoLimpaOQueOGrupoNaoUsa)
{
    // The row is filled first, including what saidaDados brings for material 101. Otherwise the
    // fields would be null from the start and the clearing would prove nothing.
    novo();
    campo("CODIGO_MATERIAL").setFloat(101);
    itens.saidaDados();
    campo("QUANTIDADE").setFloat(2);
    campo("ID_COR").setFloat(1);
    campo("TIPO").setString("G");
    itens.aplicaLayout(true);
    for (const char* nome : {"CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "CODIGO_UNIDADE_MEDIDA", "ID_COR"})
        EXPECT_TRUE(campo(nome).isNull()) << nome;
    // The quantity is compared with zero, while the fields above must be null.
    EXPECT_EQ(campo("QUANTIDADE").asFloat(), 0);
}

TEST_F(ItensFichaTest, GrupoExistenteMantemSuaCorAoAbrir)
{
    banco.exec("UPDATE zorpa_pcp.ficha_tecnica_item SET id_cor = 1 WHERE id_ficha_tecnica_item = 10");
    // The colour was written directly to the table, after the fixture had opened the items.
    // Opening them again brings the new value into the dataset.
    itens.abre(1);
    altera(10);
    // With false the layout is applied without the clearing seen for true in the previous test, so
    // a stored group keeps its colour when it is opened.
    itens.aplicaLayout(false);
    EXPECT_EQ(campo("ID_COR").asFloat(), 1);
}

TEST_F(ItensFichaTest, SaidaDoComponenteTravaAUnidadeSemConversoes)
{
    novo();
    campo("TIPO").setString("C");
    campo("ID_FICHA_TECNICA_COMPONENTE").setFloat(3);
    // The result tells whether the unit can be chosen: false for component 3, true below for
    // component 2, which accepts CX as well as KG.
    EXPECT_FALSE(itens.saidaDados());
    EXPECT_EQ(campo("DESCRICAO_FICHA_COMPONENTE").asString(), "MIX ERVAS");
    EXPECT_EQ(campo("CODIGO_UNIDADE_MEDIDA").asString(), "KG");
    campo("ID_FICHA_TECNICA_COMPONENTE").setFloat(2);
    // CX is a valid unit for component 2, yet saidaDados replaces it with KG. This shows that the
    // default wins on a new row even over an acceptable choice.
    campo("CODIGO_UNIDADE_MEDIDA").setString("CX");
    EXPECT_TRUE(itens.saidaDados());
    EXPECT_EQ(campo("CODIGO_UNIDADE_MEDIDA").asString(), "KG") << "a new item takes the component's unit";
}

// One case of the checks: changes to a valid new raw material, then the expected refusal.
struct CasoVerificacao {
    // Becomes the end of the test's name, so it must be unique and hold letters, digits or
    // underscores only, as GoogleTest requires.
    const char* nome;
    // Runs on the new row after the valid values are in place, so a case states just its
    // difference from them.
    std::function<void(db::Query&)> prepara;
    QString mensagem; // empty: accepted
    // Name of the place to focus after a refusal; empty when the refusal names none.
    std::string foco;
};

// Each case is a test of its own with a freshly built fixture, so changes to the row do not carry
// over to the next case.
class VerificacoesItem : public ItensFichaTest, public ::testing::WithParamInterface<CasoVerificacao> {};

// Turns the valid raw material row into a component row. Both consumptions stay at 1, so a case
// that wants a consumption refusal changes them after this call.
void componente(db::Query& q, double ficha, const char* unidade = "KG")
{
    q.fieldByName("TIPO").setString("C");
    q.fieldByName("CODIGO_MATERIAL").clear();
    q.fieldByName("ID_FICHA_TECNICA_COMPONENTE").setFloat(ficha);
    q.fieldByName("CODIGO_UNIDADE_MEDIDA").setString(unidade);
}

TEST_P(VerificacoesItem, MensagemEFoco)
{
    // Base row that passes the checks as it stands, as the MateriaPrimaValida case proves. A
    // refusal in another case therefore comes from that case's own change.
    novo();
    campo("CODIGO_MATERIAL").setFloat(101);
    campo("CODIGO_UNIDADE_MEDIDA").setString("KG");
    campo("QUANTIDADE").setFloat(1);
    campo("CONSUMO_REAL").setFloat(1);
    GetParam().prepara(itens.Q_Item);
    const auto recusa = itens.verifica();
    if (GetParam().mensagem.isEmpty()) {
        // The message is read only when the expectation fails, which is when there is a refusal to
        // read it from.
        EXPECT_FALSE(recusa) << recusa->mensagem.toStdString();
        return;
    }
    // Must be an ASSERT: without a refusal the two lines below would read through an empty result.
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, GetParam().mensagem);
    EXPECT_EQ(recusa->foco, GetParam().foco);
}

// These two texts are shared by raw material and component cases, as both kinds go through the
// same consumption checks.
const QString kPrevisto = "É necessário que o consumo previsto seja maior que zero!";
const QString kReal = "É necessário que o consumo Real seja maior que zero!";

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacoesItem,
    ::testing::Values(
        CasoVerificacao{"MateriaPrimaValida", [](db::Query&) {}, {}, {}},
        CasoVerificacao{"C1ComponenteIgualAFicha", [](db::Query& q) { componente(q, 1); },
                        "Componente inválido! O componente não poder ser igual à Ficha Técnica !", ""},
        CasoVerificacao{"C1bComponenteQueUsaAFicha",
                        [](db::Query& q) {
                            // Component 2 is acceptable in itself, as the CX case shows, so the
                            // zero quantity is what gets refused.
                            componente(q, 2);
                            q.fieldByName("QUANTIDADE").setFloat(0);
                        },
                        kPrevisto, foco::ConsumoPrevisto},
        CasoVerificacao{"C3ConsumoRealNegativo",
                        [](db::Query& q) {
                            // The planned consumption is still 1 and passes, which lets the check
                            // reach the real one. Its focus constant is ConsumoTeorico although
                            // the message says Real.
                            componente(q, 3);
                            q.fieldByName("CONSUMO_REAL").setFloat(-1);
                        },
                        kReal, foco::ConsumoTeorico},
        CasoVerificacao{"C4FichaQueNaoEComponente", [](db::Query& q) { componente(q, 77); }, "Componente inválido !",
                        foco::Dados},
        CasoVerificacao{"C5UnidadeForaDasConversoes", [](db::Query& q) { componente(q, 2, "UN"); },
                        "Unidade medida inválida para este componente !", foco::Unidade},
        CasoVerificacao{"C5UnidadeDeConversaoAceita", [](db::Query& q) { componente(q, 2, "CX"); }, {}, {}},
        CasoVerificacao{"M6SemMaterial", [](db::Query& q) { q.fieldByName("CODIGO_MATERIAL").clear(); },
                        "É necessário informar o material!", foco::Dados},
        CasoVerificacao{"M7SemUnidadeFocaOMaterialQueATraz",
                        [](db::Query& q) { q.fieldByName("CODIGO_UNIDADE_MEDIDA").clear(); },
                        "É necessário informar a unidade de medida!", foco::Dados},
        CasoVerificacao{"M8ConsumoPrevistoZero", [](db::Query& q) { q.fieldByName("QUANTIDADE").setFloat(0); },
                        kPrevisto, foco::ConsumoPrevisto},
        CasoVerificacao{"M8ConsumoPrevistoNegativo", [](db::Query& q) { q.fieldByName("QUANTIDADE").setFloat(-1); },
                        kPrevisto, foco::ConsumoPrevisto},
        CasoVerificacao{"M9ConsumoRealVazio", [](db::Query& q) { q.fieldByName("CONSUMO_REAL").clear(); }, kReal,
                        foco::ConsumoTeorico},
        CasoVerificacao{"C10CorDeOutraFicha", [](db::Query& q) { q.fieldByName("ID_COR").setFloat(2); },
                        "Cor inválida para esta ficha técnica !", ""},
        CasoVerificacao{"C10CorDaFichaAceita", [](db::Query& q) { q.fieldByName("ID_COR").setFloat(1); }, {}, {}},
        CasoVerificacao{"GrupoSoTemAVerificacaoDeCor",
                        [](db::Query& q) {
                            // Quantity 0 is refused for a raw material in M8. For a group the
                            // expected refusal is about the colour instead.
                            q.fieldByName("TIPO").setString("G");
                            q.fieldByName("QUANTIDADE").setFloat(0);
                            q.fieldByName("ID_COR").setFloat(2);
                        },
                        "Cor inválida para esta ficha técnica !", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ItensFichaTest, ComponenteQueFechaCicloIndiretoRecusado)
{
    itens.abre(3); // MIX ERVAS is used by TEMPERO: TEMPERO as its component closes a cycle
    // The sheet id is set along with the opened items, so that the check starts from sheet 3 and
    // not from the fixture's sheet 1.
    itens.ficha = 3;
    novo();
    // The row does not name its own sheet, so this is not the direct case C1. The loop appears by
    // following the components: 3 uses 2, and 2 uses 3.
    componente(itens.Q_Item, 2);
    campo("QUANTIDADE").setFloat(1);
    campo("CONSUMO_REAL").setFloat(1);
    const auto recusa = itens.verifica();
    ASSERT_TRUE(recusa);
    // Unlike the direct case, which names no focus, the indirect one sends the user back to the
    // data.
    EXPECT_EQ(recusa->foco, foco::Dados);
    EXPECT_TRUE(recusa->mensagem.contains("ciclo"));
}

TEST_F(ItensFichaTest, CompletaEGravaOItem)
{
    struct Caso {
        const char* formaConsumo;
        const char* especie;
        const char* previsto;
        const char* real;
        double geraSub;
        const char* tipoEmbalagem;
        const char* descPrevisto;
        const char* descReal;
    };
    for (const Caso& c : {Caso{"P", "I", "F", "F", 0, "P", "1 KG", "1 KG"}, Caso{"R", "E", "U", "U", 1, "S", "1 KG", "1 PC"},
                          Caso{"R", "M", "F", "P", 1, "P", "1 KG", "1 KG"}}) {
        novo();
        campo("CODIGO_MATERIAL").setFloat(106);
        itens.saidaDados();
        campo("QUANTIDADE").setFloat(1);
        campo("CONSUMO_REAL").setFloat(1);
        campo("FORMA_CONSUMO").setString(c.formaConsumo);
        campo("ESPECIE").setString(c.especie);
        campo("TIPO_CONSUMO_PREVISTO").setString(c.previsto);
        campo("TIPO_CONSUMO_REAL").setString(c.real);
        // This value and the S below are the ones the rules may have to overrule, so they are the
        // same in all three cases.
        campo("GERA_ITEM_SUB_OP").setFloat(1);
        campo("TIPO_EMBALAGEM").setString("S");
        // The post itself completes the row: the corrected values and the descriptions are read
        // right after it, with no other call between.
        itens.Q_Item.post();
        EXPECT_EQ(campo("GERA_ITEM_SUB_OP").asFloat(), c.geraSub) << c.formaConsumo;
        EXPECT_EQ(campo("TIPO_EMBALAGEM").asString(), c.tipoEmbalagem) << c.especie;
        EXPECT_EQ(campo("DESC_CONSUMO_PREVISTO").asString(), c.descPrevisto);
        EXPECT_EQ(campo("DESC_CONSUMO_REAL").asString(), c.descReal);
        EXPECT_EQ(campo("DESCRICAO_ITEM").asString(), "ALHO");
        EXPECT_EQ(campo("DESCRICAO_TIPO").asString(), "Matéria-Prima");
    }
    EXPECT_TRUE(itens.gravou);
    // valor reads the table and not the dataset, so the posted rows are sent first. One row per
    // case gives 3.
    itens.Q_Item.applyUpdates();
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item WHERE id_ficha_tecnica = 1 AND codigo_material = 106"),
              "3");
}

TEST_F(ItensFichaTest, GrupoPerdeMateriaisPorCorSoAoGravar)
{
    banco.exec("INSERT INTO zorpa_pcp.ficha_tecnica_item_cor VALUES (1, 10, 1, 101)");
    altera(10);
    // The flag decides the fate of the per-colour materials: true leaves the row inserted above,
    // false removes it. The true call has to come first, since after the false one there would be
    // nothing left to keep.
    itens.gravaItem(true);
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item_cor"), "1");
    itens.gravaItem(false);
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_pcp.ficha_tecnica_item_cor"), "0");
}

TEST_F(ItensFichaTest, SubstitutosPesquisaInclusaoEExclusao)
{
    altera(13);
    itens.abreSubstitutos();
    ASSERT_TRUE(itens.temSubstitutos());
    db::Query pesquisa(database);
    // pesquisaSubstituto returns the text of a query and not its rows, so the test runs it as the
    // search window would.
    pesquisa.sql().setText(itens.pesquisaSubstituto());
    pesquisa.open();
    std::vector<std::string> oferecidos;
    for (; !pesquisa.eof(); pesquisa.next())
        oferecidos.push_back(pesquisa.field(0).asString());
    // The order is part of the check. It follows the description and not the code: 106 ALHO comes
    // before 102 PIMENTA and 101 SAL.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"106", "105", "102", "101"}))
        << "neither the substitute FILME nor the item's own CAIXA PAPELAO";

    itens.incluiSubstituto(106);
    // The new substitute is in the table without a post or applyUpdates in the test, so
    // incluiSubstituto stores it by itself.
    EXPECT_EQ(valor("SELECT string_agg(codigo_material::text, ',' ORDER BY codigo_material) FROM "
                    "zorpa_pcp.ficha_tecnica_item_sub WHERE id_ficha_tecnica_item = 13"),
              "104,106");
    // excluiSubstituto takes no argument and works on the current row. Without this locate the
    // fixture's 104 could be the one removed.
    ASSERT_TRUE(itens.Q_Item_substituto.locate("CODIGO_MATERIAL", 106));
    itens.excluiSubstituto();
    EXPECT_EQ(valor("SELECT string_agg(codigo_material::text, ',') FROM zorpa_pcp.ficha_tecnica_item_sub"), "104");
}

} // namespace

} // namespace orbelan::technical_sheet::testing
