/*
 * Turns a product and a set of ticked layouts into technical sheets that are previewed, printed or
 * written to PDF. edtProdutoExit resolves the typed or searched code to the key
 * vSequencialProduto, while setSequencialProduto and gerarPDF set that key directly. Both output
 * paths go through prepara, which loads the one shared relatorio for a layout and returns its
 * report by reference, so a report has to be output before the next one is prepared.
 */
#include "technical_sheet/TF_RFichaTecnica.h"

#include "framework/NumEdit.h"
#include "framework/Preview.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/report/Devices.h"
#include "platform/report/Layout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/ServicosArquivo.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QToolButton>

namespace orbelan::technical_sheet {

namespace {

// Form height with the product panel shown; habilitaPesquisaProduto subtracts the panel's height
// when it hides it.
constexpr int kAltura = 266;

} // namespace

TF_RFichaTecnica::TF_RFichaTecnica(QWidget* parent)
    : TF_Print_Form5(parent), relatorio(db::Database::named("Data_Base"))
{
    setObjectName(QStringLiteral("F_RFichaTecnica"));
    setWindowTitle(QStringLiteral("Ficha Técnica"));
    pnlProduto = new QWidget(this);
    pnlProduto->setObjectName(QStringLiteral("pnlProduto"));
    auto* linha = new QHBoxLayout(pnlProduto);
    linha->addWidget(new QLabel(QStringLiteral("Produto"), pnlProduto));
    edtProduto = new framework::TNumEdit(pnlProduto);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setDecimals(0);
    edtProduto->setFixedWidth(110);
    // Lets eventFilter see F3 before the field handles the key.
    edtProduto->installEventFilter(this);
    btnPesquisaProduto = new QToolButton(pnlProduto);
    btnPesquisaProduto->setObjectName(QStringLiteral("btnPesquisaProduto"));
    btnPesquisaProduto->setText(QStringLiteral("..."));
    // A click on the button does not take the focus out of the product field.
    btnPesquisaProduto->setFocusPolicy(Qt::NoFocus);
    lblDescricaoProduto = new QLabel(pnlProduto);
    lblDescricaoProduto->setObjectName(QStringLiteral("lblDescricaoProduto"));
    QFont negrito = lblDescricaoProduto->font();
    negrito.setBold(true);
    lblDescricaoProduto->setFont(negrito);
    linha->addWidget(edtProduto);
    linha->addWidget(btnPesquisaProduto);
    linha->addWidget(lblDescricaoProduto, 1);
    body()->addWidget(pnlProduto);

    pnlTipoRelatorio = new QWidget(this);
    pnlTipoRelatorio->setObjectName(QStringLiteral("pnlTipoRelatorio"));
    auto* coluna = new QVBoxLayout(pnlTipoRelatorio);
    const auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, pnlTipoRelatorio);
        c->setObjectName(QString::fromLatin1(nome));
        coluna->addWidget(c);
        return c;
    };
    ckbLayoutComercial = caixa("ckbLayoutComercial", QStringLiteral("Layout Comercial"));
    ckbLayoutComercial->setChecked(true);
    ckbLayoutExportacao = caixa("ckbLayoutExportacao", QStringLiteral("Layout Exportação"));
    ckbLayoutFabrica = caixa("ckbLayoutFabrica", QStringLiteral("Layout Fábrica"));
    // Qt reads a single ampersand as a shortcut mark, so the doubled one is needed to show "P&D".
    ckbLayoutPD = caixa("ckbLayoutPD", QStringLiteral("Layout P&&D"));
    ckbLayoutFiscal = caixa("ckbLayoutFiscal", QStringLiteral("Layout Fiscal"));
    body()->addWidget(pnlTipoRelatorio);
    body()->addStretch();

    ui::setExitCheck(*edtProduto, [this] { edtProdutoExit(); });
    ui::guardedConnect(btnPesquisaProduto, &QToolButton::clicked, this, [this] {
        edtProduto->setFocus();
        // A null result leaves the code, the key and the description as they were.
        const db::Value v = pesquisa(sql::pesquisaProduto());
        if (v.isNull())
            return;
        edtProduto->setValue(v.toFloat());
        // Setting the value in code does not leave the field, so the lookup is run here to refresh
        // the key and the description.
        edtProdutoExit();
    });
    resize(520, kAltura);
    // Has to come after the widgets are built, because it clears the field and the label and
    // resizes the form.
    habilitaPesquisaProduto(true);
}

// F3 in the product field acts as a click on the search button, unless that button is disabled.
// Returning true consumes the key; other events go on to the base form.
bool TF_RFichaTecnica::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == edtProduto && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3 && btnPesquisaProduto->isEnabled()) {
        btnPesquisaProduto->click();
        return true;
    }
    return TF_Print_Form5::eventFilter(objeto, evento);
}

