// Bar codes: the GTIN row checks, the main bar code from the EAN contracts
// and its check digit, and both through the product editor.
#include "tests/products/ProdutoFixture.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/bar_codes/CodigoBarras.h"
#include "products/bar_codes/DadosCodigoBarras.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/lookups/CamposPesquisaProduto.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

#include <libpq-fe.h>

#include <map>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// --- GTIN row checks ----------------------------------------------------------

struct CasoGtin {
    const char* nome;
    // The GTIN standard as the row stores it: a length as text, or UI for internal use; a text
    // that is none of these is treated like UI.
    const char* padrao;
    const char* codigo;
    const char* recusa; // "" when accepted
};

class ChecagemGtin : public ::testing::TestWithParam<CasoGtin> {};

TEST_P(ChecagemGtin, TamanhoEDigitosPorPadrao)
{
    const auto& c = GetParam();
    // An accepted code gives no value, which value_or turns into the empty text that the cases use
    // for acceptance.
    const auto recusa = recusaGtin(QString::fromUtf8(c.padrao), QString::fromUtf8(c.codigo));
    EXPECT_EQ(recusa.value_or(QString()).toStdString(), c.recusa);
}

// The code is trimmed before it is measured, as two cases show: blanks around 7891234010049 leave
// 13 characters and pass, while a trailing carriage return leaves 12 and gives the length message.
// What remains inside counts, so 789123 401004 has its 13 characters and is refused for the blank.
// UI and an unknown standard take any text. The names at the front become test names and must be
// unique letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecagemGtin,
    ::testing::Values(
        CasoGtin{"Gtin8Curto", "8", "1234567",
                 "É necessario que o código de Barras tenha 8 caracteres para o padrão GTIN-08!"},
        CasoGtin{"Gtin8Certo", "8", "12345670", ""},
        CasoGtin{"Gtin12Longo", "12", "1234567890123",
                 "É necessario que o código de Barras tenha 12 caracteres para o padrão GTIN-12!"},
        CasoGtin{"Gtin13EspacoNoMeio", "13", "789123 401004", "Para padrão GTIN-13 é permitido somente números!"},
        CasoGtin{"Gtin13EspacosEmVoltaAparados", "13", "  7891234010049 ", ""},
        CasoGtin{"Gtin13ComLetra", "13", "789123401004X", "Para padrão GTIN-13 é permitido somente números!"},
        CasoGtin{"Gtin13ComRetornoDeCarro", "13", "789123401004\r", "É necessario que o código de Barras tenha 13 "
                                                                     "caracteres para o padrão GTIN-13!"},
        CasoGtin{"Gtin14Vazio", "14", "",
                 "É necessario que o código de Barras tenha 14 caracteres para o padrão GTIN-14!"},
        CasoGtin{"UsoInternoAceitaQualquerTexto", "UI", "INT 10/a", ""},
        CasoGtin{"PadraoDesconhecidoComoUsoInterno", "", "x", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// An empty text passes, so a caller that needs a code has to check for one. The last sample holds
// Arabic-Indic digits, which QChar::isDigit would accept: the test has to be on the characters 0
// to 9.
TEST(CodigoBarras, ApenasDigitosSoZeroANove)
{
    EXPECT_TRUE(ApenasDigitos(QString()));
    EXPECT_TRUE(ApenasDigitos(QStringLiteral("0123456789")));
    for (const char* texto : {"12a", "1 2", "12\b", "12\r", "12\x1b", "-1", "1.5", "١٢"})
        EXPECT_FALSE(ApenasDigitos(QString::fromUtf8(texto))) << texto;
}

// The nine digits of the contract are followed by three of the product code: 4 becomes 004, and
// 12345 keeps 345, so 12 digits result, one short of a GTIN-13. Codes that share their last three
// digits share the result under one contract, so it is the contracts' ranges that keep them apart.
TEST(CodigoBarras, SemDigitoUsaOsTresUltimosDigitosDoCodigo)
{
    EXPECT_EQ(codigoBarrasSemDigito(QStringLiteral("789123401"), 4), QStringLiteral("789123401004"));
    EXPECT_EQ(codigoBarrasSemDigito(QStringLiteral("789123401"), 42), QStringLiteral("789123401042"));
    EXPECT_EQ(codigoBarrasSemDigito(QStringLiteral("789000012"), 12345), QStringLiteral("789000012345"));
    EXPECT_EQ(codigoBarrasSemDigito(QStringLiteral("789000012"), 100999), QStringLiteral("789000012999"));
    EXPECT_EQ(descricaoPadraoGtin(QStringLiteral("8")), QStringLiteral("GTIN-08"));
    EXPECT_EQ(descricaoPadraoGtin(QStringLiteral("UI")), QStringLiteral("Uso Interno"));
}

// --- contracts and check digits ------------------------------------------------

class Contratos : public ProdutoFixture {
protected:
    // Three contracts, each with its key first, a nine-digit prefix and the lowest and highest
    // product code it covers. The ranges of keys 3 and 5 overlap from 12000 to 12999. They are
    // inserted after codigos has been built, so the contracts must be read at the call.
    Contratos()
    {
        testDatabase.exec("INSERT INTO zorpa_mat.ean_homologado VALUES "
                          "(7, 1, '789123401', 1, 999), (3, 1, '789000012', 10000, 19999), "
                          "(5, 1, '789555555', 12000, 12999)");
    }
    DadosCodigoBarras codigos{database};
};

// Code 4 falls in 1 to 999, prefix 789123401, giving 789123401004. From the right with weights 3
// and 1 the products are 12, 0, 0, 1, 0, 4, 9, 2, 3, 9, 24 and 7, in all 71; 9 more reach 80, so
// the digit is 9. In the same way 12345 sums to 73 and gets 7.
TEST_F(Contratos, CodigoGeradoPorFaixaComDigitoVerificador)
{
    // Digits worked out by hand: weights 3 and 1 from the right, modulo 10.
    struct {
        int codigo;
        const char* esperado;
    } casos[] = {
        {4, "7891234010049"},
        {999, "7891234019998"},
        {12345, "7890000123457"}, // in two contracts: the lowest key (3) wins over 5
        {19999, "7890000129992"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(codigos.geraCodigoBarras(db::Value(c.codigo)).value_or(QStringLiteral("<none>")).toStdString(),
                  c.esperado)
            << c.codigo;
    // One past the highest range and one below the lowest: without a contract there is no code,
    // not an empty text.
    EXPECT_FALSE(codigos.geraCodigoBarras(db::Value(20000)).has_value());
    EXPECT_FALSE(codigos.geraCodigoBarras(db::Value(0)).has_value());
}

// The first argument is the length with the digit, while the text comes without it. The weights
// start with 3 at the right whatever the length: 9638507 gives 21, 0, 15, 8, 9, 6 and 27, in all
// 86, and the digit is 4.
TEST_F(Contratos, DigitoDeUmGtin13Conhecido)
{
    EXPECT_EQ(codigos.RetornaDigitoCodigoBarras(13, QStringLiteral("400638133393")), QStringLiteral("1"));
    EXPECT_EQ(codigos.RetornaDigitoCodigoBarras(8, QStringLiteral("9638507")), QStringLiteral("4"));
}

// --- through the editor ---------------------------------------------------------------

class CodigoBarrasNoEditor : public ::testing::Test {
protected:
    // Sets up the list over a test database with two companies and one contract, 789123401 for
    // codes 1 to 999, which the tests of the main bar code count on. All existing GTIN rows go to
    // company 1, so company 2 starts without one.
    CodigoBarrasNoEditor()
    {
        garanteAplicacao();
        banco.exec(Cadastro);
        // The sequence is moved to 100, so keys drawn for new GTIN rows start at 101 and miss the
        // rows loaded by Cadastro.
        banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);"
                   "INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'MATRIZ'), (2, 'FILIAL');"
                   "INSERT INTO zorpa_mat.ean_homologado VALUES (1, 1, '789123401', 1, 999);"
                   "UPDATE zorpa_ven.produto_ean SET codigo_empresa = 1, codigo_ean = '111';"
                   "UPDATE zorpa.config_zorpa SET validar_ean_produto = 1;"
                   "SELECT setval('zorpa_ven.sq_produto_ean', 100)");
        conexao = banco.connect();
        database.attach(conexao);
        database.setParams({"SERVER NAME=" + banco.name(), "USER NAME=ORBUSER", "PASSWORD=senha-do-host",
                            "DEFAULT COMPANY=1"});
        // Stands in for the lookup window: each call takes the next of escolhas, and with none
        // left it returns a null value, as when nothing is chosen. It captures this, so the
        // destructor has to put the earlier function back.
        anterior = technical_sheet::instalaPesquisa([this](const std::string&, int) {
            if (escolhas.empty())
                return db::Value();
            db::Value v = escolhas.front();
            escolhas.erase(escolhas.begin());
            return v;
        });
        lista = std::make_unique<TF_Produtos>();
        lista->show();
        QApplication::processEvents();
    }
    ~CodigoBarrasNoEditor() override
    {
        technical_sheet::instalaPesquisa(anterior);
        // The list is destroyed while the database is still open, and the connection is ended
        // last, after the database has let go of it.
        lista.reset();
        database.close();
        PQfinish(conexao);
    }
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }
    // Texts of all dialog types from position desde on. Tests note shown().size() before a step
    // and pass it here, so that earlier messages do not count.
    std::vector<std::string> mensagens(std::size_t desde = 0) const
    {
        std::vector<std::string> m;
        for (auto i = desde; i < dialogs->shown().size(); ++i)
            m.push_back(dialogs->shown()[i].text.toStdString());
        return m;
    }
    // Leaves the product code: its exit check.
    static void saiDoCodigo(TF_ProdutosDetalhe& e)
    {
        auto& codigo = *e.controle("DBEdit1");
        // The check is put back before it runs, because running it may throw SilentAbort and the
        // field must still have it for the next exit.
        const ui::ExitCheck checa = ui::takeExitCheck(codigo);
        ui::setExitCheck(codigo, checa);
        checa();
    }

    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
    std::unique_ptr<TF_Produtos> lista;
    technical_sheet::FuncaoPesquisa anterior;
    std::vector<db::Value> escolhas;
};

// Code 42 gives 789123401042, whose weighted sum is 69, so the digit is 1. Code 1042 ends in the
// same three digits but lies past 999: no contract covers it, so the exit shows the warning and
// aborts instead of producing the same bar code again.
TEST_F(CodigoBarrasNoEditor, NovoProdutoGeraOCodigoAoSairDoCodigoESemContratoAvisa)
{
    std::string gerado, semContrato = "<unset>";
    std::vector<std::string> avisos;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        db::Query& produto = *e.MainTable;
        produto.fieldByName("CODIGO_PRODUTO").setFloat(42);
        saiDoCodigo(e);
        gerado = produto.fieldByName("CODIGO_BARRA").asString();
        produto.fieldByName("CODIGO_PRODUTO").setFloat(1042);
        // Emptied first, since a product that already has a bar code keeps it and the missing
        // contract might go unnoticed.
        produto.fieldByName("CODIGO_BARRA").setValue({});
        const auto antes = dialogs->shown().size();
        EXPECT_THROW(saiDoCodigo(e), SilentAbort);
        semContrato = produto.fieldByName("CODIGO_BARRA").asString();
        avisos = mensagens(antes);
        e.Cancela();
    });
    lista->B_NovoClick();
    EXPECT_EQ(gerado, "7891234010421");
    EXPECT_EQ(semContrato, "");
    EXPECT_EQ(avisos, std::vector<std::string>{"Contrato EAN não encontrado para o código do produto!"});
}

