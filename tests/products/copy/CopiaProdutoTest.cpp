/*
 * Tests the dialog that copies a product, driving the form against a PostgreSQL test database and
 * a local HTTPS server that plays the integration endpoint. The fixture loads the base records and
 * the origin's rows; its helpers open the dialog, press OK and read back messages and stored rows.
 * Single tests cover the complete copy, the proposed code and the bar code, while two
 * parameterised tables cover refusals and the notice to the endpoint. Answers and modal handlers
 * are queued before the click that needs them, because the click runs the whole exchange before it
 * returns.
 */
#include "tests/products/ProdutoFixture.h"

#include "framework/NumEdit.h"
#include "platform/SilentAbort.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "platform/ui/Language.h"
#include "products/copy/TF_ProdutosCopiar.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/HttpsTestServer.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <libpq-fe.h>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Product 10 (sequential 1, material 10) with rows in every table a copy
// takes: two compositions, two languages, two nutrition rows, supplier 7
// registered twice (the later row "NOVA"), supplier 8 once, two stock rows
// and two unit conversions.
const char* const Origem = R"SQL(
UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;
INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 0);
UPDATE zorpa_ven.produto SET sif = '1234', ingredientes = 'CARNE BOVINA', marca = 'ORBELAN', dias_validade = 30
 WHERE codigo_produto = 10;
INSERT INTO zorpa_ven.composicao (id, sequencial_produto, sequencial_produto_filho, quantidade)
  VALUES (101, 1, 2, 1.5), (102, 1, 3, 2);
INSERT INTO zorpa_ven.composicao_rastreabilidade (id, sequencial_produto, sequencial_produto_filho) VALUES (101, 1, 2);
INSERT INTO zorpa_ven.grupo_produto (id, sequencial_produto, produto_substituido) VALUES (101, 1, 3);
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao) VALUES (101, 1, 2, 'PICANHA STEAK');
INSERT INTO zorpa_ven.composicao_certificado (id, sequencial_produto, descricao, quantidade, percentual)
  VALUES (101, 1, 'CARNE', 1, 100);
INSERT INTO zorpa_ven.tabela_nutricional (id, sequencial_produto, descricao, quantidade, codigo)
  VALUES (101, 1, 'PROTEINAS', 20, 1), (102, 1, 'GORDURAS', 12, 2);
INSERT INTO zorpa_ven.produto_similar_pallet (id, sequencial_produto, sequencial_produto_filho) VALUES (101, 1, 2);
INSERT INTO zorpa_ven.cota_venda_produto VALUES (101, 1, 5);
INSERT INTO zorpa_mat.material_fornecedor (sequencial_material_fornecedor, codigo_material, codigo_fornecedor,
  codigo_material_fornecedor, descricao) VALUES (1, 10, 7, 'A1', 'ANTIGA'), (2, 10, 7, 'A2', 'NOVA'), (3, 10, 8, 'B1', 'UNICA');
UPDATE zorpa_mat.estoque SET estoque_minimo = 5, xyz = 'X' WHERE codigo_material = 10;
INSERT INTO zorpa_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, xyz) VALUES (10, 2, 8, 'Z');
INSERT INTO zorpa_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)
  VALUES (10, 'CX', 12, 0), (10, 'UN', 1, 1);
INSERT INTO zorpa_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (1, 'ETIQUETA', 1);
UPDATE zorpa_mat.material SET id_layout_exp = 1 WHERE codigo_material = 10;
-- The rows above took their keys by hand.
SELECT setval('zorpa_ven.sq_' || t, 1000) FROM unnest(ARRAY['composicao', 'composicao_rastreabilidade',
  'grupo_produto', 'produto_pcp', 'composicao_certificado', 'tabela_nutricional', 'produto_similar_pallet',
  'cota_venda_produto']) t;
SELECT setval('zorpa_mat.sq_material_fornecedor', 1000);
)SQL";

