/*
 * Tests the product family list, its editor and the lookups behind their fields, against a
 * PostgreSQL test database and a local HTTPS server that plays the integration endpoint. Most
 * tests open the list, put a family in edit and then post it or leave a field, checking the row,
 * the message and the dataset state. Others let a modal handler act inside the editor, reached
 * from the list, from the completion check or from the product editor. The last group follows a
 * save or a delete through to the notice sent and the name stored. Handlers and answers are queued
 * before the call that opens the window.
 */
#include "tests/products/ProdutoFixture.h"

#include "platform/SilentAbort.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/families/TF_Familia.h"
#include "products/families/TF_Familia_Detalhe.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "platform/ui/ExitCheck.h"
#include "technical_sheet/CampoPesquisa.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/HttpsTestServer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <libpq-fe.h>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Family 1 complete but for its brand, line and volume species; family 2
// with its name only; the references they may name, a warehouse of another
// company among them.
const char* const Familias = R"SQL(
INSERT INTO zorpa_mat.identificacao VALUES (1, 'RESFRIADO');
INSERT INTO zorpa_mat.marca VALUES (1, 'ORBELAN');
INSERT INTO zorpa_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) VALUES (2, 'FILIAL', 2);
INSERT INTO zorpa_ven.linha VALUES (5, 1, 'LINHA BOVINA');
INSERT INTO zorpa_ven.grupo_icms VALUES (7, 10, 'ISENTO');
INSERT INTO zorpa_fis.tipo_item_efd VALUES (3, '04', 'PRODUTO ACABADO');
UPDATE zorpa_mat.familia SET codigo_identificacao = 1, codigo_unidade_medida = 'KG', codigo_almoxarifado = 1,
       id_tipo_item_efd = 3, sequencial_grupo_icms = 7 WHERE codigo_familia = 1;
)SQL";

// Fills exactly the three fields that Familias leaves empty on family 1, so that no required field
// is missing any more.
const char* const Completa = "UPDATE zorpa_mat.familia SET codigo_marca = 1, sequencial_linha = 5, especie_volume = 'CX' "
                             "WHERE codigo_familia = 1";

// The fixture owns the connection, the scripts for messages and modal windows, and the list under
// test. The editor is reached through the list, so `lista` must be set by abreLista() or
// editaFamilia() before a test uses it.
class FamiliaFixture : public ::testing::Test {
protected:
    FamiliaFixture()
    {
        garanteAplicacao();
        banco.exec(Cadastro);
        banco.exec(Familias);
        conexao = banco.connect();
        // Sets company 1 on the session the forms will use, so it must run on this connection and
        // not through `banco`. PQclear frees the result, which libpq leaves to the caller.
        PQclear(PQexec(conexao, "SELECT zorpa.pkg_zorpa__set_empresa(1)"));
        database.attach(conexao);
        database.setParams({"SERVER NAME=" + banco.name(), "USER NAME=ORBUSER", "PASSWORD=senha-do-host",
                            "DEFAULT COMPANY=1"});
    }
    ~FamiliaFixture() override
    {
        // The list goes before the database it reads from, and the connection is freed last, once
        // `database` has been closed.
        lista.reset();
        database.close();
        PQfinish(conexao);
    }
    // The reply is HTTP 200 in each case; acceptance or refusal is told only by the "status" in
    // the body.
    void integracao(const char* resposta)
    {
        banco.exec("INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
                   "'OrbelanWebhooks', '" +
                   servidor.url() +
                   "/', 'integrador', 'segredo');"
                   "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) VALUES (1, 1, 'Familia', 'familias')");
        servidor.setReply({200, resposta});
    }
    TF_Familia& abreLista()
    {
        // Replaces any list opened before, so references to the earlier list, its query or its
        // editor must not be used after this call.
        lista = std::make_unique<TF_Familia>();
        lista->show();
        QApplication::processEvents();
        return *lista;
    }
    // Family `codigo` of the list in edit, as the editor has it.
    db::Query& editaFamilia(int codigo)
    {
        auto& q = abreLista().Q_Familia();
        // A non-fatal check on purpose of form: GoogleTest's ASSERT macros return void and cannot
        // be used in a function that returns a reference.
        EXPECT_TRUE(q.locate("CODIGO_FAMILIA", db::Value(codigo)));
        q.edit();
        return q;
    }
    // Posts the row, returning the message shown ("" when none).
    std::string posta(db::Query& q)
    {
        // Earlier messages stay in the record, so only growth beyond this count shows that this
        // post said something. A refusal ends in SilentAbort, which is swallowed so that the
        // caller can inspect the row still in edit.
        const auto antes = dialogs->shown().size();
        try {
            q.post();
        } catch (const SilentAbort&) {
        }
        return dialogs->shown().size() > antes ? dialogs->shown().back().text.toStdString() : std::string{};
    }
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }

    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
    orbelan::testing::ConfigFile configuracao{orbelan::testing::noticeConfiguration()};
    orbelan::testing::HttpsTestServer servidor;
    std::unique_ptr<TF_Familia> lista;
};