// The contract covers code 10 as well, so 7891 surviving the exit shows that a filled bar code is
// not replaced by a generated one.
TEST_F(CodigoBarrasNoEditor, ProdutoExistenteMantemOCodigoPreenchido)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    std::string codigo;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        saiDoCodigo(e);
        codigo = e.MainTable->fieldByName("CODIGO_BARRA").asString();
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(codigo, "7891");
}

TEST_F(CodigoBarrasNoEditor, CodigoPrincipalNaPaginaGtin)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    QString legenda;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        // The caption is found through its buddy, the edit it belongs to, and not by its text,
        // which is what the test checks.
        for (auto* rotulo : e.controle("tabGtin")->findChildren<QLabel*>())
            if (rotulo->buddy() == e.controle("DBEdit2"))
                legenda = rotulo->text();
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(legenda.toStdString(), "Código Barras Principal");
}

// Two scripts are nested: the outer one drives the product editor and queues the inner one for the
// row window that its add button opens. The row is first refused, since 7891 has 4 characters and
// the standard is 13, then changed to UI and saved.
TEST_F(CodigoBarrasNoEditor, LinhaGtinComEmpresaPadraoERecusa)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    escolhas.emplace_back(std::string("2"));
    std::vector<std::string> recusas;
    QString empresa, sugerido;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        db::Query& linhas = e.consulta("Q_EAN13");
        modais->then([&](QDialog& g) {
            g.findChild<QToolButton*>(QStringLiteral("edtEmpresa_Pesquisa"))->click();
            empresa = g.findChild<QLabel*>(QStringLiteral("Label4"))->text();
            sugerido = QString::fromStdString(linhas.fieldByName("CODIGO_EAN").asString());
            linhas.fieldByName("PADRAO").setString("13");
            const auto antes = dialogs->shown().size();
            g.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            recusas = mensagens(antes);
            linhas.fieldByName("PADRAO").setString("UI");
            g.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        e.controle("pnlBotaoGTIN")->findChildren<QToolButton*>().at(0)->click();
        e.Cancela();
    });
    lista->B_AlteraClick();
    // Zero means that both scripts ran; with one unused, the row window did not open.
    EXPECT_EQ(modais->unused(), 0u);
    EXPECT_EQ(empresa, QStringLiteral("FILIAL"));
    EXPECT_EQ(sugerido, QStringLiteral("7891")) << "a company without the main bar code takes it";
    EXPECT_EQ(recusas, std::vector<std::string>{
                           "É necessario que o código de Barras tenha 13 caracteres para o padrão GTIN-13!"});
    // The row is in the table although the product editor was cancelled after it: the row window
    // saves by itself.
    EXPECT_EQ(valor("SELECT codigo_ean || '/' || padrao || '/' || codigo_empresa FROM zorpa_ven.produto_ean "
                    "WHERE codigo_empresa = 2"),
              "7891/UI/2");
}

