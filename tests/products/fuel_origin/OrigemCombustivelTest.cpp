// Fuel origin: single-phase taxation by fuel code and validity, the origin
// rows' checks and their sum, the product's save checks, and the
// "Combustível" page of the editor.
#include "tests/products/ProdutoFixture.h"

#include "platform/SilentAbort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/fuel_origin/DadosCombustivel.h"
#include "products/fuel_origin/RegrasOrigemCombustivel.h"
#include "products/list_and_editor/DadosEditorProduto.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Fuel codes named after where today falls in their validity.
const char* const Combustiveis = R"SQL(
INSERT INTO zorpa_mat.estado VALUES ('PR', 'PARANÁ'), ('SC', 'SANTA CATARINA'), ('SP', 'SÃO PAULO');
INSERT INTO zorpa_fis.combustiveis_trib_monofasic
  (id_combustiveis_trib_monofasic, codigo_produto_anp, inicio_vigencia, fim_vigencia, origem_combustivel) VALUES
  (1, 'DENTRO', current_date - 10, current_date + 10, 1),
  (2, 'ANTES', current_date + 1, NULL, 1),
  (3, 'DEPOIS', NULL, current_date - interval '1 second', 1),
  (4, 'ABERTO', NULL, NULL, NULL),
  (5, 'HOJE', current_date + interval '15 hours', current_date, 2),
  (6, 'RENOVADO', current_date - 60, current_date - 31, 1),
  (7, 'RENOVADO', current_date - 30, NULL, 0);
)SQL";

// Parenthesised so that it can stand inside a SELECT as well as among the VALUES of an INSERT. It
// looks up the internal key, because the origin rows refer to sequencial_produto and not to the
// product code 10.
const std::string Produto10 = "(SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 10)";

// Base of all the tests here. It seeds the fuel codes, resolves the key of product 10 and offers
// the rules directly on the fixture's database, without any window.
class Combustivel : public ProdutoFixture {
protected:
    Combustivel()
    {
        testDatabase.exec(Combustiveis);
        // Product 10 has to exist before this runs: std::stoi throws on a text that holds no
        // number, and the test would then fail in its constructor.
        sequencial = db::Value(std::stoi(valor("SELECT " + Produto10)));
    }
    std::string valor(const std::string& sql) const
    {
        return testDatabase.firstValue(sql);
    }
    // Origin rows of product 10 written before the test: "UF:percentage".
    void origens(const std::vector<std::string>& linhas) const
    {
        // Ids follow the order of the list and start again at 1 on each call. A case can therefore
        // name the first row as id 1, and a test should call this once, since a second call would
        // repeat the ids.
        int id = 1;
        // Each text is cut by position: two characters of UF, one separator, then the number,
        // which goes unquoted into the SQL and so needs a decimal point. "SC:39.99" gives 'SC' and
        // 39.99. The indicator is 0 in every row.
        for (const auto& linha : linhas)
            testDatabase.exec("INSERT INTO zorpa_ven.produto_origem_combustivel (id_produto_origem_combustivel, "
                              "sequencial_produto, indicador_exportacao, uf_origem_produtor, percentual_origem_uf) "
                              "VALUES (" + std::to_string(id++) + ", " + Produto10 + ", 0, '" + linha.substr(0, 2) +
                              "', " + linha.substr(3) + ")");
    }

    // Declared before regrasOrigem, which is built from it; members are initialised in declaration
    // order, so swapping the two would hand over an object not yet constructed.
    DadosCombustivel combustivel{database};
    RegrasOrigemCombustivel regrasOrigem{combustivel};
    db::Value sequencial;
};

// --- single-phase taxation by fuel code and validity --------------------------------

struct CasoVigencia {
    const char* nome;
    const char* codigo;
    int origem; // -1: no single-phase row in force
};

// Calls the lookup directly with each code, so a failure here lies in the validity rule and not in
// the editor.
class Vigencia : public Combustivel, public ::testing::WithParamInterface<CasoVigencia> {};

TEST_P(Vigencia, TributacaoMonofasicaEmVigorHoje)
{
    const auto& c = GetParam();
    // The lookup gives an empty optional when no row is in force. Turning that into -1 keeps it
    // apart from 0, which is a real result.
    EXPECT_EQ(combustivel.tributacaoMonofasica(db::Value(c.codigo)).value_or(-1), c.origem);
}