// --- the list ---------------------------------------------------------------------

TEST_F(FamiliaFixture, ListaMostraCodigoENomePorLinha)
{
    auto& janela = abreLista();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Famílias"));
    QStringList titulos;
    // The query carries more columns than the user sees, so hidden ones are skipped and only the
    // visible headings are compared.
    for (int coluna = 0; coluna < janela.DBGrid1->model()->columnCount(); ++coluna)
        if (!janela.DBGrid1->isColumnHidden(coluna))
            titulos << janela.DBGrid1->model()->headerData(coluna, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Código"), QStringLiteral("Nome")}));
    EXPECT_EQ(janela.Q_Familia().recordCount(), 2);
    EXPECT_TRUE(janela.B_Print->isEnabled());
    // The current row is family 1, which Familias links to ICMS group 7, 'ISENTO'; family 2 has no
    // group and would give an empty name.
    EXPECT_EQ(janela.Q_Familia().fieldByName("DESCRICAO_GRUPO_ICMS").asString(), "ISENTO") << "the joined names";
}

TEST_F(FamiliaFixture, NovaFamiliaComCodigoEPadroes)
{
    auto& q = abreLista().Q_Familia();
    // Code and defaults are filled in by insert() itself, before anything is typed or posted.
    q.insert();
    EXPECT_EQ(q.fieldByName("CODIGO_FAMILIA").asInteger(), 100) << "from ZORPA_mat.sq_familia";
    const std::vector<std::pair<const char*, std::string>> padroes{
        {"CLASSIFICACAO_XYZ", "X"}, {"APLICACAO_DIRETA", "0"}, {"FORMA_COMPRA", "PC"}, {"LEAD_TIME", "0"},
        {"METODO_CONVERSAO_UNIDADE", "E"}, {"UTILIZA_PRODUTO", "0"}, {"OBRIGATORIO_CONTROLE_COTA", "0"},
        {"IMPRIME_INVENTARIO", "1"}, {"LOTE_VALIDADE_COMPRA", "0"}};
    for (const auto& [campo, esperado] : padroes)
        EXPECT_EQ(q.fieldByName(campo).asString(), esperado) << campo;
    // A new row calls for a notice from the outset, unlike an edit, where it depends on what
    // changed.
    EXPECT_EQ(lista->F_Familia_Detalhe()->aviso.EnviaWebHooks, "S");
}

// --- before post ------------------------------------------------------------------

struct Obrigatorio {
    // One post of family 1. `configuracao` is "0" or "1" and goes into the SQL as text; `preparo`
    // fills some of the fields first; an empty `mensagem` means the post succeeds, and an empty
    // `foco` skips the focus check.
    const char* nome;
    const char* configuracao;
    const char* preparo;
    std::string mensagem;
    const char* foco;
};

class CamposObrigatorios : public FamiliaFixture, public ::testing::WithParamInterface<Obrigatorio> {};

// The post runs its checks although no field was changed after edit(), so the row is judged as
// stored.
TEST_P(CamposObrigatorios, PrimeiroVazioNaOrdem)
{
    const auto& o = GetParam();
    banco.exec(std::string("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = ") + o.configuracao);
    if (*o.preparo)
        banco.exec(o.preparo);
    // The configuration and the prepared values have to be in the database before this opens the
    // list, because the list loads the row.
    auto& q = editaFamilia(1);
    lista->F_Familia_Detalhe()->show();
    // Each case starts from the first page, so the focus found after the post is the result of the
    // refusal and not of the page left open.
    lista->F_Familia_Detalhe()->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(posta(q), o.mensagem);
    if (*o.foco) {
        ASSERT_NE(lista->F_Familia_Detalhe()->focusWidget(), nullptr);
        EXPECT_EQ(lista->F_Familia_Detalhe()->focusWidget()->objectName().toStdString(), o.foco);
        EXPECT_EQ(dialogs->shown().back().kind, ui::MessageKind::Information);
    }
    // A refused post must leave the row in edit, so the user can fill the field named and save
    // again; an accepted one returns it to browse.
    EXPECT_EQ(q.state(), o.mensagem.empty() ? db::DatasetState::Browse : db::DatasetState::Edit);
    lista->F_Familia_Detalhe()->hide();
}

// Each case fills one more field than the one before, which shows the order of the checks: brand,
// then line, then volume species. ConfiguracaoDesligada has all three empty and still posts, since
// the setting switches the checks off.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CamposObrigatorios,
    ::testing::Values(
        Obrigatorio{"ConfiguracaoDesligada", "0", "", "", ""},
        Obrigatorio{"MarcaAntesDaLinha", "1", "", "Atenção! É Obrigatório informar a Marca. Por favor verifique!",
                    "DBEdit1"},
        Obrigatorio{"DepoisALinha", "1", "UPDATE zorpa_mat.familia SET codigo_marca = 1",
                    "Atenção! É Obrigatório informar a Linha Por favor verifique!", "edtLinha"},
        Obrigatorio{"PorUltimoAEspecie", "1", "UPDATE zorpa_mat.familia SET codigo_marca = 1, sequencial_linha = 5",
                    "Atenção! É Obrigatório informar a Espécie Volume. Por favor verifique!", "edtEspecieVolume"},
        Obrigatorio{"Completa", "1", Completa, "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// The notice depends on the name alone. Changing the warehouse from 1 to 2 gives "N", and a later
// change of name on the same row turns it to "S".
TEST_F(FamiliaFixture, SoORenomearPedeAviso)
{
    // Fills the required fields so that neither post can be refused for a missing one.
    banco.exec(Completa);
    auto& q = editaFamilia(1);
    auto& aviso = lista->F_Familia_Detalhe()->aviso;
    q.fieldByName("CODIGO_ALMOXARIFADO").setInteger(2);
    EXPECT_EQ(posta(q), "");
    EXPECT_EQ(aviso.EnviaWebHooks, "N") << "a warehouse change calls for no notice";
    // The first post took the row back to browse, so it has to be put in edit again before the
    // next change.
    q.edit();
    q.fieldByName("NOME").setString("BOVINOS E BUBALINOS");
    EXPECT_EQ(posta(q), "");
    EXPECT_EQ(aviso.EnviaWebHooks, "S");
}

// --- exit checks ------------------------------------------------------------------

struct Saida {
    // One exit check: the method to call, the code as typed, the message expected ("" for none)
    // and the state of the row afterwards.
    const char* nome;
    // A pointer to a member function lets a single test body run each of the exit checks, which
    // share this signature.
    void (DadosFamilia::*saida)(const std::string&);
    const char* codigo;
    std::string mensagem;
    // Columns of the row afterwards, "COLUNA=valor" joined by ';' ("" null).
    const char* depois;
};

class SaidasDosCodigos : public FamiliaFixture, public ::testing::WithParamInterface<Saida> {};

TEST_P(SaidasDosCodigos, DescricaoChaveEMensagem)
{
    const auto& s = GetParam();
    // The exit checks write descriptions and keys into the current row, so it must be in edit
    // before one is called.
    auto& q = editaFamilia(1);
    std::string mensagem;
    try {
        (lista->dados().*s.saida)(s.codigo);
    } catch (const SilentAbort&) {
        // Read only after an abort, because the record may hold nothing when the check passes, and
        // back() on an empty list is undefined.
        mensagem = dialogs->shown().back().text.toStdString();
    }
    EXPECT_EQ(mensagem, s.mensagem);
    const QStringList esperados = QString::fromUtf8(s.depois).split(QLatin1Char(';'));
    for (const QString& par : esperados) {
        // split() keeps empty parts, so "CODIGO_LINHA=" still gives two pieces, and the second, an
        // empty string, matches a null column.
        const auto partes = par.split(QLatin1Char('='));
        EXPECT_EQ(q.fieldByName(partes[0].toStdString()).asString(), partes[1].toStdString()) << par.toStdString();
    }
}

// The typed code and the stored key often differ: EFD type "04" stores key 3, and line "1" stores
// key 5. An unknown warehouse, EFD type or ICMS group gives a message and clears key and
// description, while an unknown line clears them silently. Warehouse 0 leaves the row as it was.
// Warehouse 2 is accepted although it belongs to company 2 and the session to company 1.
INSTANTIATE_TEST_SUITE_P(
    Tabela, SaidasDosCodigos,
    ::testing::Values(
        Saida{"AlmoxarifadoZeroPassa", &DadosFamilia::saidaAlmoxarifado, "0", "",
              "CODIGO_ALMOXARIFADO=1;NOME_ALMOXARIFADO=CAMARA FRIA"},
        Saida{"AlmoxarifadoDaEmpresa", &DadosFamilia::saidaAlmoxarifado, "1", "",
              "NOME_ALMOXARIFADO=CAMARA FRIA"},
        Saida{"AlmoxarifadoDeOutraEmpresa", &DadosFamilia::saidaAlmoxarifado, "2", "", "NOME_ALMOXARIFADO=FILIAL"},
        Saida{"AlmoxarifadoInexistente", &DadosFamilia::saidaAlmoxarifado, "9",
              "Almoxarifado não cadastrado ou inativo no Sistema!", "CODIGO_ALMOXARIFADO=;NOME_ALMOXARIFADO="},
        Saida{"TipoEfdEncontrado", &DadosFamilia::saidaTipoEfd, "04", "",
              "ID_TIPO_ITEM_EFD=3;DESCRICAO_TIPO_ITEM_EFD=PRODUTO ACABADO"},
        Saida{"TipoEfdInexistente", &DadosFamilia::saidaTipoEfd, "99", "Tipo EFD não localizado!",
              "ID_TIPO_ITEM_EFD=;DESCRICAO_TIPO_ITEM_EFD="},
        Saida{"TipoEfdApagadoLimpaAChave", &DadosFamilia::saidaTipoEfd, "", "",
              "ID_TIPO_ITEM_EFD=;DESCRICAO_TIPO_ITEM_EFD="},
        Saida{"GrupoIcmsInexistente", &DadosFamilia::saidaGrupoIcms, "77", "Grupo ICMS não localizado!",
              "SEQUENCIAL_GRUPO_ICMS=;DESCRICAO_GRUPO_ICMS="},
        Saida{"GrupoIcmsApagadoLimpaAChave", &DadosFamilia::saidaGrupoIcms, "", "",
              "SEQUENCIAL_GRUPO_ICMS=;DESCRICAO_GRUPO_ICMS="},
        Saida{"LinhaEncontrada", &DadosFamilia::saidaLinha, "1", "", "SEQUENCIAL_LINHA=5;DESCRICAO_LINHA=LINHA BOVINA"},
        Saida{"LinhaInexistenteSemChave", &DadosFamilia::saidaLinha, "9", "", "SEQUENCIAL_LINHA=;DESCRICAO_LINHA="},
        Saida{"LinhaApagada", &DadosFamilia::saidaLinha, "", "",
              "CODIGO_LINHA=;DESCRICAO_LINHA=;SEQUENCIAL_LINHA="},
        Saida{"Identificacao", &DadosFamilia::saidaIdentificacao, "1", "", "DESCRICAO_IDENTIFICACAO=RESFRIADO"},
        Saida{"MarcaInexistenteSoDescricao", &DadosFamilia::saidaMarca, "9", "", "DESCRICAO_MARCA="}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(FamiliaFixture, PesquisaDeAlmoxarifadoOfereceOsDeTodasAsEmpresas)
{
    const FamiliaSql::Pesquisa pesquisa = FamiliaSql::almoxarifado();
    db::Query q(database);
    q.sql().assign(pesquisa.sql);
    // The wildcard puts no limit on the name, so the result shows which warehouses the statement
    // itself lets through.
    q.paramByName("wordsearch").setText("%");
    // The statement brings its own parameters, and they have to be bound along with the search
    // word before the query is opened.
    for (const auto& [nome, valor] : pesquisa.parametros)
        q.paramByName(nome).setValue(valor);
    q.open();
    QStringList nomes;
    for (; !q.eof(); q.next())
        nomes << QString::fromStdString(q.fieldByName("Nome").asString());
    // Sorted here so that the test does not depend on the order in which the query returns the
    // rows.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{"CAMARA FRIA", "FILIAL"}));
}

// --- completing a family ----------------------------------------------------------

struct Completar {
    // One family offered for completion: SQL to prepare it, its code, and whether the editor is
    // expected to open.
    const char* nome;
    const char* preparo;
    int familia;
    bool abre;
};

class ValidarAbrirModoEdicao : public FamiliaFixture, public ::testing::WithParamInterface<Completar> {};

// The editor opens only for a family that exists and lacks a required field, and then in a
// restricted form that allows completing the data but not starting a new family.
TEST_P(ValidarAbrirModoEdicao, AbreSoQuemFaltaDado)
{
    const auto& c = GetParam();
    if (*c.preparo)
        banco.exec(c.preparo);
    TF_Familia familias;
    // Stays false when no editor opens, so comparing it with `abre` covers both outcomes: locked
    // if opened, untouched if not.
    bool travado = false;
    modais->then([&](QDialog& d) {
        auto& editor = dynamic_cast<TF_Familia_Detalhe&>(d);
        // The state is read inside the handler, because visibility and the current page have their
        // meaning only while the window is open.
        travado = !editor.B_Novo->isVisible() && editor.DBEdit12->isReadOnly() && editor.DBEdit2->isReadOnly() &&
                  !editor.PageControl1->isTabVisible(0) &&
                  editor.PageControl1->currentWidget() == editor.TabInformacoesIniciais;
    });
    familias.ValidarAbrirModoEdicao(c.familia);
    EXPECT_EQ(modais->shown().size(), c.abre ? 1 : 0);
    EXPECT_EQ(travado, c.abre);
    // The family that does not exist must also pass without a message, not just without a window.
    EXPECT_TRUE(dialogs->shown().empty());
}

// SoONome needs no preparation, as family 2 has only its name. Inexistente uses 99, a code with no
// row, and must not open an editor.
INSTANTIATE_TEST_SUITE_P(Tabela, ValidarAbrirModoEdicao,
                         ::testing::Values(Completar{"Completa", Completa, 1, false},
                                           Completar{"SemEspecie",
                                                     "UPDATE zorpa_mat.familia SET codigo_marca = 1, "
                                                     "sequencial_linha = 5",
                                                     1, true},
                                           Completar{"SoONome", "", 2, true},
                                           Completar{"Inexistente", "", 99, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Renaming a column the form reads makes its query fail. The error must end in a single message
// naming that column and must not escape from ValidarAbrirModoEdicao() as an exception.
TEST_F(FamiliaFixture, ErroAoAbrirChegaNaJanelaDeErro)
{
    banco.exec("ALTER TABLE zorpa_ven.linha RENAME COLUMN descricao TO nome_linha");
    TF_Familia familias;
    familias.ValidarAbrirModoEdicao(1);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_NE(dialogs->shown()[0].text.indexOf(QStringLiteral("descricao")), -1) << dialogs->shown()[0].text.toStdString();
}

// The product editor's road: the family lacking its species is completed
// in the editor and saved; the name did not change, so no notice goes out.
TEST_F(FamiliaFixture, CompletaESalvaSemAviso)
{
    integracao(R"({"status":"OK","message":"recebido"})");
    banco.exec("UPDATE zorpa_mat.familia SET codigo_marca = 1, sequencial_linha = 5 WHERE codigo_familia = 1");
    // A starting value other than "" makes the test fail if the handler never runs, where an empty
    // string would pass for a successful save.
    std::string erro = "<not run>";
    modais->then([&](QDialog& d) {
        auto& editor = dynamic_cast<TF_Familia_Detalhe&>(d);
        editor.MainTable->fieldByName("ESPECIE_VOLUME").setString("CX");
        // Caught here so that the exception does not travel out through the modal window, and its
        // text can be compared afterwards.
        try {
            editor.Grava();
            erro.clear();
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    completaFamilia(1);
    EXPECT_EQ(erro, "");
    EXPECT_EQ(valor("SELECT especie_volume FROM zorpa_mat.familia WHERE codigo_familia = 1"), "CX");
    // The integration is set up and would answer, so zero requests shows that the save itself
    // decided against a notice.
    EXPECT_EQ(servidor.received().size(), 0u);
}

// Leaving the product's family field opens the family editor on a family
// that lacks its volume species.
TEST_F(FamiliaFixture, CampoFamiliaDoProdutoAbreOEditorDaFamilia)
{
    banco.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;"
               "INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1)");
    TF_Produtos produtos;
    produtos.show();
    QApplication::processEvents();
    ASSERT_TRUE(produtos.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    QString familiaAberta;
    // Two windows are nested, so two handlers are queued in the order of opening. The first acts
    // in the product editor; its exit check opens the family editor, which the second handler
    // serves while the first is still running.
    modais->then([](QDialog& d) {
        auto* familia = d.findChild<QLineEdit*>(QStringLiteral("edtFamilia"));
        familia->setText(QStringLiteral("2"));
        // Fetches the check attached to the field and calls it directly, so the test does not
        // depend on the window system moving the focus.
        ui::takeExitCheck(*familia)();
    });
    modais->then([&](QDialog& d) {
        familiaAberta = QString::fromStdString(
            dynamic_cast<TF_Familia_Detalhe&>(d).MainTable->fieldByName("NOME").asString());
    });
    produtos.B_AlteraClick();
    EXPECT_EQ(familiaAberta, QStringLiteral("SUINOS"));
    // Shows that both handlers ran; had the family editor not opened, the second would still be in
    // the queue.
    EXPECT_EQ(modais->unused(), 0u);
}

// --- change notices -----------------------------------------------------------------

struct Aviso {
    // The unnamed namespace keeps this type local to its source file, so it can share its name
    // with the struct used by the copy tests without breaking the one-definition rule.
    const char* nome;
    const char* resposta;
    const char* operacao;   // of the editor: "I" new, "U" rename, "X" delete
    std::size_t pedidos;
    const char* documento;  // part of the body sent
    std::string erro;       // of the save, "" none
    const char* gravado;    // name of the family afterwards
};

class AvisoDeFamilia : public FamiliaFixture, public ::testing::WithParamInterface<Aviso> {};

// The request goes out as part of the save, so a refusal by the endpoint makes Grava() throw and
// leaves the old name in the table.
TEST_P(AvisoDeFamilia, DentroDaGravacao)
{
    const auto& a = GetParam();
    // Family 2 has only its name, so with the required fields switched on its save would be
    // refused before any notice was sent.
    banco.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 0");
    integracao(a.resposta);
    auto& janela = abreLista();
    // Rename and delete act on the current row, so the list is moved to family 2 first.
    ASSERT_TRUE(janela.Q_Familia().locate("CODIGO_FAMILIA", db::Value(2)));
    std::string erro;
    modais->then([&](QDialog& d) {
        auto& editor = dynamic_cast<TF_Familia_Detalhe&>(d);
        editor.MainTable->fieldByName("NOME").setString("SUINOS NOVA");
        // If the first save throws, the second is skipped. Otherwise the second save, with nothing
        // changed, must not send another request, which the count of 1 below confirms.
        try {
            editor.Grava();
            // Saved again unchanged: nothing more to tell.
            editor.Altera();
            editor.Grava();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        // Runs on both paths, so a row left in edit by a refused save does not stay pending when
        // the window goes.
        editor.Cancela();
    });
    const std::string operacao = a.operacao;
    if (operacao == "I")
        janela.B_NovoClick();
    else if (operacao == "U")
        janela.B_AlteraClick();
    else {
        // Deleting asks for confirmation, so the Yes is queued before the button's handler is
        // called.
        dialogs->answer(ui::ModalResult::Yes);
        janela.B_ExcluiClick();
    }
    EXPECT_EQ(erro, a.erro);
    const auto pedidos = servidor.received();
    ASSERT_EQ(pedidos.size(), a.pedidos);
    if (a.pedidos) {
        EXPECT_NE(pedidos[0].body.find(a.documento), std::string::npos) << pedidos[0].body;
    }
    // Family 1 is left out because no case touches it. string_agg gives null over no rows, and the
    // coalesce turns that into the "" expected after the delete.
    EXPECT_EQ(valor("SELECT coalesce(string_agg(nome, ',' ORDER BY codigo_familia), '') FROM zorpa_mat.familia WHERE "
                    "codigo_familia > 1"),
              a.gravado);
    EXPECT_EQ(janela.F_Familia_Detalhe()->aviso.Tipo_Operacao, "N") << "reset on close";
}

const char* const Ok = R"({"status":"OK","message":"recebido"})";

// NovaFamilia ends with 'SUINOS,SUINOS NOVA' because the new family gets code 100 and sorts after
// 2. EndpointRecusa expects an "update" request to have been sent and the name still to be
// 'SUINOS'. In its error text a carriage return, not a line feed, stands before the endpoint's
// message, and the comparison is exact.
INSTANTIATE_TEST_SUITE_P(
    Tabela, AvisoDeFamilia,
    ::testing::Values(Aviso{"NovaFamilia", Ok, "I", 1, R"("operacao":"insert")", "", "SUINOS,SUINOS NOVA"},
                      Aviso{"Renomeada", Ok, "U", 1, R"("descricao":"SUINOS NOVA")", "", "SUINOS NOVA"},
                      Aviso{"EndpointRecusa", R"({"status":"ERRO","message":"familia recusada"})", "U", 1,
                            R"("operacao":"update")", "Erro ao comunicar com o WebHooks \rfamilia recusada", "SUINOS"},
                      Aviso{"ExclusaoSemAviso", Ok, "X", 0, "", "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