// Typed and left with Enter, the company's code stays under "Código Empresa"
// and its name goes under "Empresa" (and into the row the grid shows); the
// bar code proposed for the row waits selected, so that typing replaces it.
TEST_F(CodigoBarrasNoEditor, LinhaGtinDigitadaMostraEmpresaEPropoeCodigoSelecionado)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    QString nome, rotulo, sugerido, selecionado, digitado, naGrade;
    QWidget* foco = nullptr;
    QLineEdit* codigoBarras = nullptr;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        modais->then([&](QDialog& g) {
            // Focus follows the active window: without one, QApplication::focusWidget() is null
            // and the move made by Enter could not be seen.
            QApplication::setActiveWindow(&g);
            auto* empresa = g.findChild<QLineEdit*>(QStringLiteral("edtEmpresa"));
            codigoBarras = g.findChild<QLineEdit*>(QStringLiteral("DBEdit3"));
            empresa->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(empresa, QStringLiteral("2"));
            QTest::keyClick(empresa, Qt::Key_Return);
            foco = QApplication::focusWidget();
            nome = g.findChild<QLineEdit*>(QStringLiteral("DBEdit1"))->text();
            rotulo = g.findChild<QLabel*>(QStringLiteral("Label4"))->text();
            sugerido = codigoBarras->text();
            selecionado = codigoBarras->selectedText();
            // The proposed 7891 is selected, so the first key replaces it: the field ends as 555
            // and not 7891555.
            QTest::keyClicks(codigoBarras, QStringLiteral("555"));
            digitado = codigoBarras->text();
            g.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        e.controle("pnlBotaoGTIN")->findChildren<QToolButton*>().at(0)->click();
        auto* grade = e.controle<ui::DataGrid>("grdGtin");
        // The column is looked up by its title, so its place in the grid may change; the row is
        // the current one, just added.
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
            if (grade->model()->headerData(coluna, Qt::Horizontal).toString() == QStringLiteral("Empresa"))
                naGrade = grade->currentIndex().siblingAtColumn(coluna).data().toString();
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(modais->unused(), 0u);
    EXPECT_EQ(foco, codigoBarras) << "Enter goes from the code to the bar code";
    EXPECT_EQ(nome, QStringLiteral("FILIAL"));
    EXPECT_EQ(rotulo, QStringLiteral("FILIAL"));
    EXPECT_EQ(sugerido, QStringLiteral("7891"));
    EXPECT_EQ(selecionado, QStringLiteral("7891"));
    EXPECT_EQ(digitado, QStringLiteral("555"));
    EXPECT_EQ(naGrade, QStringLiteral("FILIAL"));
    EXPECT_EQ(valor("SELECT codigo_ean FROM zorpa_ven.produto_ean WHERE codigo_empresa = 2"), "555");
}

// --- lookup fields ------------------------------------------------------------------

namespace lookups {

struct CasoSaida {
    const char* nome;
    const char* edit;
    const char* campo;
    // Put into campo directly, as a number or a text to suit the field, before the exit check
    // runs.
    db::Value codigo;
    const char* descricao; // field filled
    const char* esperado;  // its value, "" for null
    const char* mensagem;  // "" for none
    // Whether the check ends in SilentAbort. It is separate from mensagem, since some checks warn
    // and go on.
    bool aborta;
    // As text; empty when the refusal clears the code, the code itself when it is kept.
    const char* codigoDepois; // the code after the check
    // Empty when the case has no stored key to check, and then none is read.
    const char* chave = "";   // the stored key filled with the description
    const char* chaveEsperada = "";
};

// The references the lookup fields of product 10 find, in the company 1.
class PesquisasNoEditor : public CodigoBarrasNoEditor {
protected:
    PesquisasNoEditor()
    {
        // Rows chosen so that mix-ups show. Keys and codes differ, as in the line with key 4 and
        // code 1 or the type with key 3 and code 04. Some rows exist and must still not be found:
        // layout 5 and group 40 are inactive, warehouse 6 belongs to company 2, and address B-01
        // lies in warehouse 5.
        banco.exec("INSERT INTO zorpa_mat.identificacao VALUES (1, 'RESFRIADO');"
                   "INSERT INTO zorpa_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) "
                   "  VALUES (5, 'EXPEDICAO', 1), (6, 'FILIAL', 2);"
                   "INSERT INTO zorpa_ven.grupo_icms VALUES (1, 10, 'CARNES');"
                   "INSERT INTO zorpa_ven.embalagem VALUES (1, 'CAIXA', 0.8);"
                   "INSERT INTO zorpa_ven.grupo_picking VALUES (3, 'CONGELADOS');"
                   "INSERT INTO zorpa_mat.marca VALUES (1, 'ORBELAN');"
                   "INSERT INTO zorpa_ven.linha VALUES (4, 1, 'LINHA BOVINA');"
                   "INSERT INTO zorpa_fis.tipo_item_efd VALUES (3, '04', 'PRODUTO ACABADO');"
                   "INSERT INTO zorpa_fis.genero_item VALUES (1, '02', 'CARNES');"
                   "INSERT INTO zorpa_fis.classificacao_item_nfe VALUES (2, '1', 'FABRICACAO PROPRIA');"
                   "INSERT INTO zorpa_ven.layout_exp (id_layout_exp, descricao, ativo) "
                   "  VALUES (1, 'ETIQUETA 100X80', 1), (5, 'TESTEIRA 2019', 0);"
                   "INSERT INTO zorpa_pcp.idioma (id_idioma, descricao) VALUES (7, 'INGLES');"
                   "INSERT INTO zorpa_pcp.grupo VALUES (1, 10, 'DESOSSA', 1), (4, 40, 'ABATE', 0);"
                   // chamber 10 also has an address in a warehouse without the material's stock
                   "INSERT INTO zorpa_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, "
                   "  codigo_almoxarifado, descricao, busca) VALUES (2, 1, 5, 'RUA B', 'B-01');");
        // Runs on conexao, the connection the editor uses, and not through banco, so that the
        // company is set where the lookups ask for it; the result is freed at once.
        PQclear(PQexec(conexao, "SELECT zorpa.pkg_zorpa__set_empresa(1)"));
    }
    // The current product addresses automatically: its chamber and address
    // fields are open when the editor shows.
    void enderecaAutomaticamente()
    {
        // Puts the list's row in edit before the editor opens on it, so call it between locate and
        // B_AlteraClick.
        lista->Q_Produto().edit();
        lista->Q_Produto().fieldByName("ENDERECAR_AUTOMATICAMENTE").setInteger(1);
    }
    // Runs the exit check of a field's edit.
    static void sai(TF_ProdutosDetalhe& e, const char* nome)
    {
        // The same order as in saiDoCodigo: back in place first, then run. A refusal may leave
        // here as SilentAbort, which the caller has to expect.
        auto& edit = *e.controle(nome);
        const ui::ExitCheck checa = ui::takeExitCheck(edit);
        ui::setExitCheck(edit, checa);
        checa();
    }
};

// The NCM keeps its leading zero: the editor's "Código NCM" shows the text
// the list's "NCM" column shows, and that text finds the classification.
TEST_F(PesquisasNoEditor, NcmComOMesmoTextoNoEditorENaLista)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    ui::DataGrid& grade = *lista->grdMaterial;
    int coluna = 0;
    // The column is found by field name; if there is none the loop stops at the column count and
    // the ASSERT below ends the test before the index is used.
    while (coluna < grade.model()->columnCount() && grade.fieldAt(coluna)->name() != "CODIGO_NCM")
        ++coluna;
    ASSERT_LT(coluna, grade.model()->columnCount());
    const QString naLista = grade.model()->index(grade.currentIndex().row(), coluna).data().toString();
    QString noEditor;
    std::string ncm, chave;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        noEditor = e.controle<QLineEdit>("DBEdit16")->text();
        // The exit runs on the text as it is shown. Had the leading zero of 02013000 been lost,
        // the lookup would search for 2013000 and find no key.
        sai(e, "DBEdit16");
        ncm = e.MainTable->fieldByName("CODIGO_NCM").asString();
        chave = e.MainTable->fieldByName("ID_CLASSIFICACAO_FISCAL").asString();
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(naLista, "02013000");
    EXPECT_EQ(noEditor, naLista);
    EXPECT_EQ(ncm, "02013000");
    EXPECT_EQ(chave, "1") << "the code as shown finds its classification";
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface; a
// second Test base would be ambiguous.
class CamposPesquisa : public PesquisasNoEditor, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(CamposPesquisa, SaidaPreencheValidaOuRecusa)
{
    const auto& p = GetParam();
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    std::string descricao, codigo, chave;
    bool abortou = false;
    std::vector<std::string> avisos;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        db::Query& produto = *e.MainTable;
        // Writes the field and not the edit, so no typing or focus takes part and the exit check
        // is the one thing under test.
        produto.fieldByName(p.campo).setValue(p.codigo);
        const auto antes = dialogs->shown().size();
        try {
            sai(e, p.edit);
        } catch (const SilentAbort&) {
            // Noted and swallowed, so that the fields can still be read as the refusal left them,
            // before Cancela discards them.
            abortou = true;
        }
        avisos = mensagens(antes);
        descricao = produto.fieldByName(p.descricao).asString();
        codigo = produto.fieldByName(p.campo).asString();
        if (*p.chave)
            chave = produto.fieldByName(p.chave).asString();
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(descricao, p.esperado);
    EXPECT_EQ(avisos, *p.mensagem ? std::vector<std::string>{p.mensagem} : std::vector<std::string>{});
    EXPECT_EQ(abortou, p.aborta);
    EXPECT_EQ(codigo, p.codigoDepois);
    EXPECT_EQ(chave, p.chaveEsperada);
}

INSTANTIATE_TEST_SUITE_P(
    Campos, CamposPesquisa,
    ::testing::Values(
        CasoSaida{"IdentificacaoAchada", "edtIdentificacao", "CODIGO_IDENTIFICACAO", 1, "DESCRICAO_IDENTIFICACAO",
                  "RESFRIADO", "", false, "1"},
        CasoSaida{"IdentificacaoSemLinhaLimpa", "edtIdentificacao", "CODIGO_IDENTIFICACAO", 9,
                  "DESCRICAO_IDENTIFICACAO", "", "", false, "9"},
        CasoSaida{"GrupoIcms", "dbGrpICMS", "CODIGO_GRUPO_ICMS", 10, "DESCRICAO_GRUPO_ICMS", "CARNES", "", false, "10",
                  "SEQUENCIAL_GRUPO_ICMS", "1"},
        CasoSaida{"GrupoIcmsSemLinhaLimpaChave", "dbGrpICMS", "CODIGO_GRUPO_ICMS", 11, "DESCRICAO_GRUPO_ICMS", "", "",
                  false, "11", "SEQUENCIAL_GRUPO_ICMS", ""},
        CasoSaida{"LinhaGuardaSequencial", "edtLinha", "CODIGO_LINHA", 1, "DESCRICAO_LINHA", "LINHA BOVINA", "", false,
                  "1", "SEQUENCIAL_LINHA", "4"},
        CasoSaida{"LinhaSemLinhaLimpaSequencial", "edtLinha", "CODIGO_LINHA", 9, "DESCRICAO_LINHA", "", "", false, "9",
                  "SEQUENCIAL_LINHA", ""},
        CasoSaida{"MarcaGuardaONome", "edtMarca", "CODIGO_MARCA", 1, "DESCRICAO_MARCA", "ORBELAN", "", false, "1",
                  "MARCA", "ORBELAN"},
        CasoSaida{"TipoEfdGuardaChave", "edtEFDTipo", "CODIGO_TIPO_EFD", "04", "DESC_TIPO_EFD", "PRODUTO ACABADO", "",
                  false, "04", "ID_TIPO_ITEM_EFD", "3"},
        CasoSaida{"GeneroGuardaChave", "edtEFDGenero", "CODIGO_GENERO", "02", "DESC_GENERO", "CARNES", "", false, "02",
                  "ID_GENERO_ITEM", "1"},
        CasoSaida{"ClassificacaoEfdGuardaChave", "edtEFDClassificacao", "CODIGO_CLASSIFICACAO", "1",
                  "DESC_CLASSIFICACAO", "FABRICACAO PROPRIA", "", false, "1", "ID_CLASSIFICACAO_ITEM_NFE", "2"},
        CasoSaida{"ClassificacaoEfdSemLinhaLimpaChave", "edtEFDClassificacao", "CODIGO_CLASSIFICACAO", "9",
                  "DESC_CLASSIFICACAO", "", "", false, "9", "ID_CLASSIFICACAO_ITEM_NFE", ""},
        CasoSaida{"LayoutInternaAtivo", "EdtID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_ETQ_INTERNA", 1,
                  "DESCRICAO_LAYOUT_ETQ_INTERNA", "ETIQUETA 100X80", "", false, "1"},
        CasoSaida{"LayoutInternaInativoMantemCodigo", "EdtID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_ETQ_INTERNA", 5,
                  "DESCRICAO_LAYOUT_ETQ_INTERNA", "", "Layout de Etiqueta Interna não encontrado no Sistema!", true, "5"},
        CasoSaida{"TesteiraPadraoInexistenteMantemCodigo", "edtTesteiraPadrao", "ID_LAYOUT_TEST_PADRAO", 9,
                  "DESCRICAO_TESTEIRA_PADRAO", "", "Layout de Etiqueta não encontrado no Sistema!", true, "9"},
        CasoSaida{"TesteiraSecundariaAtiva", "edtTesteiraSecundaria", "ID_LAYOUT_TEST_SECUNDARIO", 1,
                  "DESCRICAO_TESTEIRA_SECUND", "ETIQUETA 100X80", "", false, "1"},
        CasoSaida{"InternaSecundariaInativa", "edtInternaSecundaria", "ID_LAYOUT_ETQ_INTERNA_SEC", 5,
                  "DESCRICAO_TESTEIRA_INTERNA", "", "Layout de Etiqueta não encontrado no Sistema!", true, "5"},
        CasoSaida{"PalletAtivo", "edtEtiquetaPallet", "ID_LAYOUT_ETQ_PALLET", 1, "DESCRICAO_TESTEIRA_PALLET",
                  "ETIQUETA 100X80", "", false, "1"},
        CasoSaida{"PalletZeroPassa", "edtEtiquetaPallet", "ID_LAYOUT_ETQ_PALLET", 0, "DESCRICAO_TESTEIRA_PALLET", "",
                  "", false, "0"},
        CasoSaida{"IdiomaCadastrado", "edtIdioma", "ID_IDIOMA_ETIQUETA", 7, "DESCRICAO_IDIOMA", "INGLES", "", false, "7"},
        CasoSaida{"IdiomaInexistenteMantemCodigo", "edtIdioma", "ID_IDIOMA_ETIQUETA", 9, "DESCRICAO_IDIOMA", "",
                  "Idioma não cadastrado no Sistema!", true, "9"},
        CasoSaida{"GrupoRendimentoAtivo", "DBEdit37", "CODIGO_GRUPO_RENDIMENTO", 10, "DESCRICAO_GRUPO_RENDIMENTO",
                  "DESOSSA", "", false, "10", "ID_GRUPO", "1"},
        CasoSaida{"GrupoRendimentoInativoLimpa", "DBEdit37", "CODIGO_GRUPO_RENDIMENTO", 40, "DESCRICAO_GRUPO_RENDIMENTO",
                  "", "Atenção! Família Rendimento Inativa no sistema!", true, "", "ID_GRUPO", ""},
        CasoSaida{"GrupoRendimentoInexistenteLimpa", "DBEdit37", "CODIGO_GRUPO_RENDIMENTO", 99,
                  "DESCRICAO_GRUPO_RENDIMENTO", "", "Atenção! Família Rendimento Inativa no sistema!", true, "",
                  "ID_GRUPO", ""},
        CasoSaida{"EnderecoSemCamaraMantemCodigo", "edtEnderecoAlmoxarifado", "CODIGO_ENDERECO", "A-01",
                  "DESCRICAO_ENDERECO", "", "Atenção! É necessário informar a Câmara!", false, "A-01"},
        CasoSaida{"EmbalagemPesoEDescricao", "DBEdit7", "ID_EMBALAGEM", 1, "DESCRICAO_PESO_EMBALAGEM", " 0.800 (CAIXA)",
                  "", false, "1"},
        CasoSaida{"AlmoxarifadoDaEmpresa", "edtAlmoxarifado", "CODIGO_ALMOXARIFADO", 5, "DESCRICAO_ALMOXARIFADO",
                  "EXPEDICAO", "", false, "5"},
        CasoSaida{"AlmoxarifadoDeOutraEmpresaLimpa", "edtAlmoxarifado", "CODIGO_ALMOXARIFADO", 6,
                  "DESCRICAO_ALMOXARIFADO", "", "Almoxarifado não cadastrado ou inativo no Sistema!", true, ""},
        CasoSaida{"AlmoxarifadoZeroNadaMuda", "edtAlmoxarifado", "CODIGO_ALMOXARIFADO", 0, "DESCRICAO_ALMOXARIFADO",
                  "CAMARA FRIA", "", false, "0"},
        CasoSaida{"GrupoSeparacaoInexistente", "edtGrupoSeparacao", "ID_GRUPO_PICKING", 4, "DESCRICAO_GRUPO_PICKING",
                  "", "Grupo de Separação não cadastrado no sistema!", true, ""},
        CasoSaida{"CategoriaSifInexistenteMantemCodigo", "edtCategoriaSIF", "ID_CATEGORIA_SIF", 7,
                  "DESCRICAO_CATEGORIA_SIF", "", "Atenção! Categoria SIF não localizada. Por favor verifique.", false,
                  "7"},
        CasoSaida{"CamaraForaDoEstoqueRecusa", "edtCamara", "CODIGO_CAMARA", 99, "DESCRICAO_CAMARA", "",
                  "Câmara não localizada para o almoxarifado padrão!", true, ""},
        CasoSaida{"CamaraDoEstoque", "edtCamara", "CODIGO_CAMARA", 10, "DESCRICAO_CAMARA", "CAMARA 10", "", false, "10"},
        CasoSaida{"GrupoInativoAvisaEMantem", "edtGrupoProduto", "CODIGO_GRUPO", 3, "GRUPO", "",
                  "ATENÇÃO: O grupo informado não está ativo !", false, "3"},
        CasoSaida{"PesoMaximoAbaixoDoMinimo", "DBEdit17", "PESO_PECA_MAXIMO", -1, "PESO_PECA_MAXIMO", "-1",
                  "O Peso máximo deverá ser maior que o Peso mínino!", true, "-1"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A TEST_F on the parameterized fixture: it has no parameter, so GetParam must not be called here.
// It presses the family button twice, on a new product, where the defaults of family 2 are copied,
// and on product 10, where they are not.
TEST_F(CamposPesquisa, BotaoEscreveOCodigoEFamiliaCopiaPadroesSoNaInclusao)
{
    // The family is given codes and keys, and the test reads descriptions below: copying the
    // values alone is not enough, their descriptions have to be resolved too.
    banco.exec("UPDATE zorpa_mat.familia SET codigo_unidade_medida = 'UN', codigo_identificacao = 1, "
               "  id_tipo_item_efd = 3, sequencial_grupo_icms = 1, especie_volume = 'CAIXA' WHERE codigo_familia = 2");
    escolhas.emplace_back(std::string("2"));
    std::map<std::string, std::string> novo;
    std::vector<std::string> perguntas;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        const auto antes = dialogs->shown().size();
        // Queued before the click, which asks whether to make the sale unit and the print unit
        // equal. Cancel refuses just that, while UN still arrives in CODIGO_UNIDADE_MEDIDA.
        dialogs->answer(ui::ModalResult::Cancel);
        e.findChild<QToolButton*>(QStringLiteral("b_familia"))->click();
        perguntas = mensagens(antes);
        for (const char* c : {"CODIGO_FAMILIA", "FAMILIA", "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_PESO",
                              "DESCRICAO_IDENTIFICACAO", "DESC_TIPO_EFD", "DESCRICAO_GRUPO_ICMS", "ESPECIE_VOLUME"})
            novo[c] = e.MainTable->fieldByName(c).asString();
        e.Cancela();
    });
    lista->B_NovoClick();
    EXPECT_EQ(novo["CODIGO_FAMILIA"], "2");
    EXPECT_EQ(novo["FAMILIA"], "SUINOS");
    EXPECT_EQ(novo["CODIGO_UNIDADE_MEDIDA"], "UN");
    EXPECT_EQ(novo["DESCRICAO_IDENTIFICACAO"], "RESFRIADO");
    EXPECT_EQ(novo["DESC_TIPO_EFD"], "PRODUTO ACABADO");
    EXPECT_EQ(novo["DESCRICAO_GRUPO_ICMS"], "CARNES");
    EXPECT_EQ(novo["ESPECIE_VOLUME"], "CAIXA");
    EXPECT_EQ(perguntas, std::vector<std::string>{"Igualar \"Unidade Venda\" e \"Unidade Impressão Nota\" ?"});
    EXPECT_NE(novo["CODIGO_UNIDADE_PESO"], "UN") << "Cancel keeps the print unit";

    // An existing product keeps its own values when its family changes.
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    escolhas.emplace_back(std::string("2"));
    std::string antes, depois;
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        antes = e.MainTable->fieldByName("ESPECIE_VOLUME").asString();
        e.findChild<QToolButton*>(QStringLiteral("b_familia"))->click();
        depois = e.MainTable->fieldByName("ESPECIE_VOLUME").asString();
        e.Cancela();
    });
    lista->B_AlteraClick();
    // Guards the next comparison: had product 10 already held CAIXA, an unchanged value would
    // prove nothing.
    EXPECT_NE(antes, "CAIXA");
    EXPECT_EQ(depois, antes);
}

// The address of the chamber among the warehouses of the material's stock:
// found, of another warehouse, emptied; the button needs the chamber first.
TEST_F(PesquisasNoEditor, EnderecoDaCamaraNoEstoque)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    struct Caso {
        const char* codigo;
        const char* descricao, *id, *codigoDepois, *mensagem;
    };
    // A-01 is found. B-01 is in the same chamber but under warehouse 5, which has no stock of the
    // material, so address, description and key are emptied. A-01 again shows that a refusal does
    // not spoil the next search, and an empty code clears the description and the key without a
    // message.
    const Caso casos[] = {
        {"A-01", "RUA A", "1", "A-01", ""},
        {"B-01", "", "", "",
         "Endereço não cadastrado no Sistema ou não pertence ao Almoxarifado cadastrado no Material, ou não está "
         "ativo! Verifique!"},
        {"A-01", "RUA A", "1", "A-01", ""},
        {"", "", "", "", ""},
    };
    std::vector<std::vector<std::string>> obtidos;
    std::vector<std::string> semCamara;
    std::string foco;
    // Queued so as to stay: the address button must ask for the chamber before it opens the
    // lookup, and the entry still being there at the end proves it.
    escolhas.emplace_back(std::string("A-01"));
    enderecaAutomaticamente();
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        db::Query& produto = *e.MainTable;
        const auto antes = dialogs->shown().size();
        e.findChild<QToolButton*>(QStringLiteral("btnEnderecoAlmoxarifado"))->click();
        semCamara = mensagens(antes);
        foco = e.focusWidget() ? e.focusWidget()->objectName().toStdString() : "";
        produto.fieldByName("CODIGO_CAMARA").setFloat(10);
        for (const Caso& c : casos) {
            produto.fieldByName("CODIGO_ENDERECO").setValue(*c.codigo ? db::Value(std::string(c.codigo)) : db::Value());
            const auto n = dialogs->shown().size();
            // No try around it: this refusal shows its message and empties the fields without
            // throwing.
            sai(e, "edtEnderecoAlmoxarifado");
            const auto m = mensagens(n);
            obtidos.push_back({produto.fieldByName("DESCRICAO_ENDERECO").asString(),
                               produto.fieldByName("ID_ENDERECO_ALMOXARIFADO").asString(),
                               produto.fieldByName("CODIGO_ENDERECO").asString(), m.empty() ? "" : m.front()});
        }
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(semCamara, std::vector<std::string>{"Atenção! Informe uma Câmara!"});
    EXPECT_EQ(foco, "edtCamara");
    EXPECT_EQ(escolhas.size(), 1u) << "no lookup without a chamber";
    ASSERT_EQ(obtidos.size(), std::size(casos));
    for (std::size_t i = 0; i < obtidos.size(); ++i)
        EXPECT_EQ(obtidos[i], (std::vector<std::string>{casos[i].descricao, casos[i].id, casos[i].codigoDepois,
                                                        casos[i].mensagem}))
            << casos[i].codigo << " (case " << i << ")";
}

