/*
 * Provides the common part of the report-parameter windows, with the buttons that preview and
 * print, and a small window that exports the report's data. Button clicks pass through
 * guardedClick, which lets one handler run at a time and calls the subclass's version of it.
 * exportar_relatorio opens the export window with pointers to the caller's model and report, and
 * that window saves through a TF_Print_Form5 of its own, so both ways of exporting share the same
 * methods.
 */
#include "framework/Print_Form5.h"

#include "framework/Preview.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(QStringLiteral("Relatorio"));
    resize(481, 199);
    new ui::EnterNavigator(*this, ui::EnterRule{});

    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                      QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));
    B_Exportar = ToolBar1->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = ToolBar1->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    // These two start hidden and get no click handler here; a subclass that shows one has to
    // connect it too.
    B_Exportar->hide();
    B_Envia->hide();

    ui::guardedConnect(B_Visualiza, &QToolButton::clicked, this,
                       [this] { guardedClick(&TF_Print_Form5::B_VisualizaClick); });
    ui::guardedConnect(B_Imprime, &QToolButton::clicked, this,
                       [this] { guardedClick(&TF_Print_Form5::B_ImprimeClick); });
    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { close(); });
}

// Runs one of the two handlers under the BotaoClicado flag. The handlers are virtual, so the call
// through the member pointer reaches the subclass's override.
void TF_Print_Form5::guardedClick(void (TF_Print_Form5::*handler)())
{
    // Done first, so that a field that acts on losing the focus has done so before the handler
    // reads the parameters.
    ui::takeFocusAway(*this);
    // Thrown before Release exists, so a refused click leaves the flag as the running handler set
    // it.
    if (BotaoClicado)
        throw SilentAbort();
    BotaoClicado = true;
    // Clears the flag when the handler returns and also when it throws; otherwise one failed
    // report would block both buttons for good.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{BotaoClicado};
    (this->*handler)();
}

void TF_Print_Form5::Preview(const report::Report& Report)
{
    // Each call builds a new window, so zoom and printer settings start afresh every time.
    TF_Preview preview;
    preview.Execute(Report);
}

void TF_Print_Form5::exportar_excel(const QAbstractItemModel& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    // The namespace is needed: the bare name would find this method, which takes the same
    // arguments, and call itself without end. The same holds for exportar_pdf.
    framework::exportar_excel(Q_Registro, caminho, NumeroTotalColunas);
}

void TF_Print_Form5::exportar_excel2(const QAbstractItemModel& Q_Registro, const QString& caminho)
{
    // XLS belongs to this window, so successive exports from it work on the same component.
    framework::exportar_excel2(XLS, Q_Registro, caminho);
}

void TF_Print_Form5::exportar_pdf(const report::Report& ppRelatorio, const QString& caminho)
{
    framework::exportar_pdf(ppRelatorio, caminho);
}

void TF_Print_Form5::exportar_relatorio(const QAbstractItemModel& Q_Registro, const report::Report& ppRelatorio,
                                        int NumeroTotalColunas)
{
    TF_RelatorioExportar window;
    // Set before the window is shown, because Salvar reads these pointers. They stay the caller's,
    // who must keep both objects alive until showModal returns.
    window.Q_Registro = &Q_Registro;
    window.ppRelatorio = &ppRelatorio;
    window.NumeroTotalColunas = NumeroTotalColunas;
    ui::showModal(window);
}

// Turns the consultation window's B_Localiza into Salvar. printForm_ is never shown; it serves
// only for its export methods and its spreadsheet component.
TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent), printForm_(new TF_Print_Form5)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    resize(489, 168);
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new QToolButton(this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    ui::guardedConnect(b_arquivo, &QToolButton::clicked, this, &TF_RelatorioExportar::b_arquivoClick);

    auto* path = new QHBoxLayout;
    path->addWidget(caminho, 1);
    path->addWidget(b_arquivo);
    auto* form = new QFormLayout;
    form->setContentsMargins(8, 8, 8, 8);
    form->addRow(QStringLiteral("Formato"), cxComboFormaExportar);
    form->addRow(QStringLiteral("Caminho"), path);
    body()->addLayout(form);
    body()->addStretch();
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    // It was created without a parent, so Qt would not free it.
    delete printForm_;
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    // Each opening starts on Excel, while the path keeps its last text.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick()
{
    ui::FileRequest request;
    request.mode = ui::FileMode::Save;
    request.defaultSuffix = QStringLiteral("xlsx");
    // A cancelled dialog gives no value, and the path typed before stays.
    if (const auto chosen = ui::dialogs().file(request))
        caminho->setText(*chosen);
}

// Exports in the chosen format. An empty path stops it with a message and moves the focus to the
// path box. For PDF the suffix is added to the text, so "vendas" is written as "vendas.pdf"; for
// Excel the text is passed as it stands. If the pointer for the chosen format is null, nothing is
// exported.
void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        ui::showMessage(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                        ui::MessageKind::Information);
        ui::focusControl(*caminho);
        return;
    }
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        if (ppRelatorio)
            printForm_->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        printForm_->exportar_excel2(*Q_Registro, caminho->text());
    }
}

} // namespace orbelan::framework
