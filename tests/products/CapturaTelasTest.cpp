// Pictures of the product list and editor over the demo products, written
// when ORBELAN_SCREENSHOT_DIR names a folder (scripts/screenshot.sh runs it
// under Xvfb); skipped otherwise.
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/TF_Produtos.h"
#include "products/TF_ProdutosDetalhe.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTabWidget>

using namespace orbelan;

namespace {

// Paths are relative to ORBELAN_SOURCE_DIR, so the scripts are found from whatever folder the test
// is run in.
std::string arquivo(const char* caminho)
{
    QFile f(QStringLiteral(ORBELAN_SOURCE_DIR "/") + QString::fromUtf8(caminho));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

// Pending events run first, so that layout and painting are done before the grab. A failed
// ASSERT_TRUE returns from this function alone: the test is marked as failed, but the caller goes
// on to the next picture.
void salva(QWidget& janela, const QString& nome)
{
    QApplication::processEvents();
    const QString caminho = QDir(qEnvironmentVariable("ORBELAN_SCREENSHOT_DIR")).filePath(nome);
    ASSERT_TRUE(janela.grab().save(caminho)) << caminho.toStdString();
}

TEST(CapturaTelas, ListaEEditor)
{
    // Comes before the application and the database are created, so a skipped run needs neither a
    // display nor a server.
    if (qEnvironmentVariableIsEmpty("ORBELAN_SCREENSHOT_DIR"))
        GTEST_SKIP() << "ORBELAN_SCREENSHOT_DIR not set";
    // QApplication keeps references to argc and argv, so these locals are declared before it and
    // outlive it.
    int argc = 1;
    char nome[] = "capture";
    char* argv[] = {nome, nullptr};
    QApplication aplicacao(argc, argv);
    orbelan::testing::TestDatabase banco;
    banco.exec(arquivo("database/demo/010_zorpa_frame.sql"));
    banco.exec(arquivo("database/demo/400_products.sql"));
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1)");
    // The test owns this connection. The block below ends the list, the script and the database
    // object before PQfinish frees the connection they work on.
    PGconn* conexao = banco.connect();
    {
        db::Database database{"Data_Base"};
        database.attach(conexao);
        ui::ModalScript modais;
        products::TF_Produtos lista;
        lista.show();
        QApplication::processEvents();
        salva(lista, QStringLiteral("produtos-lista.png"));
        // The editor at its opening size, each of its pages.
        modais->then([](QDialog& editor) {
            // The action shows the editor itself, so that each page is laid out in a visible
            // window when it is grabbed, and hides it again before returning.
            editor.show();
            auto* paginas = editor.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
            for (int pagina = 0; pagina < paginas->count(); ++pagina) {
                paginas->setCurrentIndex(pagina);
                salva(editor, QStringLiteral("produtos-editor-%1.png").arg(pagina + 1));
            }
            editor.hide();
        });
        lista.B_AlteraClick();
        lista.hide();
    }
    PQfinish(conexao);
}

} // namespace