// F3 in a layout edit presses its button: the lookup offers active layouts
// only, the chosen id is written and its description shown. In the
// packaging edit it does nothing while its button is disabled.
TEST_F(PesquisasNoEditor, F3NoLayoutAbreAPesquisaDosLayoutsAtivos)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    std::string sql, codigo, descricao;
    bool semEmbalagem = false;
    // Takes the place of the fixture's lookup and keeps the SQL it is given, answering 1. It
    // refers to a local, so the former one is put back before the test ends.
    const auto outra = technical_sheet::instalaPesquisa([&sql](const std::string& texto, int) {
        sql = texto;
        return db::Value(1);
    });
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        e.show();
        // Without the tare permission the packaging button is disabled: F3 opens nothing.
        auto* embalagem = e.controle("DBEdit7");
        ui::focusControl(*embalagem);
        QTest::keyClick(embalagem, Qt::Key_F3);
        // Read before the layout step, which fills sql: still empty here, it proves that F3 opened
        // no lookup for the disabled button.
        semEmbalagem = sql.empty() && !e.findChild<QToolButton*>(QStringLiteral("b_embalagem"))->isEnabled();
        auto* edit = e.controle("edtTesteiraPadrao");
        ui::focusControl(*edit);
        QTest::keyClick(edit, Qt::Key_F3);
        codigo = e.MainTable->fieldByName("ID_LAYOUT_TEST_PADRAO").asString();
        descricao = e.MainTable->fieldByName("DESCRICAO_TESTEIRA_PADRAO").asString();
        e.Cancela();
        e.hide();
    });
    lista->B_AlteraClick();
    technical_sheet::instalaPesquisa(outra);
    EXPECT_NE(sql.find("layout_exp"), std::string::npos) << sql;
    EXPECT_NE(sql.find("ativo = 1"), std::string::npos) << sql;
    EXPECT_TRUE(semEmbalagem);
    EXPECT_EQ(codigo, "1");
    EXPECT_EQ(descricao, "ETIQUETA 100X80");
}