// GoogleTest builds a new instance for each test, so queued answers and recorded messages start
// empty. Members are constructed in declaration order before the constructor body runs, and
// `janela` stays null until abre() builds the dialog.
class CopiaFixture : public ::testing::Test {
protected:
    // The order matters: the application object must exist before a widget is built, and Origem
    // updates product 10 and refers to it, so Cadastro has to run first.
    CopiaFixture()
    {
        garanteAplicacao();
        banco.exec(Cadastro);
        banco.exec(Origem);
        // The fixture keeps ownership of this connection and frees it in the destructor;
        // `database` only has it attached.
        conexao = banco.connect();
        database.attach(conexao);
        database.setParams({"SERVER NAME=" + banco.name(), "USER NAME=ORBUSER", "PASSWORD=senha-do-host",
                            "DEFAULT COMPANY=1"});
    }
    ~CopiaFixture() override
    {
        // The dialog goes first, while its database is still open, then the database is closed,
        // and only then is the connection freed. Calling PQfinish earlier would leave `database`
        // attached to a freed connection.
        janela.reset();
        database.close();
        PQfinish(conexao);
    }
    void integracao(int status, const char* resposta)
    {
        // Registers the test server as the endpoint for 'Produtos'. A test that skips this call
        // runs without the integration, which is how the IntegracaoDesligada case gets its state.
        banco.exec("INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
                   "'OrbelanWebhooks', '" +
                   servidor.url() +
                   "/', 'integrador', 'segredo');"
                   "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')");
        servidor.setReply({status, resposta});
    }
    // The dialog on the origin, left as the user leaves the origin field.
    TF_ProdutosCopiar& abre(double origem)
    {
        // Assigning a new dialog destroys the previous one, so a reference returned by an earlier
        // abre() is dead after the next call.
        janela = std::make_unique<TF_ProdutosCopiar>(nullptr, QStringLiteral("Produtos"));
        janela->show();
        janela->edt_CodigoOrigem->setValue(origem);
        // The exit handler can end in SilentAbort after showing its message. Swallowing it here
        // lets a test go on to inspect that message or to press OK all the same.
        try {
            janela->edt_CodigoOrigemExit();
        } catch (const SilentAbort&) {
        }
        return *janela;
    }
    // OK with the new code typed, answering the closing question with `resposta`.
    void copia(double novoCodigo, ui::ModalResult resposta = ui::ModalResult::No)
    {
        // Zero leaves the field as it is, normally holding the code proposed on leaving the
        // origin. A test that needs a real zero there must set it before this call.
        if (novoCodigo)
            janela->edt_NovoCodigo->setValue(novoCodigo);
        // The answer has to be queued before the click, since the closing question is asked and
        // answered inside click().
        dialogs->answer(resposta);
        janela->SpeedButton2->click();
    }
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }
    std::vector<std::string> mensagens() const
    {
        // Collects the texts shown since the test began, in order. Comparing the whole vector with
        // a single text therefore also fails when a second message appears.
        std::vector<std::string> textos;
        for (const auto& d : dialogs->shown())
            textos.push_back(d.text.toStdString());
        return textos;
    }

    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
    orbelan::testing::ConfigFile configuracao{orbelan::testing::noticeConfiguration()};
    orbelan::testing::HttpsTestServer servidor;
    // Held by pointer so that the destructor can drop the dialog before the database, whatever the
    // order of the members.
    std::unique_ptr<TF_ProdutosCopiar> janela;
};

// The text is compared character by character, so the blank before the first line break counts.
const char* const Sucesso = "Operação concluída com sucesso! \nNovo Produto cadastrado.\nDeseja realizar uma nova cópia?";

// The codes show the session's thousands separator.
TEST_F(CopiaFixture, CodigosComOSeparadorDoIdioma)
{
    const std::pair<Language, QString> casos[] = {
        {Language::Portuguese, "100.052"}, {Language::Spanish, "100.052"}, {Language::English, "100,052"}};
    for (const auto& [idioma, texto] : casos) {
        // The language is set before the dialog is built, so each round formats 100052 under its
        // own language from the start.
        ui::languageDispatcher().setActiveLanguage(idioma);
        auto& dialogo = abre(10);
        dialogo.edt_NovoCodigo->setValue(100052);
        EXPECT_EQ(dialogo.edt_NovoCodigo->paintedText(), texto) << static_cast<int>(idioma);
    }
    // The dispatcher outlives the test, so Portuguese is put back for the tests that follow. A
    // failed EXPECT does not return early, so this line is reached even on a mismatch.
    ui::languageDispatcher().setActiveLanguage(Language::Portuguese);
}

