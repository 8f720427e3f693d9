// The demo's technical sheets as a clerk meets them: an item of a demo
// material is added to the demo sausage through the item editor.
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/TF_FichaTecnica.h"
#include "technical_sheet/TF_FichaTecnicaDetalhe.h"
#include "technical_sheet/TF_FichaTecnicaDetalheItem.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/support/ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace orbelan;

namespace {

// Adds an item to sheet 1 by typing into the real windows, then reads the stored row back. The
// list opens the sheet editor and that opens the item editor, each driven by a step queued before
// the click or call that opens it. Focus moves from field to field as it would for a clerk.
class DemoFicha : public ::testing::Test {
protected:
    // Declared first because its constructor makes the QApplication; it is also destroyed last,
    // after both scripts.
    orbelan::testing::DemoDatabase demo{{"database/demo/010_zorpa_frame.sql", "database/demo/060_entry_notes.sql",
                                         "database/demo/400_products.sql", "database/demo/410_technical_sheets.sql"}};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
};

TEST_F(DemoFicha, ItemDeMaterialDeDemonstracaoAceito)
{
    technical_sheet::TF_FichaTecnica lista;
    lista.show();
    ASSERT_TRUE(lista.MainTable.locate("ID_FICHA_TECNICA", 1));
    modais->then([this](QDialog& janela) {
        auto& editor = static_cast<technical_sheet::TF_FichaTecnicaDetalhe&>(janela);
        modais->then([](QDialog& janela) {
            auto& item = static_cast<technical_sheet::TF_FichaTecnicaDetalheItem&>(janela);
            // Qt gives a widget the keyboard focus only in the active window, so this precedes the
            // setFocus calls.
            QApplication::setActiveWindow(&item);
            QLineEdit* material = item.edtCodigoMaterial->edit();
            material->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(material, QStringLiteral("9001"));
            // Moving on takes the focus from the material field, which ends the entry there.
            item.edtQuantidade->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(item.edtQuantidade, QStringLiteral("2"));
            item.edtConsumoReal->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(item.edtConsumoReal, QStringLiteral("2"));
            item.B_Grava->click();
        });
        editor.b_AdicionaItemClick();
        editor.B_Sair->click();
    });
    lista.B_Altera->click();
    // Zero left over proves both editors really opened; a step that never ran would still be
    // counted.
    EXPECT_EQ(modais->unused(), 0u);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{});
    // The unit was never typed, so UN was filled in along the way from the chosen material to the
    // stored item.
    EXPECT_EQ(demo.server.firstValue("SELECT codigo_unidade_medida FROM zorpa_pcp.ficha_tecnica_item "
                               "WHERE id_ficha_tecnica = 1 AND codigo_material = 9001"),
              "UN");
}

} // namespace