// A save writes the keys the exits resolved; the view and the list read
// the codes and descriptions back from them.
TEST_F(PesquisasNoEditor, GravacaoGuardaAsChavesEAListaAsLe)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    std::string erro = "<not run>";
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        db::Query& produto = *e.MainTable;
        // Each edit with the code a user would enter. The keys expected below differ from several
        // of them: line code 1 has key 4, type 04 key 3, classification 1 key 2.
        const std::pair<const char*, db::Value> digitados[] = {
            {"edtLinha", 1},     {"dbGrpICMS", 10},  {"edtEFDTipo", std::string("04")},
            {"edtEFDGenero", std::string("02")}, {"edtEFDClassificacao", std::string("1")},
            {"DBEdit37", 10},    {"edtMarca", 1},    {"EdtID_LAYOUT_ETQ_INTERNA", 1},
            {"edtIdioma", 7},    {"edtEtiquetaPallet", 1}};
        for (const auto& [nome, valor] : digitados) {
            const auto& campos = camposPesquisaProduto();
            // The table of lookup fields gives the field behind each edit, so an edit added to the
            // list above needs an entry there.
            const auto c = std::find_if(campos.begin(), campos.end(),
                                        [nome](const auto& x) { return std::string_view(x.edit) == nome; });
            produto.fieldByName(c->campo).setValue(valor);
            sai(e, nome);
        }
        // The chamber comes before the address, whose exit searches within the chamber and refuses
        // without one.
        produto.fieldByName("CODIGO_CAMARA").setFloat(10);
        produto.fieldByName("CODIGO_ENDERECO").setString("A-01");
        sai(e, "edtEnderecoAlmoxarifado");
        try {
            e.Grava();
            // Emptied once Grava has returned. It starts with a marker text, so a script that
            // never ran fails the ASSERT as well, and a failed save leaves its own text there.
            erro.clear();
        } catch (const std::exception& x) {
            erro = x.what();
        }
        e.Cancela();
    });
    lista->B_AlteraClick();
    ASSERT_EQ(erro, "") << (dialogs->shown().empty() ? "" : dialogs->shown().back().text.toStdString());
    // concat_ws leaves out nulls, so a key that was not written shortens the string and shifts the
    // rest. The brand is stored as its name, ORBELAN, while the others are keys.
    EXPECT_EQ(valor("SELECT concat_ws('/', sequencial_linha, sequencial_grupo_icms, id_tipo_item_efd, id_genero_item, "
                    "id_classificacao_item_nfe, id_grupo, marca, id_layout_etq_interna, id_layout_etq_pallet, "
                    "id_idioma_etiqueta, id_endereco_almoxarifado) FROM zorpa_ven.produto WHERE codigo_produto = 10"),
              "4/1/3/1/2/1/ORBELAN/1/1/7/1");
    // The list is read again, so the values below come from the database and not from the row the
    // editor filled.
    lista->AtualizaListaProdutos(false);
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    std::vector<std::string> lidos;
    for (const char* c : {"CODIGO_LINHA", "DESCRICAO_LINHA", "CODIGO_GRUPO_ICMS", "DESCRICAO_GRUPO_ICMS", "CODIGO_TIPO_EFD",
                          "DESC_TIPO_EFD", "CODIGO_GENERO", "DESC_GENERO", "CODIGO_CLASSIFICACAO", "DESC_CLASSIFICACAO",
                          "CODIGO_GRUPO_RENDIMENTO", "DESCRICAO_GRUPO_RENDIMENTO", "DESCRICAO_LAYOUT_ETQ_INTERNA",
                          "DESCRICAO_TESTEIRA_PALLET", "DESCRICAO_IDIOMA", "CODIGO_ENDERECO", "DESCRICAO_ENDERECO"})
        lidos.push_back(lista->Q_Produto().fieldByName(c).asString());
    EXPECT_EQ(lidos, (std::vector<std::string>{"1", "LINHA BOVINA", "10", "CARNES", "04", "PRODUTO ACABADO", "02",
                                               "CARNES", "1", "FABRICACAO PROPRIA", "10", "DESOSSA", "ETIQUETA 100X80",
                                               "ETIQUETA 100X80", "INGLES", "A-01", "RUA A"}));
}