// The rows of the new product (sequential 4, code and material 31) in each
// table, as "table:rows".
TEST_F(CopiaFixture, CopiaOProdutoESuasLinhas)
{
    auto& dialogo = abre(10);
    EXPECT_EQ(dialogo.txt_DescricaoOrigem->text(), QStringLiteral("PICANHA"));
    EXPECT_EQ(dialogo.edt_NovoCodigo->Value(), 31) << "the next code no product or material uses";
    // Zero accepts the proposed 31, and the default answer No declines another copy.
    copia(0);
    EXPECT_EQ(mensagens(), std::vector<std::string>{Sucesso});
    // The new row has sequential 4, and its bar code is that same number, not the product code 31.
    // The remaining values are those Origem and Cadastro gave product 10.
    EXPECT_EQ(valor("SELECT concat_ws('/', sequencial_produto, codigo_material, codigo_barra, descricao, sif, "
                    "ingredientes, marca, dias_validade, codigo_familia) FROM zorpa_ven.produto WHERE codigo_produto = 31"),
              "4/31/4/PICANHA/1234/CARNE BOVINA/ORBELAN/30/1");
    // Counts are strings because firstValue() returns text. Each table is checked by the new
    // sequential, so a table left out of the copy shows up by name in the failure.
    const std::vector<std::pair<const char*, const char*>> linhas{
        {"composicao", "2"}, {"composicao_rastreabilidade", "1"}, {"grupo_produto", "1"}, {"produto_pcp", "2"},
        {"composicao_certificado", "1"}, {"tabela_nutricional", "2"}, {"produto_similar_pallet", "1"},
        {"cota_venda_produto", "1"}};
    for (const auto& [tabela, quantidade] : linhas)
        EXPECT_EQ(valor(std::string("SELECT count(*) FROM zorpa_ven.") + tabela + " WHERE sequencial_produto = 4"),
                  quantidade)
            << tabela;
    EXPECT_EQ(valor("SELECT string_agg(sequencial_produto_filho || ':' || quantidade, ',' ORDER BY sequencial_produto_filho) FROM "
                    "zorpa_ven.composicao WHERE sequencial_produto = 4"),
              "2:1.5,3:2");
    // Two compositions of the origin plus two of the copy make 4; a reused key would bring the
    // distinct count below that.
    EXPECT_EQ(valor("SELECT count(DISTINCT sequencial_composicao) FROM zorpa_ven.composicao"), "4")
        << "new keys from the sequence, none reused";
    // Supplier 7 has two rows on the origin, 'ANTIGA' and then 'NOVA', and only the later one
    // reaches the copy. The supplier's own codes 'A2' and 'B1' are replaced by the new material
    // code 31.
    EXPECT_EQ(valor("SELECT string_agg(codigo_fornecedor || ':' || descricao || ':' || codigo_material_fornecedor, ',' "
                    "ORDER BY codigo_fornecedor) FROM zorpa_mat.material_fornecedor WHERE codigo_material = 31"),
              "7:NOVA:31,8:UNICA:31");
    // Both warehouses come across with their own minimum and class. The coalesce keeps a null
    // class from turning the whole concatenated entry null, which string_agg would then leave out.
    EXPECT_EQ(valor("SELECT string_agg(codigo_almoxarifado || ':' || estoque_minimo || coalesce(xyz, ''), ',' ORDER BY codigo_almoxarifado) "
                    "FROM zorpa_mat.estoque WHERE codigo_material = 31"),
              "1:5X,2:8Z");
    EXPECT_EQ(valor("SELECT string_agg(unidade_medida_conversao || ':' || fator_conversao, ',' ORDER BY unidade_medida_conversao) FROM "
                    "zorpa_mat.conversao_unidade WHERE codigo_material = 31"),
              "CX:12,UN:1");
    EXPECT_EQ(valor("SELECT concat_ws('/', nome, tipo_material, ativo) FROM zorpa_mat.material WHERE codigo_material = 31"),
              "PICANHA/P/D")
        << "the database gives the new product its material row, unblocked";
    // The copy talks to the user through messages alone; no further modal window may open.
    EXPECT_EQ(modais->shown().size(), 0);
}

// Yes keeps the dialog open, and leaving the origin again proposes a new code.
TEST_F(CopiaFixture, NovaCopiaPropoeOutroCodigo)
{
    auto& dialogo = abre(10);
    // Yes raises geraNumero, and the next exit from the origin field then looks for a code again.
    // Since 31 is now taken by the first copy, it proposes 32.
    copia(0, ui::ModalResult::Yes);
    EXPECT_TRUE(dialogo.geraNumero);
    dialogo.edt_CodigoOrigemExit();
    EXPECT_EQ(dialogo.edt_NovoCodigo->Value(), 32);
    copia(0);
    EXPECT_EQ(valor("SELECT string_agg(codigo_produto::text, ',' ORDER BY 1) FROM zorpa_ven.produto"), "10,20,30,31,32");
}

