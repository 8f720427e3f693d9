// Pictures of the technical-sheet list, sheet editor and item editor over
// the demo sheets, written when ORBELAN_SCREENSHOT_DIR names a folder
// (scripts/screenshot.sh runs it under Xvfb); skipped otherwise.
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "platform/ui/TreeList.h"
#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/TF_FichaTecnica.h"
#include "technical_sheet/TF_FichaTecnicaDetalhe.h"
#include "technical_sheet/TF_RFichaTecnica.h"
#include "platform/db/Query.h"
#include "platform/report/Devices.h"
#include "platform/report/Layout.h"
#include "tests/support/ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QToolButton>

using namespace orbelan;

namespace {

// Walks once through the sheet windows and then the sheet's two reports, saving a picture at each
// stop. The fixture skips the body when no picture folder is set and otherwise supplies the demo
// database. Clicks open the modal editors, so what happens inside them is queued beforehand as
// scripts, the item editor's within the sheet editor's. The reports are drawn from their laid-out
// documents, page by page, without a preview window.
class CapturaTelasFicha : public orbelan::testing::ScreenshotTest {};

TEST_F(CapturaTelasFicha, ListaEditorEItem)
{
    db::Database& database = openDemo({"database/demo/010_zorpa_frame.sql", "database/demo/400_products.sql",
                                       "database/demo/410_technical_sheets.sql"});
    ui::ModalScript modais;
    // A local of the test body, so it is gone before the fixture's destructor closes the database.
    technical_sheet::TF_FichaTecnica lista;
    lista.show();
    QApplication::processEvents();
    orbelan::testing::saveScreenshot(lista, QStringLiteral("fichas-lista.png"));
    // Queued before the click on B_Altera, which opens the editor this step receives; it captures
    // modais to queue the item editor's step from inside.
    modais->then([&modais](QDialog& janela) {
        auto& editor = static_cast<technical_sheet::TF_FichaTecnicaDetalhe&>(janela);
        editor.show();
        editor.TreeList1->expandAll();
        orbelan::testing::saveScreenshot(editor, QStringLiteral("fichas-editor.png"));
        editor.PageControl1->setCurrentIndex(1);
        orbelan::testing::saveScreenshot(editor, QStringLiteral("fichas-editor-processos.png"));
        editor.PageControl1->setCurrentIndex(0);
        // The row must be current before b_ModificaItemClick, which takes no argument. The loop
        // has no break, so the last row with this text wins.
        for (QTreeWidgetItem* no : editor.arvore().emOrdem())
            if (no->text(0) == QLatin1String("TRIPA NATURAL SUINA"))
                editor.TreeList1->setCurrentItem(no);
        modais->then([](QDialog& item) {
            item.show();
            orbelan::testing::saveScreenshot(item, QStringLiteral("fichas-item.png"));
        });
        editor.b_ModificaItemClick();
        editor.hide();
    });
    lista.B_Altera->click();
    lista.hide();

    technical_sheet::TF_RFichaTecnica relatorio;
    relatorio.show();
    orbelan::testing::saveScreenshot(relatorio, QStringLiteral("fichas-relatorio-janela.png"));
    relatorio.hide();
    db::Query produto(database);
    produto.sql().setText("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 100005");
    produto.open();
    for (auto [layout, nome] : {std::pair{technical_sheet::ltPD, "fichas-relatorio-pd"},
                                std::pair{technical_sheet::ltFiscal, "fichas-relatorio-fiscal"}}) {
        // The layout's letter is set before the report is opened, and the opening call and the
        // report laid out below must belong to the same layout.
        relatorio.relatorio.tipoRelatorio = technical_sheet::letraLayout(layout);
        if (layout == technical_sheet::ltFiscal)
            relatorio.relatorio.abreFiscal(produto.field(0).asFloat());
        else
            relatorio.relatorio.abreRelatorio(produto.field(0).asFloat());
        const report::Document documento = report::layOut(
            layout == technical_sheet::ltFiscal ? relatorio.relatorio.ppReportFiscal() : relatorio.relatorio.ppRelatorio());
        for (int pagina = 0; pagina < documento.pageCount(); ++pagina) {
            // Pages count from 0 but file names from 1, so page 0 of the first layout becomes
            // fichas-relatorio-pd-1.png.
            const QString arquivo = QDir(qEnvironmentVariable("ORBELAN_SCREENSHOT_DIR"))
                                        .filePath(QStringLiteral("%1-%2.png").arg(QString::fromLatin1(nome)).arg(pagina + 1));
            // A failure here ends the test, whereas one inside saveScreenshot only leaves that
            // helper and the remaining pictures are still tried.
            ASSERT_TRUE(report::renderPage(documento, pagina, 110).save(arquivo));
        }
    }
}

} // namespace