// A code that finds no row in its lookup is refused by the save: the
// field's message, the field focused, nothing written.
struct CasoRecusa {
    const char* nome;
    const char* edit;
    const char* campo;
    db::Value codigo;
    const char* mensagem;
};

class RecusaNaGravacao : public PesquisasNoEditor, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(RecusaNaGravacao, CodigoSemLinhaRecusadoComFoco)
{
    const auto& p = GetParam();
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    std::vector<std::string> avisos;
    std::string foco;
    bool editando = false;
    enderecaAutomaticamente();
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        // Needed by the address case and useful in all: it is a pending change that would be seen
        // in id_camara if the save went through.
        e.MainTable->fieldByName("CODIGO_CAMARA").setFloat(10);
        // Set without running the field's exit check, so the save alone has to find the error.
        e.MainTable->fieldByName(p.campo).setValue(p.codigo);
        const auto antes = dialogs->shown().size();
        try {
            // The abort is swallowed here; the message, the focus and the dataset still in edit
            // are what show the refusal.
            e.Grava();
        } catch (const SilentAbort&) {
        }
        avisos = mensagens(antes);
        foco = e.focusWidget() ? e.focusWidget()->objectName().toStdString() : "";
        editando = e.MainTable->state() == db::DatasetState::Edit;
        e.Cancela();
    });
    lista->B_AlteraClick();
    EXPECT_EQ(avisos, std::vector<std::string>{p.mensagem});
    EXPECT_EQ(foco, p.edit);
    EXPECT_TRUE(editando);
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto WHERE codigo_produto = 10 AND id_camara IS NULL"), "1")
        << "nothing written";
}