// The bar code starts from the new sequential and gains a leading zero for as long as another
// product has it. With '4' on product 20 and '04' on product 30, the copy ends up with '004'.
TEST_F(CopiaFixture, CodigoDeBarrasPrefixadoAteSerUnico)
{
    banco.exec("UPDATE zorpa_ven.produto SET codigo_barra = '4' WHERE codigo_produto = 20;"
               "UPDATE zorpa_ven.produto SET codigo_barra = '04' WHERE codigo_produto = 30");
    abre(10);
    copia(0);
    EXPECT_EQ(valor("SELECT codigo_barra FROM zorpa_ven.produto WHERE codigo_produto = 31"), "004");
}

// One refused copy. `preparo` is SQL run before the dialog opens, with "" for none. A negative
// novoCodigo puts a real zero in the field, which 0 cannot express because it stands for the
// proposal.
struct Recusa {
    const char* nome;
    const char* preparo;
    double origem;
    double novoCodigo; // 0: the proposal
    std::string mensagem;
    Language idioma = Language::Portuguese;
};

// Joins the fixture with the case table, so each refusal runs on its own fixture instance.
class Recusas : public CopiaFixture, public ::testing::WithParamInterface<Recusa> {};

TEST_P(Recusas, UmaMensagemENadaCopiado)
{
    const auto& r = GetParam();
    // Tests the first character, so an empty script is not sent to the database.
    if (*r.preparo)
        banco.exec(r.preparo);
    ui::languageDispatcher().setActiveLanguage(r.idioma);
    abre(r.origem);
    // copia() leaves the field alone when given 0, so the zero is typed here and the call below
    // then presses OK on it.
    if (r.novoCodigo < 0)
        janela->edt_NovoCodigo->setValue(0);
    copia(r.novoCodigo > 0 ? r.novoCodigo : 0);
    // Restored before the checks, so the shared dispatcher is back in Portuguese however they turn
    // out.
    ui::languageDispatcher().setActiveLanguage(Language::Portuguese);
    // Exactly one message is allowed for the exit and the OK together. In SemOrigem this means
    // that leaving the origin field at 0 must stay silent.
    EXPECT_EQ(mensagens(), std::vector<std::string>{r.mensagem});
    // The three products and two compositions present beforehand must be all there is, and no
    // transaction may be left open on the connection after the refusal.
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto"), "3");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.composicao"), "2");
    EXPECT_FALSE(database.inTransaction());
}

// A range of 10 to 200 leaves the typed code 500 outside it.
const char* const Faixa = "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 10, "
                          "faixa_numerica_produto_fim = 200;";

