// Pictures of the product list and editor over the demo products, written
// when ORBELAN_SCREENSHOT_DIR names a folder (scripts/screenshot.sh runs it
// under Xvfb); skipped otherwise.
#include "frame/GlobalRoutines.h"
#include "framework/Listing.h"
#include "framework/ListingPreview.h"
#include "platform/db/Database.h"
#include "platform/report/Devices.h"
#include "platform/report/PreviewWidget.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "tests/support/ScreenshotSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

using namespace orbelan;

namespace {

// The product list over the demo files, with every right on products.
class CapturaTelas : public orbelan::testing::ScreenshotTest {
protected:
    products::TF_Produtos& abreLista(std::initializer_list<const char*> demos)
    {
        database = &openDemo(demos);
        server().exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1)");
        modais = std::make_unique<ui::ModalScript>();
        lista = std::make_unique<products::TF_Produtos>();
        lista->show();
        QApplication::processEvents();
        return *lista;
    }
    // The editor opened on the list's current product and shown to `mostra`.
    void noEditor(const std::function<void(QDialog&)>& mostra)
    {
        (*modais)->then([&](QDialog& editor) {
            editor.show();
            mostra(editor);
            editor.hide();
        });
        lista->B_AlteraClick();
    }
    void noEditor(int codigo, const std::function<void(QDialog&)>& mostra)
    {
        ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(codigo)));
        noEditor(mostra);
    }

    db::Database* database = nullptr;
    std::unique_ptr<ui::ModalScript> modais;
    std::unique_ptr<products::TF_Produtos> lista;
};

TEST_F(CapturaTelas, ListaEEditor)
{
    auto& janela = abreLista({"database/demo/010_zorpa_frame.sql", "database/demo/400_products.sql"});
    orbelan::testing::saveScreenshot(janela, QStringLiteral("produtos-lista.png"));

    // A page of the list's landscape listing with the company's logo.
    QImage logotipo(240, 96, QImage::Format_RGB32);
    logotipo.fill(QColor(20, 60, 120));
    QPainter pintor(&logotipo);
    pintor.setPen(Qt::white);
    pintor.setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    pintor.drawText(logotipo.rect(), Qt::AlignCenter, QStringLiteral("ZORPA"));
    pintor.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logotipo.save(&buffer, "PNG");
    server().exec("UPDATE zorpa_fis.empresa SET logotipo = decode('" + png.toHex().toStdString() +
                  "', 'hex') WHERE codigo_empresa = 1");
    framework::setListingLogoSource(frame::RetornaLogotipoEmpresa); // as the library's load does
    db::Query empresa(*database);
    empresa.sql().setText("BEGIN ZORPA.PKG_ZORPA.SET_EMPRESA(1); END;");
    empresa.execute();
    (*modais)->then([](QDialog& previa) {
        const report::Document& listagem = static_cast<framework::ListingPreview&>(previa).viewer->document();
        const QString caminho = QDir(qEnvironmentVariable("ORBELAN_SCREENSHOT_DIR")).filePath("produtos-listagem.png");
        ASSERT_TRUE(report::renderPage(listagem, 0, 96).save(caminho)) << caminho.toStdString();
    });
    janela.B_Print->click();

    // The editor at its opening size, each of its pages.
    noEditor([](QDialog& editor) {
        auto* paginas = editor.findChild<QTabWidget*>(QStringLiteral("PageControl2"));
        for (int pagina = 0; pagina < paginas->count(); ++pagina) {
            paginas->setCurrentIndex(pagina);
            orbelan::testing::saveScreenshot(editor, QStringLiteral("produtos-editor-%1.png").arg(pagina + 1));
        }
    });
}

