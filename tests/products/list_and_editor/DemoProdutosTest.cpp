// The demo's product road on the demo data, as the demo user: a product of
// each kind altered and saved through the editor passes every save check.
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "platform/report/Layout.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "technical_sheet/TF_RFichaTecnica.h"
#include "tests/support/TestDatabase.h"

#include "tests/support/ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace orbelan;

namespace {

// One parameter of the suite. GoogleTest puts nome into the test's name, so it must be unique in
// the table and hold only letters and digits.
struct Produto {
    const char* nome;
    int codigo;
};

// Shared by the parameterised test and by a plain TEST_F. That works only while the fixture itself
// never calls GetParam, which has no value outside a TEST_P.
class DemoProdutos : public ::testing::TestWithParam<Produto> {
protected:
    std::string valor(const std::string& sql)
    {
        return demo.server.firstValue(sql);
    }

    // Declared before the scripts, so the database is ready before them and goes away after them.
    orbelan::testing::DemoDatabase demo{{"database/demo/010_zorpa_frame.sql",
                                         "database/demo/290_zorpa_mat_integration.sql", "database/demo/400_products.sql",
                                         "database/demo/466_fuel_origin.sql"}};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
};

TEST_P(DemoProdutos, AlteracaoPeloEditorGrava)
{
    const Produto& p = GetParam();
    products::TF_Produtos lista;
    lista.show();
    QApplication::processEvents();
    ASSERT_TRUE(lista.Q_Produto().locate("CODIGO_PRODUTO", db::Value(p.codigo))) << p.codigo;
    // Read before the editor opens, because the expected text is built from the description as it
    // was before the change.
    const std::string descricao = lista.Q_Produto().fieldByName("DESCRICAO_PRODUTO").asString();
    // Queued before the click below: B_AlteraClick runs the editor modally and the script hands it
    // to this function.
    modais->then([](QDialog& editor) {
        editor.show();
        auto* campo = editor.findChild<QLineEdit*>(QStringLiteral("DBEdit8"));
        campo->setFocus();
        // Puts the caret after the stored text without selecting it, so the keys append instead of
        // replacing the description.
        campo->end(false);
        QTest::keyClicks(campo, QStringLiteral(" X"));
        editor.findChild<QAbstractButton*>(QStringLiteral("B_Grava"))->click();
    });
    lista.B_AlteraClick();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{}) << "the save refused nothing";
    // Description and last user in one string: a product described as ABC must read "ABC X
    // ORBUSER", which proves both the typed text and the user recorded by the save.
    EXPECT_EQ(valor("SELECT descricao || ' ' || usuario_alteracao FROM zorpa_ven.produto WHERE codigo_produto = " +
                    std::to_string(p.codigo)),
              descricao + " X ORBUSER");
    lista.hide();
}

INSTANTIATE_TEST_SUITE_P(Catalogo, DemoProdutos,
                         ::testing::Values(Produto{"CorteResfriado", 100001}, Produto{"MiudoCongelado", 100100},
                                           Produto{"Embutido", 100157}, Produto{"Insumo", 100177},
                                           Produto{"CombustivelMonofasico", 100180}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The photo pages' texts typed in the editor one after another, the focus
// left in the first, and saved by the save shortcut: saved with the product,
// read again by the list and printed by the product's technical sheet.
TEST_F(DemoProdutos, TextosDasPaginasDeFotosGravadosEImpressos)
{
    // Widget name and text to type. The order matters twice: the first memo is the one that keeps
    // the focus, and the query below joins the columns in this same order.
    const std::pair<const char*, const char*> digitados[] = {
        {"mmoCaracteristicaProduto", "Embutido cru e temperado."},
        {"mmoDescritivoEmbalagemPrimaria", "Bandeja com filme."},
        {"mmoObsAdicEmbalagemPrimaria", "Manter fechada."},
        {"mmoDescritivoEmbSecundaria", "Caixa de 20 kg."},
        {"mmoObsAdicEmbSecundaria", "Empilhar ate 8 caixas."}};
    products::TF_Produtos lista;
    lista.show();
    QApplication::processEvents();
    ASSERT_TRUE(lista.Q_Produto().locate("CODIGO_PRODUTO", db::Value(100157)));
    // Kept for the technical sheet, which is opened by this sequential number and not by the
    // product code.
    const double sequencial = lista.Q_Produto().fieldByName("SEQUENCIAL_PRODUTO").asFloat();
    modais->then([&](QDialog& editor) {
        editor.show();
        // A widget reports the focus only inside the active window, so the hasFocus check below
        // depends on this.
        QApplication::setActiveWindow(&editor);
        QPlainTextEdit* primeiro = nullptr;
        for (const auto& [nome, texto] : digitados) {
            auto* memo = editor.findChild<QPlainTextEdit*>(QString::fromUtf8(nome));
            ASSERT_NE(memo, nullptr) << nome;
            if (!primeiro) {
                primeiro = memo;
                memo->setFocus();
            }
            // The keys go straight to the given memo, so the other four are filled without taking
            // the focus from the first.
            QTest::keyClicks(memo, QString::fromUtf8(texto));
        }
        // The point of the case: the shortcut arrives while the first memo has not been left, so a
        // text stored only on leaving it would be missing from the row.
        ASSERT_TRUE(primeiro->hasFocus());
        QTest::keyClick(primeiro, Qt::Key_S, Qt::ControlModifier);
    });
    lista.B_AlteraClick();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{}) << "the save refused nothing";
    // concat_ws skips nulls, so a column left unsaved shortens the string and fails the
    // comparison.
    EXPECT_EQ(valor("SELECT concat_ws('|', caracteristica_produto, descritivo_embalagem_primaria, "
                    "obs_adic_embalagem_primaria, descritivo_emb_secundaria, obs_adic_emb_secundaria) "
                    "FROM zorpa_ven.produto WHERE codigo_produto = 100157"),
              "Embutido cru e temperado.|Bandeja com filme.|Manter fechada.|Caixa de 20 kg.|Empilhar ate 8 caixas.");

    // Reads the list from the server again, so the check below sees the stored text and not the
    // row the editor worked on. The cursor is then placed on the product anew.
    lista.AtualizaListaProdutos(false);
    ASSERT_TRUE(lista.Q_Produto().locate("CODIGO_PRODUTO", db::Value(100157)));
    EXPECT_EQ(lista.Q_Produto().fieldByName("OBS_ADIC_EMB_SECUNDARIA").asString(), "Empilhar ate 8 caixas.");
    lista.hide();

    technical_sheet::TF_RFichaTecnica ficha;
    ficha.relatorio.tipoRelatorio = QLatin1Char('F');
    ficha.relatorio.abreRelatorio(sequencial);
    const report::Document documento = report::layOut(ficha.relatorio.ppRelatorio());
    QStringList impressos;
    // Goes field by field and then page by page, so the texts come in the order of the fields
    // wherever they are printed. A field found on two pages would appear twice and fail.
    for (const char* campo : {"CARACTERISTICA_PRODUTO", "DESCRITIVO_EMBALAGEM_PRIMARIA", "DESCRITIVO_EMB_SECUNDARIA"})
        for (const auto& pagina : documento.pages)
            if (const auto* item = pagina.find(QString::fromUtf8(campo)))
                impressos << item->text;
    EXPECT_EQ(impressos, (QStringList{"Embutido cru e temperado.", "Bandeja com filme.", "Caixa de 20 kg."}));
}

} // namespace