// The cases cover fields whose exits behave differently. Where the exit says nothing, as for the
// brand, or has a message shared by several layouts, the save names the field by its caption;
// where the field has its own message, the save repeats it. Layout 5, group 40 and address B-01 do
// exist, and are refused for being inactive or in the wrong warehouse.
INSTANTIATE_TEST_SUITE_P(
    Campos, RecusaNaGravacao,
    ::testing::Values(
        CasoRecusa{"Preenche", "edtMarca", "CODIGO_MARCA", 9,
                   "O código informado em \"Marca\" não está cadastrado no Sistema!"},
        CasoRecusa{"ValidaLimpa", "edtGrupoSeparacao", "ID_GRUPO_PICKING", 4,
                   "Grupo de Separação não cadastrado no sistema!"},
        CasoRecusa{"ValidaMantemMensagemPropria", "edtIdioma", "ID_IDIOMA_ETIQUETA", 9, "Idioma não cadastrado no Sistema!"},
        CasoRecusa{"ValidaMantemMensagemComum", "edtTesteiraPadrao", "ID_LAYOUT_TEST_PADRAO", 5,
                   "O código informado em \"Layout Testeira Padrão\" não está cadastrado no Sistema!"},
        CasoRecusa{"Familia", "edtFamilia", "CODIGO_FAMILIA", 99,
                   "O código informado em \"Família\" não está cadastrado no Sistema!"},
        CasoRecusa{"GrupoRendimento", "DBEdit37", "CODIGO_GRUPO_RENDIMENTO", 40,
                   "Atenção! Família Rendimento Inativa no sistema!"},
        CasoRecusa{"Endereco", "edtEnderecoAlmoxarifado", "CODIGO_ENDERECO", std::string("B-01"),
                   "Endereço não cadastrado no Sistema ou não pertence ao Almoxarifado cadastrado no Material, ou não "
                   "está ativo! Verifique!"}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace lookups

// Pictures of the GTIN page and its row editor, written when
// ORBELAN_SCREENSHOT_DIR names a folder.
TEST_F(CodigoBarrasNoEditor, CapturaPaginaGtin)
{
    // The pictures are for looking at and need a folder, so a run without one skips the test; with
    // the folder set, it fails if a picture cannot be saved.
    if (qEnvironmentVariableIsEmpty("ORBELAN_SCREENSHOT_DIR"))
        GTEST_SKIP() << "ORBELAN_SCREENSHOT_DIR not set";
    const QDir pasta(qEnvironmentVariable("ORBELAN_SCREENSHOT_DIR"));
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    modais->then([&](QDialog& d) {
        auto& e = static_cast<TF_ProdutosDetalhe&>(d);
        e.show();
        // The outer tab comes first, then the GTIN page; the events have to be processed before
        // grab(), so that the pages are laid out at their size.
        e.controle<QTabWidget>("PageControl2")->setCurrentWidget(e.controle("TabComercial"));
        e.controle<QTabWidget>("pgProdutosComercial")->setCurrentWidget(e.controle("tabGtin"));
        QApplication::processEvents();
        EXPECT_TRUE(e.grab().save(pasta.filePath(QStringLiteral("produtos-editor-gtin.png"))));
        modais->then([&](QDialog& g) {
            g.show();
            QApplication::processEvents();
            EXPECT_TRUE(g.grab().save(pasta.filePath(QStringLiteral("produtos-detalhe-gtin.png"))));
            g.hide();
        });
        // The row window's script is queued before this click, which opens it from the panel's
        // second button.
        e.controle("pnlBotaoGTIN")->findChildren<QToolButton*>().at(1)->click();
        e.Cancela();
        e.hide();
    });
    lista->B_AlteraClick();
}

} // namespace