// DEPOIS ended one second before today's midnight, so its last day was yesterday. HOJE starts at
// 15:00 today and ends at today's midnight, yet counts all day because only the dates are
// compared. ABERTO has no limits and an empty origin, which reads as 0. RENOVADO has an expired
// row with origin 1 and a current one with origin 0; the answer must come from the current one.
INSTANTIATE_TEST_SUITE_P(
    Casos, Vigencia,
    ::testing::Values(CasoVigencia{"Dentro", "DENTRO", 1}, CasoVigencia{"AntesDoInicio", "ANTES", -1},
                      CasoVigencia{"DepoisDoFim", "DEPOIS", -1},
                      CasoVigencia{"LimitesAbertosOrigemVaziaContaZero", "ABERTO", 0},
                      CasoVigencia{"InicioEFimHojePelaData", "HOJE", 2},
                      CasoVigencia{"VencidaERenovada", "RENOVADO", 0}, CasoVigencia{"SemLinha", "OUTRO", -1}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- the checks of an origin row before its post ----------------------------------------

struct CasoLinha {
    // One row as typed, and the refusal expected for it. All values are texts, so that nullptr can
    // stand for an empty field in any column.
    const char* nome;
    int id;               // 0: a new row; else the row written before
    const char* indicador; // nullptr: empty
    const char* uf;
    const char* percentual;
    const char* recusa; // "" when accepted
    const char* coluna; // the column focused, nullptr for none
};

// Checks a row while it is still pending in the editor's query. Nothing is posted, so the stored
// data stays at the single row written first.
class ChecagemLinha : public Combustivel, public ::testing::WithParamInterface<CasoLinha> {};

TEST_P(ChecagemLinha, NaOrdemComOsTextosEAColuna)
{
    const auto& c = GetParam();
    // The stored 60 % is the base for the sums in the cases: a new row may bring at most 40 %
    // more, before rounding.
    origens({"PR:60"});
    DadosEditorProduto dadosEditor(database);
    db::Query& q = dadosEditor.consulta("Qr_OrigemCombustivel");
    q.paramByName("SEQUENCIAL_PRODUTO").setValue(sequencial);
    q.open();
    if (c.id == 0) {
        q.append();
        // Any id that differs from the stored row's 1 will do; it marks this row as another one
        // when the check compares it with what is already written.
        q.fieldByName("ID_PRODUTO_ORIGEM_COMBUSTIVEL").setInteger(500);
        q.fieldByName("SEQUENCIAL_PRODUTO").setValue(sequencial);
    } else {
        // ASSERT rather than EXPECT: if the row were not found, the edit below would change
        // whatever row happens to be current.
        ASSERT_TRUE(q.locate("ID_PRODUTO_ORIGEM_COMBUSTIVEL", db::Value(c.id)));
        q.edit();
    }
    const auto valor = [](const char* texto) { return texto ? db::Value(texto) : db::Value(); };
    q.fieldByName("INDICADOR_EXPORTACAO").setValue(valor(c.indicador));
    q.fieldByName("UF_ORIGEM_PRODUTOR").setValue(valor(c.uf));
    q.fieldByName("PERCENTUAL_ORIGEM_UF").setValue(valor(c.percentual));
    // The query must be in insert or edit state with its fields filled in by now, since the check
    // reads the pending values from it.
    const auto recusa = regrasOrigem.checaLinha(q);
    // No refusal is compared as an empty text, which is how the accepted cases are written.
    EXPECT_EQ(recusa ? recusa->texto : std::string(), c.recusa);
    // Both a missing refusal and a refusal without a column become "", because the cases use
    // nullptr for either and the text comparison above already tells them apart.
    EXPECT_STREQ(recusa && recusa->coluna ? recusa->coluna : "", c.coluna ? c.coluna : "");
}

const char* const Percentual = "O Campo \"Fiscal -> Combustível -> Percentual originário para a UF\"";
// Wording of the row check. The check of the whole product words the same excess differently, see
// NaoPodeUltrapassar.
const std::string SomaDosItens = "Atenção! A soma total dos itens não pode ultrapassar 100%.";

// With 60 stored, 39.99 passes, as a single row has only an upper limit. 40.004 makes 100.004,
// which rounds to 100.00 and passes; 40.005 rounds up to 100.01 and is refused. 100.5 would also
// break the sum, but the field's own message comes first. PR with indicator 1 is a duplicate
// although the stored row has 0. Raising row 1 itself from 60 to 100 passes: its old value is not
// added and its own UF is no duplicate.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagemLinha,
    ::testing::Values(
        CasoLinha{"SemIndicador", 0, nullptr, "SC", "40",
                  "O Campo \"Fiscal -> Combustível -> Indicador Importação\" deve ser preenchido!",
                  "INDICADOR_EXPORTACAO"},
        CasoLinha{"SemUf", 0, "0", nullptr, "40",
                  "O Campo \"Fiscal -> Combustível -> UF  Origem Produtor/Importador\" deve ser preenchido!",
                  "UF_ORIGEM_PRODUTOR"},
        CasoLinha{"SemPercentual", 0, "0", "SC", nullptr,
                  "O Campo \"Fiscal -> Combustível -> Percentual originário para a UF\" deve ser preenchido!",
                  "PERCENTUAL_ORIGEM_UF"},
        CasoLinha{"ZeroPorCento", 0, "0", "SC", "0",
                  "O Campo \"Fiscal -> Combustível -> Percentual originário para a UF\" deve ser maior que zero!",
                  "PERCENTUAL_ORIGEM_UF"},
        CasoLinha{"AcimaDeCem", 0, "1", "SC", "100.5",
                  "O Campo \"Fiscal -> Combustível -> Percentual originário para a UF\" deve ser menor ou igual a 100!",
                  "PERCENTUAL_ORIGEM_UF"},
        CasoLinha{"Soma99_99", 0, "0", "SC", "39.99", "", nullptr},
        CasoLinha{"Soma100", 0, "1", "SC", "40", "", nullptr},
        CasoLinha{"Soma100_01", 0, "0", "SC", "40.01", "Atenção! A soma total dos itens não pode ultrapassar 100%.",
                  nullptr},
        CasoLinha{"ArredondadaA100", 0, "0", "SC", "40.004", "", nullptr},
        CasoLinha{"ArredondadaA100_01", 0, "0", "SC", "40.005",
                  "Atenção! A soma total dos itens não pode ultrapassar 100%.", nullptr},
        CasoLinha{"MesmaUfOutroIndicador", 0, "1", "PR", "40",
                  "Atenção! Já existe uma \"UF de Origem do Produtor/Importador\"[ PR ] associada ao produto "
                  "selecionado!",
                  nullptr},
        CasoLinha{"PropriaLinhaA100", 1, "0", "PR", "100", "", nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- the sum before saving and leaving ---------------------------------------------------

struct CasoSoma {
    // The rows are in the "UF:percentage" form that origens takes; an empty refusal means that the
    // sum is accepted.
    const char* nome;
    std::vector<std::string> linhas;
    const char* recusa;
};

// Unlike the row check, this one works on what is already stored and has a lower limit too.
class ChecagemSoma : public Combustivel, public ::testing::WithParamInterface<CasoSoma> {};

TEST_P(ChecagemSoma, TotalDe99_99A100)
{
    const auto& c = GetParam();
    origens(c.linhas);
    // The second argument tells whether the product has any rows. It lets a product without rows
    // pass, while one whose rows add up to 0 is refused.
    const auto recusa = regrasOrigem.checaSoma(sequencial, !c.linhas.empty());
    EXPECT_EQ(recusa.value_or(""), c.recusa);
}

// Given when the rows add up to too little. The editor tests below expect the same text on leaving
// and on saving.
const char* const DeveSerIgual =
    "Atenção! A soma total dos percentuais dos itens da \"Origem do Combustível\" deve ser igual a 100%.";
const char* const NaoPodeUltrapassar =
    "Atenção! A soma total dos percentuais dos itens da \"Origem do Combustível\" não pode ultrapassar 100%.";

// The lower limit is 99.99 and not 100, so that thirds can pass. Three rows of 33.334 add up to
// 100.002 unrounded; rounded one by one they are 33.33 each and give 99.99, which is accepted.
// 99.98 and 100.01 are the first values refused on either side.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagemSoma,
    ::testing::Values(CasoSoma{"SemLinhas", {}, ""}, CasoSoma{"Cem", {"PR:60", "SC:40"}, ""},
                      CasoSoma{"Soma99_99", {"PR:60", "SC:39.99"}, ""},
                      CasoSoma{"Soma99_98", {"PR:60", "SC:39.98"}, DeveSerIgual},
                      CasoSoma{"Soma100_01", {"PR:60", "SC:40.01"}, NaoPodeUltrapassar},
                      CasoSoma{"CadaLinhaArredondada", {"PR:33.334", "SC:33.334", "SP:33.334"}, ""},
                      CasoSoma{"LinhaAZeroPorCento", {"PR:0"}, DeveSerIgual}),
    [](const auto& info) { return std::string(info.param.nome); });

// Covers the two lookups on the stored rows. The first call runs before any row exists, which
// shows that an absent row does not count as a zeroed one.
TEST_F(Combustivel, LinhasZeradasDoProduto)
{
    EXPECT_FALSE(combustivel.possuiPercentualZerado(sequencial));
    origens({"PR:100", "SC:0"});
    EXPECT_TRUE(combustivel.possuiPercentualZerado(sequencial));
    // Row 1 is PR at 100 and row 2 is SC at 0. Results are compared as text, so the 100 has to
    // come out without decimals.
    EXPECT_EQ(combustivel.LimitePercentualOrigem(db::Value(0), sequencial).toString(), "100");
    EXPECT_EQ(combustivel.LimitePercentualOrigem(db::Value(1), sequencial).toString(), "0");
}

// --- through the editor -------------------------------------------------------------------

class CombustivelNoEditor : public Combustivel {
protected:
    // Prepares what the windows need on top of the fuel data and opens the product list, from
    // which each test then reaches the editor.
    CombustivelNoEditor()
    {
        // The sequence is set to 100 so that the first row added through the editor gets id 101,
        // well clear of the ids from 1 upwards that origens writes.
        testDatabase.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;"
                          "INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 1);"
                          "UPDATE zorpa_ven.produto SET codigo_tipo_efd = 1, codigo_grupo_icms = 1;"
                          "SELECT setval('zorpa_ven.sq_produto_origem_combustivel', 100)");
        database.setParams({"SERVER NAME=" + testDatabase.name(), "USER NAME=ORBUSER", "PASSWORD=senha-do-host",
                            "DEFAULT COMPANY=1"});
        lista = std::make_unique<TF_Produtos>();
        lista->show();
        // Lets the events queued by show() run, so that the list is settled before a test uses it.
        QApplication::processEvents();
    }
    // Closes the list while the modal script and the base fixture with its database are still
    // alive.
    ~CombustivelNoEditor() override { lista.reset(); }

    // Product 10 with its fuel code and mixture index, in the editor.
    void noEditor(const char* codigoAnp, const char* indice, const std::function<void(TF_ProdutosDetalhe&)>& script)
    {
        // A nullptr becomes an SQL NULL for either value; otherwise the code is quoted and the
        // index goes in as a bare number.
        testDatabase.exec(std::string("UPDATE zorpa_ven.produto SET codigo_produto_anp = ") +
                          (codigoAnp ? std::string("'") + codigoAnp + "'" : "NULL") +
                          ", indice_mistura = " + (indice ? indice : "NULL") + " WHERE codigo_produto = 10");
        // The list read its rows when it was opened. Reopening the query makes it see the UPDATE
        // above.
        lista->Q_Produto().close();
        lista->Q_Produto().open();
        // A failed ASSERT returns from this helper only. The test goes on with its script not run,
        // and its checks then see the initial values of its variables.
        ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
        // Queued before the click, because the click opens the editor as a modal dialog and
        // returns only once that is closed. This is also why the script can be captured by
        // reference. The cast relies on the editor being the next dialog, and each script has to
        // close it, through Cancela or B_Sair.
        modais->then([&script](QDialog& d) { script(static_cast<TF_ProdutosDetalhe&>(d)); });
        lista->B_AlteraClick();
        // An unused script would mean that the editor did not open, and the test would have
        // checked nothing.
        EXPECT_EQ(modais->unused(), 0u);
    }
    // Texts of the dialogs shown from a given position on. Callers note dialogs->shown().size()
    // before an action and pass it here afterwards, which leaves out earlier messages.
    std::vector<std::string> mensagens(std::size_t desde) const
    {
        std::vector<std::string> m;
        for (auto i = desde; i < dialogs->shown().size(); ++i)
            m.push_back(dialogs->shown()[i].text.toStdString());
        return m;
    }
    // Posts the row being edited as the grid does when it leaves the row.
    static void gravaLinha(db::Query& origens)
    {
        // A refused post ends in SilentAbort after its message has been shown. It is swallowed
        // here so that the script can go on and correct the same row; any other exception still
        // gets out and fails the test.
        try {
            origens.post();
        } catch (const SilentAbort&) {
        }
    }
    // Runs the check tied to leaving the fuel code field without moving the focus, so the result
    // does not depend on window activation.
    static void saiDoCodigoAnp(TF_ProdutosDetalhe& e)
    {
        auto& codigo = *e.controle("DBEditANP");
        const ui::ExitCheck checa = ui::takeExitCheck(codigo);
        // Set again before it runs, so the field keeps its check and this helper can be called
        // more than once on the same editor.
        ui::setExitCheck(codigo, checa);
        checa();
    }
    static QToolButton* botao(TF_ProdutosDetalhe& e, const char* nome)
    {
        return e.findChild<QToolButton*>(QString::fromUtf8(nome));
    }

    ui::ModalScript modais;
    std::unique_ptr<TF_Produtos> lista;
};

// What the fuel page allows at one moment, kept as plain values so that it can be compared after
// the editor has closed.
struct Habilitacao {
    bool indice, incluir, excluir, gradeEditavel;
    int linhas;
    bool operator==(const Habilitacao&) const = default;
};

// Used by GoogleTest to print a readable state when a comparison fails, in place of raw bytes.
std::ostream& operator<<(std::ostream& os, const Habilitacao& h)
{
    return os << "{indice " << h.indice << ", incluir " << h.incluir << ", excluir " << h.excluir << ", grade "
              << h.gradeEditavel << ", linhas " << h.linhas << "}";
}

// The read-only flags are inverted, so that true means allowed in every field.
Habilitacao habilitacao(TF_ProdutosDetalhe& e)
{
    db::Query& q = e.consulta("Qr_OrigemCombustivel");
    // A closed query counts as 0 rows, so linhas does not tell a closed grid from an empty one.
    return {!e.controle<QLineEdit>("edtIndiceMisturaBiodiesel")->isReadOnly(),
            e.findChild<QToolButton*>("Btn_IncluiOrigemCombustivel")->isEnabled(),
            e.findChild<QToolButton*>("Btn_ExcluiOrigemCombustivel")->isEnabled(),
            !e.controle<ui::DataGrid>("Grid_TributacaoMonofasica")->isReadOnly(), q.active() ? q.recordCount() : 0};
}

struct CasoPainel {
    const char* nome;
    const char* codigo;
    Habilitacao esperada;
};

// Opens the editor on each fuel code and looks at the page as first shown, before anything is
// touched.
class PainelPorCodigo : public CombustivelNoEditor, public ::testing::WithParamInterface<CasoPainel> {};

TEST_P(PainelPorCodigo, AoExibir)
{
    const auto& c = GetParam();
    // The two rows are stored in every case, so a count of 0 means that the page chose not to list
    // them.
    origens({"PR:60", "SC:40"});
    Habilitacao vista{};
    noEditor(c.codigo, "10", [&](TF_ProdutosDetalhe& e) {
        vista = habilitacao(e);
        e.Cancela();
    });
    EXPECT_EQ(vista, c.esperada);
}

// Without taxation in force the stored rows remain listed but nothing can be changed. HOJE has
// origin 2: the index and the grid stay editable, yet the two stored rows are not listed and both
// buttons are off.
INSTANTIATE_TEST_SUITE_P(
    Casos, PainelPorCodigo,
    ::testing::Values(CasoPainel{"EmVigor", "DENTRO", {true, true, true, true, 2}},
                      CasoPainel{"Vencida", "DEPOIS", {false, false, false, false, 2}},
                      CasoPainel{"AntesDaVigencia", "ANTES", {false, false, false, false, 2}},
                      CasoPainel{"SemCodigo", nullptr, {false, false, false, false, 2}},
                      CasoPainel{"OrigemDoisGradeVazia", "HOJE", {true, false, false, true, 0}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CombustivelNoEditor, SairDoCodigoReavaliaSemEditarALinha)
{
    origens({"PR:100"});
    std::vector<Habilitacao> vistas;
    // Starts at a state other than the expected one, so the check fails if the script did not run.
    db::DatasetState estado = db::DatasetState::Insert;
    noEditor("DENTRO", "10", [&](TF_ProdutosDetalhe& e) {
        db::Query& produto = *e.MainTable;
        // The editor opens on DENTRO, goes to an expired code and comes back. The second step
        // shows that the page is enabled again and not just switched off once.
        for (const char* codigo : {"DEPOIS", "DENTRO"}) {
            produto.fieldByName("CODIGO_PRODUTO_ANP").setString(codigo);
            saiDoCodigoAnp(e);
            vistas.push_back(habilitacao(e));
        }
        // Re-evaluating the page must not put the origin row into edit, or a row the user did not
        // touch would be pending.
        estado = e.consulta("Qr_OrigemCombustivel").state();
        e.Cancela();
    });
    EXPECT_EQ(vistas, (std::vector<Habilitacao>{{false, false, false, false, 1}, {true, true, true, true, 1}}));
    EXPECT_EQ(estado, db::DatasetState::Browse);
}

// Rows added after the product's own save, checked, written and deleted at
// once; the sum keeps the editor open until the rows add up.
TEST_F(CombustivelNoEditor, IncluiGravaExcluiLinhasESomaAoSair)
{
    std::vector<std::string> recusas, aviso;
    std::string novaLinha, rodape, coluna;
    bool abertaAposSair = false;
    QWidget* pagina = nullptr;
    noEditor("DENTRO", "10", [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Qr_OrigemCombustivel");
        // A change to the product itself, so that the database can show later whether adding the
        // first row saved it.
        e.MainTable->fieldByName("DESCRICAO_PRODUTO").setString("PICANHA DIESEL");
        botao(e, "Btn_IncluiOrigemCombustivel")->click();
        // Id, indicator, percentage and whether the row is being inserted. "101/0/0/1" is the next
        // sequence number, both defaults at 0, and a row still pending.
        novaLinha = q.fieldByName("ID_PRODUTO_ORIGEM_COMBUSTIVEL").asString() + "/" +
                    q.fieldByName("INDICADOR_EXPORTACAO").asString() + "/" +
                    q.fieldByName("PERCENTUAL_ORIGEM_UF").asString() + "/" + std::to_string(q.state() == db::DatasetState::Insert);
        const auto antes = dialogs->shown().size();
        gravaLinha(q); // no state yet
        // The refusal should have moved the grid to the column to fill in. Read here, before the
        // next steps move it; with no current cell it stays empty.
        coluna = e.controle<ui::DataGrid>("Grid_TributacaoMonofasica")->currentIndex().isValid()
                     ? q.field(e.controle<ui::DataGrid>("Grid_TributacaoMonofasica")->selectedIndex()).name()
                     : "";
        // The refused row is still pending, so filling in what was missing and posting again is
        // enough; no new row is added.
        q.fieldByName("UF_ORIGEM_PRODUTOR").setString("PR");
        q.fieldByName("PERCENTUAL_ORIGEM_UF").setFloat(60);
        gravaLinha(q);
        // The second row is refused twice before it is accepted: PR is already there, then 60 +
        // 40.01 makes 100.01. With SC at 40 the sum is exactly 100.
        botao(e, "Btn_IncluiOrigemCombustivel")->click();
        q.fieldByName("UF_ORIGEM_PRODUTOR").setString("PR");
        q.fieldByName("PERCENTUAL_ORIGEM_UF").setFloat(40);
        gravaLinha(q);
        q.fieldByName("UF_ORIGEM_PRODUTOR").setString("SC");
        q.fieldByName("PERCENTUAL_ORIGEM_UF").setFloat(40.01);
        gravaLinha(q);
        q.fieldByName("PERCENTUAL_ORIGEM_UF").setFloat(40);
        gravaLinha(q);
        recusas = mensagens(antes);
        rodape = e.controle<QLabel>("lblTotalOrigemCombustivel")->text().toStdString();
        // The first row (PR) goes; 40 % is left.
        q.locate("UF_ORIGEM_PRODUTOR", db::Value("PR"));
        // The answer is queued before the click, since the confirmation is asked during it.
        dialogs->answer(ui::ModalResult::Yes);
        botao(e, "Btn_ExcluiOrigemCombustivel")->click();
        const auto antesDeSair = dialogs->shown().size();
        // Only SC at 40 % is left, so leaving is refused and the editor should turn to the fuel
        // page. Visibility and page are read before Cancela closes the window.
        e.findChild<QToolButton*>("B_Sair")->click();
        aviso = mensagens(antesDeSair);
        abertaAposSair = e.isVisible();
        pagina = e.controle<QTabWidget>("PageControl1")->currentWidget();
        e.Cancela();
    });
    EXPECT_EQ(novaLinha, "101/0/0/1");
    EXPECT_EQ(coluna, "UF_ORIGEM_PRODUTOR");
    EXPECT_EQ(recusas, (std::vector<std::string>{
                           "O Campo \"Fiscal -> Combustível -> UF  Origem Produtor/Importador\" deve ser preenchido!",
                           "Atenção! Já existe uma \"UF de Origem do Produtor/Importador\"[ PR ] associada ao produto "
                           "selecionado!",
                           SomaDosItens}));
    EXPECT_EQ(rodape, " 100,00%");
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto WHERE codigo_produto = 10"), "PICANHA DIESEL")
        << "the product is saved before its first origin row";
    // Posted rows are written at once, so the cancel at the end takes back neither them nor the
    // deletion. One row is left, hence no ORDER BY.
    EXPECT_EQ(valor("SELECT string_agg(uf_origem_produtor || ':' || percentual_origem_uf, ' ') "
                    "FROM zorpa_ven.produto_origem_combustivel"),
              "SC:40");
    EXPECT_EQ(aviso, std::vector<std::string>{DeveSerIgual});
    EXPECT_TRUE(abertaAposSair);
    EXPECT_EQ(pagina ? pagina->objectName().toStdString() : "", "tabCombustivel");
}

// A row added by mistake is given up through the delete button before it
// was ever posted; nothing is written and the editor can be left.
TEST_F(CombustivelNoEditor, NovaLinhaDesistidaPeloExcluir)
{
    // Both start as false, so the test can pass only if the script ran and set them.
    bool excluirHabilitado = false, fechou = false;
    std::vector<std::string> vistas;
    noEditor("DENTRO", "10", [&](TF_ProdutosDetalhe& e) {
        botao(e, "Btn_IncluiOrigemCombustivel")->click();
        excluirHabilitado = botao(e, "Btn_ExcluiOrigemCombustivel")->isEnabled();
        const auto antes = dialogs->shown().size();
        dialogs->answer(ui::ModalResult::Yes);
        botao(e, "Btn_ExcluiOrigemCombustivel")->click();
        // No rows are left, so the sum check does not apply and the editor closes here; that is
        // why this script needs no Cancela.
        e.findChild<QToolButton*>("B_Sair")->click();
        fechou = !e.isVisible();
        vistas = mensagens(antes);
    });
    EXPECT_TRUE(excluirHabilitado);
    // The confirmation is the only message: the half-filled row must not be checked for its
    // missing UF on the way out.
    EXPECT_EQ(vistas, std::vector<std::string>{"Deseja excluir registro?"});
    EXPECT_TRUE(fechou);
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto_origem_combustivel"), "0");
}

// The grid's own editing: cells typed through its delegate, the row posted
// when the grid moves to another row; a refusal is shown once and keeps the
// grid on the refused row, at the column to correct.
TEST_F(CombustivelNoEditor, EdicaoNaGradeGravaAoMudarDeLinha)
{
    origens({"PR:60"});
    std::vector<std::string> vistas;
    std::vector<std::pair<int, std::string>> posicoes;
    QStringList estados;
    QString rodape;
    noEditor("DENTRO", "10", [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Qr_OrigemCombustivel");
        auto* g = e.controle<ui::DataGrid>("Grid_TributacaoMonofasica");
        // Finds the column through the field's index, so the test does not depend on the order of
        // the grid's columns.
        const auto celula = [&](int linha, const char* campo) {
            return g->model()->index(linha, q.fieldByName(campo).index());
        };
        // Does what typing into a cell does: the delegate makes the editor, the text goes in and
        // the delegate writes it back. It works on the query's current record, which has to be the
        // row being edited.
        const auto digita = [&](const char* campo, const QString& texto) {
            const QModelIndex i = celula(q.recNo(), campo);
            QWidget* editor = g->itemDelegate()->createEditor(g->viewport(), QStyleOptionViewItem(), i);
            if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                for (int item = 0; item < combo->count(); ++item)
                    estados << combo->itemText(item);
                // The list shows "SC - SANTA CATARINA" but carries "SC" as its data, and it is the
                // data that selects the item and goes into the field.
                combo->setCurrentIndex(combo->findData(texto));
            } else {
                static_cast<QLineEdit*>(editor)->setText(texto);
            }
            g->itemDelegate()->setModelData(editor, g->model(), i);
            // The editor was made by hand and not opened by the view, so it is deleted here and
            // does not pile up in the viewport.
            delete editor;
        };
        // Records where the grid really is after a move, which differs from the requested cell
        // when the row was refused.
        const auto posicao = [&] {
            posicoes.emplace_back(g->currentIndex().row(), q.field(g->currentIndex().column()).name());
        };
        const auto antes = dialogs->shown().size();
        botao(e, "Btn_IncluiOrigemCombustivel")->click();
        // The new row stands at 0 and PR at 1, so this tries to leave a row without UF. The target
        // is the percentage column, but the grid must end on row 0 at the UF, which shows that the
        // refusal sets the column.
        g->setCurrentIndex(celula(1, "PERCENTUAL_ORIGEM_UF"));
        posicao();
        digita("UF_ORIGEM_PRODUTOR", QStringLiteral("SC"));
        // Typed with a decimal comma, as a user would. 60 + 40.01 exceeds 100, so the next move is
        // refused too.
        digita("PERCENTUAL_ORIGEM_UF", QStringLiteral("40,01"));
        g->setCurrentIndex(celula(1, "UF_ORIGEM_PRODUTOR"));
        posicao();
        digita("PERCENTUAL_ORIGEM_UF", QStringLiteral("40"));
        // With 40 the sum is 100: the row is posted and the grid may finally go to row 1.
        g->setCurrentIndex(celula(1, "UF_ORIGEM_PRODUTOR"));
        posicao();
        vistas = mensagens(antes);
        rodape = e.controle<QLabel>("lblTotalOrigemCombustivel")->text();
        estados.removeDuplicates();
        e.Cancela();
    });
    // Exactly one message per refused move; putting the grid back on the row must not run the
    // check a second time.
    EXPECT_EQ(vistas, (std::vector<std::string>{
                          "O Campo \"Fiscal -> Combustível -> UF  Origem Produtor/Importador\" deve ser preenchido!",
                          SomaDosItens}));
    EXPECT_EQ(posicoes, (std::vector<std::pair<int, std::string>>{
                            {0, "UF_ORIGEM_PRODUTOR"}, {0, "UF_ORIGEM_PRODUTOR"}, {1, "UF_ORIGEM_PRODUTOR"}}));
    EXPECT_EQ(estados, (QStringList{QStringLiteral("PR - PARANÁ"), QStringLiteral("SC - SANTA CATARINA"),
                                    QStringLiteral("SP - SÃO PAULO")}));
    EXPECT_EQ(rodape, QStringLiteral(" 100,00%"));
    EXPECT_EQ(valor("SELECT string_agg(uf_origem_produtor || ':' || percentual_origem_uf || ':' || indicador_exportacao, "
                    "' ' ORDER BY uf_origem_produtor) FROM zorpa_ven.produto_origem_combustivel"),
              "PR:60:0 SC:40:0");
}

// --- the product's save checks with single-phase taxation ----------------------------------------

struct CasoGravacao {
    // Fuel code and mixture index to store, the origin rows, and the message expected on saving. A
    // nullptr code or index is stored as NULL.
    const char* nome;
    const char* codigo;
    const char* indice;
    std::vector<std::string> linhas;
    const char* recusa; // "" when saved
};

// Saves through the editor's own button, so these cases also cover that the checks are reached
// from there.
class GravacaoDoProduto : public CombustivelNoEditor, public ::testing::WithParamInterface<CasoGravacao> {};

TEST_P(GravacaoDoProduto, ChecagensDoCombustivel)
{
    const auto& c = GetParam();
    origens(c.linhas);
    std::vector<std::string> vistas;
    noEditor(c.codigo, c.indice, [&](TF_ProdutosDetalhe& e) {
        // Serves as the mark of a save: the new description is in the database only if the checks
        // let the product through.
        e.MainTable->fieldByName("DESCRICAO_PRODUTO").setString("PICANHA GRAVADA");
        const auto antes = dialogs->shown().size();
        e.findChild<QToolButton*>("B_Grava")->click();
        vistas = mensagens(antes);
        e.Cancela();
    });
    const bool gravou = valor("SELECT descricao FROM zorpa_ven.produto WHERE codigo_produto = 10") == "PICANHA GRAVADA";
    // An empty text in the case means no message at all, so an accepted save has to be silent as
    // well as written.
    EXPECT_EQ(vistas, *c.recusa ? std::vector<std::string>{c.recusa} : std::vector<std::string>{});
    EXPECT_EQ(gravou, !*c.recusa);
}

// An expired code saves with neither index nor rows, so the checks apply only with taxation in
// force. In OrigemZerada the rows add up to 100 and the sum would pass; the row at 0 is what stops
// it. Origin 2, through HOJE, needs no rows. The sum has the same limits as before: 99.99 is
// saved, 99.98 and 100.01 are refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, GravacaoDoProduto,
    ::testing::Values(
        CasoGravacao{"SemTributacao", "DEPOIS", nullptr, {}, ""},
        CasoGravacao{"SemIndice", "DENTRO", nullptr, {"PR:100"},
                     "O Campo \"Fiscal -> Combustível -> Índice Mistura do Biodiesel\" deve ser preenchido!"},
        CasoGravacao{"IndiceZero", "DENTRO", "0", {"PR:100"},
                     "O Campo \"Fiscal -> Combustível -> Índice Mistura do Biodiesel\" deve ser maior que zero e "
                     "menor ou igual a 100!"},
        CasoGravacao{"SemOrigem", "DENTRO", "10", {}, "A Origem do Combustível deve ser preenchido"},
        CasoGravacao{"OrigemZerada", "DENTRO", "10", {"PR:100", "SC:0"},
                     "Há \"Origem do Combustível\" com valores zerados para o campo \"Percentual Originário para a "
                     "UF\". Este campo deve ser maior que zero e menor ou igual a 100."},
        CasoGravacao{"Soma99_98", "DENTRO", "10", {"PR:60", "SC:39.98"}, DeveSerIgual},
        CasoGravacao{"Soma100_01", "DENTRO", "10", {"PR:60", "SC:40.01"}, NaoPodeUltrapassar},
        CasoGravacao{"Soma99_99", "DENTRO", "10", {"PR:60", "SC:39.99"}, ""},
        CasoGravacao{"OrigemDoisSemLinhas", "HOJE", "10", {}, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