// The cases reach different checks: a code held by a product (20), one held only by a material
// (500), and one outside the range. With the range active, the proposal is 31 even though material
// 31 exists, so MaterialDaFaixaExiste is refused at OK. Without a range, the proposal passes over
// codes used by a material.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Recusas,
    ::testing::Values(
        Recusa{"ForaDaFaixa", Faixa, 10, 500,
               "Atenção: Não é permitido gravar este Produto! O Código: 500 está fora da faixa permitida 10 a 200. "
               "Verifique nos Parâmetros de Suprimentos."},
        Recusa{"SemOrigem", "", 0, 0, "Operação não realizada!\nCadastro de origem deve ser informado."},
        Recusa{"NovoCodigoZero", "", 10, -1, "Operação não realizada!\nNovo código deve ser informado."},
        Recusa{"NovoCodigoZeroEmIngles", "", 10, -1, "Operation not done!\nThe new code must be given.",
               Language::English},
        Recusa{"CodigoJaExiste", "", 10, 20, "Código digitado já existe."},
        Recusa{"LayoutInativo", "UPDATE zorpa_ven.layout_exp SET ativo = 0", 10, 0,
               "ATENÇÃO: O Layout (1) parametrizado nos Parâmetros Materiais, encontra-se \"Inativo\", alterar o Layout "
               "no cadastro de Parâmetros! "},
        Recusa{"MaterialDigitadoExiste", "INSERT INTO zorpa_mat.material (codigo_material, nome) VALUES (500, 'X')", 10,
               500, "Já existe um Material com este Código Informado 500 informe outro Código"},
        Recusa{"MaterialDaFaixaExiste",
               "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 10, "
               "faixa_numerica_produto_fim = 200; INSERT INTO zorpa_mat.material (codigo_material, nome) VALUES (31, 'X')",
               10, 0, "Já existe um Material com este Código Informado 31 informe outro Código"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Only the exit handler runs here, as OK is never pressed, so the message comes from leaving the
// field with the unknown code 99.
TEST_F(CopiaFixture, OrigemInexistenteNaSaidaDoCampo)
{
    abre(99);
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Produto não cadastrado."});
    EXPECT_EQ(dialogs->shown()[0].caption, ui::kCaptionInformation);
}

// One copy with or without the integration. `resposta` matters only when `integracao` is true, and
// `copiado` is the expected count as text, "1" when the product is kept and "0" when the
// endpoint's refusal undoes it.
struct Aviso {
    const char* nome;
    bool integracao;
    const char* resposta;
    const char* copiado; // products with code 31
    std::size_t pedidos;
    std::string mensagem;
};

class AvisoDaCopia : public CopiaFixture, public ::testing::WithParamInterface<Aviso> {};

// The endpoint is called before the copy is committed. When it refuses, product and nutrition rows
// are gone although the request has arrived, while the integration log keeps its entry.
TEST_P(AvisoDaCopia, DentroDaTransacao)
{
    const auto& a = GetParam();
    if (a.integracao)
        integracao(200, a.resposta);
    abre(10);
    copia(0);
    EXPECT_EQ(mensagens(), std::vector<std::string>{a.mensagem});
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto WHERE codigo_produto = 31"), a.copiado);
    // The nutrition rows must share the product's fate: both present after a kept copy, none after
    // a refused one.
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.tabela_nutricional WHERE sequencial_produto = 4"),
              std::string(a.copiado) == "1" ? "2" : "0");
    const auto pedidos = servidor.received();
    // A fatal check, because the lines below read pedidos[0] and would go past the end of an empty
    // list.
    ASSERT_EQ(pedidos.size(), a.pedidos);
    if (a.pedidos) {
        EXPECT_NE(pedidos[0].body.find(R"("operacao":"insert")"), std::string::npos) << pedidos[0].body;
        EXPECT_NE(pedidos[0].body.find(R"("codigo_produto":31)"), std::string::npos) << pedidos[0].body;
        EXPECT_NE(valor("SELECT count(*) FROM zorpa_mat.integracao_log"), "0") << "the log stays";
    }
    if (std::string(a.copiado) == "0") {
        EXPECT_EQ(dialogs->shown()[0].caption, ui::kCaptionError);
    }
}

// EndpointOk and EndpointRecusa both answer with HTTP 200, so it is the "status" in the body that
// decides. The endpoint's own message, 'produto recusado', is passed on as the last line of the
// error.
INSTANTIATE_TEST_SUITE_P(
    Tabela, AvisoDaCopia,
    ::testing::Values(Aviso{"IntegracaoDesligada", false, "", "1", 0, Sucesso},
                      Aviso{"EndpointOk", true, R"({"status":"OK","message":"recebido"})", "1", 1, Sucesso},
                      Aviso{"EndpointRecusa", true, R"({"status":"ERRO","message":"produto recusado"})", "0", 1,
                            "Problemas ao Copiar Produto\nErro ao comunicar com o WebHooks \nproduto recusado"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The list's button opens the dialog on the current product and refreshes.
TEST_F(CopiaFixture, BotaoDaListaAbreNaOrigem)
{
    TF_Produtos lista;
    lista.show();
    QApplication::processEvents();
    // Moves the list to product 20 so that the dialog's origin can be told from a zero default.
    ASSERT_TRUE(lista.Q_Produto().locate("CODIGO_PRODUTO", db::Value(20)));
    double origem = 0;
    QString titulo;
    // The handler runs while the dialog is open inside click(), so what it reads is copied to
    // locals and checked after the dialog has gone. The cast is to a reference, so a different
    // window throws instead of passing unnoticed.
    modais->then([&](QDialog& d) {
        auto& copia = dynamic_cast<TF_ProdutosCopiar&>(d);
        origem = copia.edt_CodigoOrigem->Value();
        titulo = copia.windowTitle();
    });
    lista.btnCopiar->click();
    EXPECT_EQ(origem, 20);
    EXPECT_EQ(titulo, QStringLiteral("Copiar Produtos"));
}

} // namespace
