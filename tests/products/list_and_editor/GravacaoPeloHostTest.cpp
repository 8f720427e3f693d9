// One product change saved end to end the way orbelan-host runs the library:
// liborbelan.so loaded with dlopen, DBSync on a connection with the session
// rows, the non-modal list, the editor driven through its controls, and the
// change notice sent to a local HTTPS endpoint.
#include "host/HostOptions.h"
#include "host/LibraryHandle.h"
#include "host/SessionRows.h"
#include "tests/products/ProdutoFixture.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <libpq-fe.h>

#include <string>

using namespace orbelan;

namespace {

// Finds a window by object name among the application's top-level widgets. A window that is built
// but hidden does not count, so null also serves as proof that the editor has closed.
QWidget* janelaVisivel(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            return w;
    return nullptr;
}

// Holds the database, the connection and the HTTPS endpoint that the loaded library works with.
// The test reaches the windows through Qt alone, by their object names.
class GravacaoPeloHost : public ::testing::Test {
protected:
    GravacaoPeloHost()
    {
        // Static because QApplication keeps references to argc and argv for as long as it lives,
        // which is longer than this constructor. The application is created once and stays for
        // later tests.
        static int argc = 1;
        static char nome[] = "test_products_host";
        static char* argv[] = {nome, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        banco.exec(products::testing::Cadastro);
        // Turns the product registration on, gives the user a permission row and registers the
        // endpoint. The URL comes from servidor, which as a member is already built when this body
        // runs.
        banco.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;"
                   "INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0);"
                   "INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
                   "'OrbelanWebhooks', '" + servidor.url() + "/', 'integrador', 'segredo');"
                   "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')");
        // Set before any save, so the notice finds an accepting answer waiting.
        servidor.setReply({200, R"({"status":"OK","message":"recebido"})"});
        conexao = banco.connect();
    }
    ~GravacaoPeloHost() override
    {
        // Runs before the members are destroyed, so the connection is closed while the test
        // database still exists.
        PQfinish(conexao);
    }
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }

    orbelan::testing::ConfigFile configuracao{orbelan::testing::noticeConfiguration()};
    orbelan::testing::HttpsTestServer servidor;
    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
};

TEST_F(GravacaoPeloHost, AlteracaoNoEditorGravaEAvisa)
{
    // The company and the session rows are written on the connection first; DBSync then receives
    // that same connection.
    host::setCurrentCompany(conexao, 1);
    host::writeSessionRows(conexao, host::sessionParameters(conexao, host::HostOptions{}));
    const host::LibraryHandle biblioteca(ORBELAN_LIBRARY);
    ORBELAN_ENTRY_POINT(biblioteca, DBSync)(nullptr, conexao, nullptr);
    // With false the call returns while the list stays open, so the test can go on to use it.
    ORBELAN_ENTRY_POINT(biblioteca, Ex_F_Produtos)(nullptr, false);

    QWidget* lista = janelaVisivel(QStringLiteral("F_Produtos"));
    ASSERT_NE(lista, nullptr) << "the list is shown without waiting";
    auto* altera = lista->findChild<QAbstractButton*>(QStringLiteral("B_Altera"));
    ASSERT_NE(altera, nullptr);

    // The editor runs modally: driven from the event loop it runs.
    QString editorAberto;
    QString inesperado;
    // Armed before the click because the click does not return until the editor closes. The timer
    // fires inside the editor's own event loop; if no modal window is there, editorAberto stays
    // empty and the check below fails.
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        if (!editor)
            return;
        editorAberto = editor->objectName();
        auto* descricao = editor->findChild<QLineEdit*>(QStringLiteral("DBEdit8"));
        auto* grava = editor->findChild<QAbstractButton*>(QStringLiteral("B_Grava"));
        if (!descricao || !grava) {
            // Closing the editor lets the click return, so a missing control gives a failed check
            // and not a test that hangs.
            editor->close();
            return;
        }
        // Any window the save raises (an error, a question) ends the test's wait.
        QTimer::singleShot(0, [&] {
            if (QWidget* outro = QApplication::activeModalWidget()) {
                inesperado = outro->objectName() + ": " + outro->windowTitle();
                outro->close();
            }
        });
        descricao->setFocus();
        descricao->setText(QStringLiteral("PICANHA NOVA"));
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand.
        emit descricao->textEdited(descricao->text());
        grava->click();
    });
    altera->click();

    EXPECT_EQ(editorAberto, QStringLiteral("F_ProdutosDetalhe"));
    EXPECT_TRUE(inesperado.isEmpty()) << inesperado.toStdString();
    EXPECT_EQ(janelaVisivel(QStringLiteral("F_ProdutosDetalhe")), nullptr) << "the editor closed after saving";
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto WHERE codigo_produto = 10"), "PICANHA NOVA");
    const auto avisos = servidor.received();
    // One save must send exactly one notice. The assertion also guards the access to the first
    // element below.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].method, "POST");
    EXPECT_NE(avisos[0].body.find("PICANHA NOVA"), std::string::npos) << avisos[0].body;

    // The list is closed and its pending events are handled before LibExit is called.
    lista->close();
    QApplication::processEvents();
    ORBELAN_ENTRY_POINT(biblioteca, LibExit)();
}

} // namespace