// A page of a page control made current, with the pages around it.
void mostraPagina(QWidget& editor, const char* nome)
{
    QWidget* pagina = editor.findChild<QWidget*>(QString::fromUtf8(nome));
    for (QWidget* w = pagina; w && w != &editor; w = w->parentWidget())
        if (auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            paginas->setCurrentWidget(w);
    QApplication::processEvents();
    // The page control holding the page at the top of its scrolling page.
    QWidget* paginas = pagina->parentWidget()->parentWidget();
    for (QWidget* w = paginas->parentWidget(); w && w != &editor; w = w->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
            rolagem->verticalScrollBar()->setValue(paginas->mapTo(rolagem->widget(), QPoint(0, 0)).y());
            break;
        }
}

// The child lists of the first demo cut and the sausage, each page with its
// rows, and the row editor each list opens.
TEST_F(CapturaTelas, ListasFilhasEEditoresDeLinha)
{
    abreLista({"database/demo/010_zorpa_frame.sql", "database/demo/400_products.sql",
               "database/demo/410_technical_sheets.sql", "database/demo/415_product_child_rows.sql",
               "database/demo/452_families.sql", "database/demo/464_product_lookups.sql",
               "database/demo/480_product_lookup_keys.sql", "database/demo/471_product_options.sql"});
    const struct {
        const char* pagina;
        const char* botoes; // the panel whose first button opens the row editor, or ""
    } paginas[] = {{"tabInsumos", ""},
                   {"tabEstoque", "pnlBotaoEstoque"},
                   {"tabConversaoUnidade", "pnlBotaoConversaoUnidade"},
                   {"tabCompra", "pnlBotaoCompra"},
                   {"TabIdiomas", "pnlBotaoIdiomas"},
                   {"tabPadraoMicrobiologico", ""},
                   {"tabCaracteristicasQualidade", ""},
                   {"tabTabelaNutricional", "pnlBotaoTabelaNutricional"},
                   {"tabCaracteristicasProduto", ""},
                   {"tabFichaEmbalagemPrimaria", ""},
                   {"tabRegistroRotulo", "pnlBotaoRotulo"},
                   {"tabCertificado", "pnlBotaoCertificadoGuiaTransito"},
                   {"tabEtiquetas", ""},
                   {"tabEstocagem", ""},
                   {"tabRend", ""},
                   {"tabEFD", ""},
                   {"tabPeso", ""},
                   {"tabMovimentacao", ""},
                   {"tabExpedicao", ""}};
    for (int codigo : {100001, 100005}) {
        noEditor(codigo, [&](QDialog& editor) {
            for (const auto& p : paginas) {
                mostraPagina(editor, p.pagina);
                orbelan::testing::saveScreenshot(
                    editor, QStringLiteral("produtos-%1-%2.png").arg(codigo).arg(QString::fromUtf8(p.pagina)));
                if (codigo != 100001 || !*p.botoes)
                    continue;
                (*modais)->then([&p](QDialog& linha) {
                    linha.show();
                    orbelan::testing::saveScreenshot(linha,
                                                     QStringLiteral("produtos-linha-%1.png").arg(QString::fromUtf8(p.pagina)));
                });
                editor.findChild<QWidget*>(QString::fromUtf8(p.botoes))->findChildren<QToolButton*>().at(0)->click();
            }
            mostraPagina(editor, "tabHistoricoAlteracao");
            editor.findChild<ui::DateEdit*>(QStringLiteral("dedtDataInicial"))->setDate(QDate(2000, 1, 1));
            editor.findChild<QToolButton*>(QStringLiteral("b_executa"))->click();
            orbelan::testing::saveScreenshot(editor, QStringLiteral("produtos-%1-historico.png").arg(codigo));
        });
    }
}

// The sausage's composition page and the row editor of its first component;
// the picanha's similar products and similar pallets.
TEST_F(CapturaTelas, ComposicaoESimilares)
{
    abreLista({"database/demo/010_zorpa_frame.sql", "database/demo/400_products.sql",
               "database/demo/476_composition_similar.sql"});
    noEditor(100157, [&](QDialog& editor) {
        mostraPagina(editor, "tabComposicao");
        orbelan::testing::saveScreenshot(editor, QStringLiteral("produtos-100157-tabComposicao.png"));
        (*modais)->then([](QDialog& linha) {
            linha.show();
            orbelan::testing::saveScreenshot(linha, QStringLiteral("produtos-linha-tabComposicao.png"));
        });
        editor.findChild<QToolButton*>(QStringLiteral("b_modifica_composicao"))->click();
    });
    noEditor(100049, [](QDialog& editor) {
        mostraPagina(editor, "tabSimilares");
        orbelan::testing::saveScreenshot(editor, QStringLiteral("produtos-100049-tabSimilares.png"));
    });
}

// The fuel page of the demo diesel: single-phase taxation in force, its
// origin rows and their sum.
TEST_F(CapturaTelas, PaginaCombustivel)
{
    abreLista({"database/demo/010_zorpa_frame.sql", "database/demo/400_products.sql",
               "database/demo/466_fuel_origin.sql"});
    noEditor(100180, [](QDialog& editor) {
        mostraPagina(editor, "tabCombustivel");
        orbelan::testing::saveScreenshot(editor, QStringLiteral("produtos-100180-tabCombustivel.png"));
    });
}

} // namespace