void TF_RFichaTecnica::setSequencialProduto(double pSequencialProduto)
{
    vSequencialProduto = pSequencialProduto;
}

// Showing the panel resets the product, so a key set beforehand is lost; hiding it keeps the key.
// With a panel hint of 40 the hidden form is 266 - 40 = 226 high.
void TF_RFichaTecnica::habilitaPesquisaProduto(bool ativar)
{
    pnlProduto->setVisible(ativar);
    if (ativar) {
        edtProduto->setValue(0);
        vSequencialProduto = 0;
        lblDescricaoProduto->clear();
        resize(width(), kAltura);
    } else {
        resize(width(), kAltura - pnlProduto->sizeHint().height());
    }
}

void TF_RFichaTecnica::edtProdutoExit()
{
    const double codigo = edtProduto->Value();
    // Cleared before the lookup, so an unknown code cannot leave the previous product's key in
    // place for the next report.
    vSequencialProduto = 0;
    lblDescricaoProduto->clear();
    // Zero means no product: the field may be left without a message, and executa refuses to run
    // later.
    if (codigo == 0)
        return;
    db::Query q(db::Database::named("Data_Base"));
    abre(q, sql::leProdutoPorCodigo(), {{"CODIGO_PRODUTO", codigo}});
    if (q.eof()) {
        ui::showMessage(QStringLiteral("ATENÇÃO! Produto não localizado."), ui::MessageKind::Warning);
        throw SilentAbort();
    }
    // The column order of leProdutoPorCodigo matters here: first the key, then the description.
    vSequencialProduto = q.field(0).asFloat();
    lblDescricaoProduto->setText(QString::fromStdString(q.field(1).asString()));
}

// Opens relatorio for the current key. The fiscal layout has a report of its own; the others share
// one, told apart by the layout letter.
const report::Report& TF_RFichaTecnica::prepara(TLayoutType layout)
{
    tipoRelatorio = letraLayout(layout);
    if (layout == ltFiscal) {
        relatorio.abreFiscal(vSequencialProduto);
        return relatorio.ppReportFiscal();
    }
    // The letter is handed over before the report is opened, so that abreRelatorio runs with the
    // layout asked for.
    relatorio.tipoRelatorio = tipoRelatorio;
    relatorio.abreRelatorio(vSequencialProduto);
    return relatorio.ppRelatorio();
}

void TF_RFichaTecnica::executa(bool visualiza)
{
    if (vSequencialProduto == 0) {
        ui::showMessage(QStringLiteral("Atenção! É necessário informar um produto. Por favor verifique!"),
                        ui::MessageKind::Warning);
        throw SilentAbort();
    }
    // The array order is the output order: commercial, export, factory, P&D, fiscal.
    const std::pair<QCheckBox*, TLayoutType> caixas[] = {{ckbLayoutComercial, ltComercial},
                                                         {ckbLayoutExportacao, ltExportacao},
                                                         {ckbLayoutFabrica, ltFabrica},
                                                         {ckbLayoutPD, ltPD},
                                                         {ckbLayoutFiscal, ltFiscal}};
    if (std::none_of(std::begin(caixas), std::end(caixas), [](const auto& c) { return c.first->isChecked(); })) {
        ui::showMessage(QStringLiteral("Atenção! É necessário selecionar ao menos uma opção de Relatório. Por favor "
                                       "verifique!"),
                        ui::MessageKind::Warning);
        throw SilentAbort();
    }
    for (const auto& [caixa, layout] : caixas) {
        if (!caixa->isChecked())
            continue;
        const report::Report& r = prepara(layout);
        if (visualiza) {
            framework::TF_Preview preview;
            preview.setObjectName(QStringLiteral("F_Preview_") + QString(letraLayout(layout)));
            preview.Execute(r);
            continue;
        }
        // Each layout gets its own printer and dialog, so declining one skips that layout and the
        // loop goes on to the next.
        QPrinter impressora(QPrinter::HighResolution);
        if (ui::dialogs().printer(impressora, true)) {
            ui::WaitCursor espera;
            report::printDocument(report::layOut(r), impressora);
        }
    }
}

QString TF_RFichaTecnica::gerarPDF(double pSequencialProduto, TLayoutType layout)
{
    ui::WaitCursor espera;
    setSequencialProduto(pSequencialProduto);
    const report::Report& r = prepara(layout);
    // The name depends on the key alone, so two layouts of the same product yield the same path.
    const QString arquivo = QDir(servicosArquivo().pastaTemporaria())
                                .filePath(QStringLiteral("Produto") + QString::fromStdString(textoChave(pSequencialProduto)) +
                                          QStringLiteral(".pdf"));
    report::writePdf(report::layOut(r), arquivo);
    return arquivo;
}

} // namespace orbelan::technical_sheet
