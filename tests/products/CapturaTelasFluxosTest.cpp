// Pictures of the reasons window, the copy window, the family list and the
// family editor over the demo data, written when ORBELAN_SCREENSHOT_DIR names
// a folder (scripts/screenshot.sh runs it under Xvfb); skipped otherwise.
#include "framework/NumEdit.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/blocking/BloqueioProduto.h"
#include "products/blocking/TF_Motivo_Bloqueio.h"
#include "products/copy/TF_ProdutosCopiar.h"
#include "products/families/TF_Familia.h"
#include "products/families/TF_Familia_Detalhe.h"
#include "tests/support/ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>

using namespace orbelan;

namespace {

// ScreenshotTest supplies openDemo and the skip that the heading describes, so the fixture adds
// nothing of its own.
class CapturaTelasFluxos : public orbelan::testing::ScreenshotTest {};

TEST_F(CapturaTelasFluxos, MotivoCopiaEFamilias)
{
    openDemo({"database/demo/010_zorpa_frame.sql", "database/demo/400_products.sql",
              "database/demo/450_product_blocking.sql", "database/demo/452_families.sql"});
    // Declared before the windows and so destroyed after them: both scripts stay in place for as
    // long as a window exists.
    ui::DialogScript dialogs;
    ui::ModalScript modais;

    products::TF_Motivo_Bloqueio motivo;
    motivo.tipoMotivo = products::tipoMotivo(products::OperacaoBloqueio::Bloqueio);
    motivo.show();
    motivo.edtMotivo->setValue(1);
    // Called directly with the code just set in the field, so the picture does not depend on a
    // focus change or a key press.
    motivo.LocalizaMotivo(1);
    orbelan::testing::saveScreenshot(motivo, QStringLiteral("produtos-motivo-bloqueio.png"));
    motivo.hide();

    products::TF_ProdutosCopiar copia(nullptr, QStringLiteral("Produtos"));
    copia.show();
    copia.edt_CodigoOrigem->setValue(100001);
    // Runs the field's exit handler by hand, because setting a value does not move the focus out
    // of the field.
    copia.edt_CodigoOrigemExit();
    orbelan::testing::saveScreenshot(copia, QStringLiteral("produtos-copiar.png"));
    copia.hide();

    products::TF_Familia familias;
    familias.show();
    QApplication::processEvents();
    orbelan::testing::saveScreenshot(familias, QStringLiteral("familias-lista.png"));
    // Queued before the click below, which opens the editor and runs this action inside it.
    modais->then([](QDialog& editor) {
        auto* paginas = editor.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (int pagina = 0; pagina < paginas->count(); ++pagina) {
            paginas->setCurrentIndex(pagina);
            // Tab pages count from 0 and the files from 1: page 0 gives familias-editor-1.png.
            orbelan::testing::saveScreenshot(editor, QStringLiteral("familias-editor-%1.png").arg(pagina + 1));
        }
    });
    familias.B_AlteraClick();
    familias.hide();

    // The completion of INSUMOS, which lacks its volume species.
    products::TF_Familia completar;
    // Must be queued before the call below, whose window it captures.
    modais->then([](QDialog& editor) { orbelan::testing::saveScreenshot(editor, QStringLiteral("familias-completar.png")); });
    completar.ValidarAbrirModoEdicao(8);
}

} // namespace
