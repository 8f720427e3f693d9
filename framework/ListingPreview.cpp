/*
 * Builds the window that shows a finished report and lets the user page through it, print it or
 * save it. The constructor moves the document into the viewer and the dialog keeps no copy of its
 * own, so save asks the viewer for it and print leaves the job to the viewer. Clicks are wired in
 * the constructor through ui::guardedConnect; Execute then runs the window modally.
 */
#include "framework/ListingPreview.h"

#include "platform/report/Devices.h"
#include "platform/report/PreviewWidget.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

namespace {

// The button is created without a parent; the caller must put it in a layout that gives it one.
QToolButton* button(const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

ListingPreview::ListingPreview(report::Document document, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ListingPreview"));
    setWindowTitle(QStringLiteral("Visualização"));
    viewer = new report::PreviewWidget;
    viewer->setDocument(std::move(document));
    viewer->setZoom(report::PreviewWidget::Zoom::WholePage);

    auto* toolbar = new QHBoxLayout;
    B_Imprime = button(QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Salvar = button(QStringLiteral("Sa&lvar"), QStringLiteral("Salvar o relatório em arquivo"));
    toolbar->addWidget(B_Imprime);
    toolbar->addWidget(B_Salvar);
    const std::pair<QString, std::function<void()>> moves[] = {
        {QStringLiteral("|<"), [this] { viewer->firstPage(); }}, {QStringLiteral("<"), [this] { viewer->priorPage(); }},
        {QStringLiteral(">"), [this] { viewer->nextPage(); }}, {QStringLiteral(">|"), [this] { viewer->lastPage(); }}};
    for (const auto& [text, move] : moves) {
        QToolButton* b = button(text, QString());
        ui::guardedConnect(b, &QToolButton::clicked, this, move);
        toolbar->addWidget(b);
    }
    QToolButton* close = button(QStringLiteral("&Fechar"), QStringLiteral("Fechar a janela"));
    toolbar->addWidget(close);
    toolbar->addStretch();

    auto* layout = new QVBoxLayout(this);
    // Joining the toolbar to the dialog's layout makes the dialog the parent, and so the owner, of
    // the buttons added above.
    layout->addLayout(toolbar);
    layout->addWidget(viewer, 1);
    ui::guardedConnect(B_Imprime, &QToolButton::clicked, this, &ListingPreview::print);
    ui::guardedConnect(B_Salvar, &QToolButton::clicked, this, &ListingPreview::save);
    ui::guardedConnect(close, &QToolButton::clicked, this, [this] { ui::closeModal(*this, ui::ModalResult::Cancel); });
}

void ListingPreview::Execute()
{
    // Adds the maximised flag to the present window state, so other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::showModal(*this);
}

void ListingPreview::save()
{
    ui::FileRequest request;
    request.mode = ui::FileMode::Save;
    request.caption = QStringLiteral("Salvar");
    request.filter = QStringLiteral("Arquivos PDF (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    // Without a chosen file nothing is written.
    if (const auto file = ui::dialogs().file(request))
        report::writePdf(viewer->document(), *file);
}

void ListingPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The job goes to the same printer object that was handed to the dialog; nothing prints unless
    // the dialog returns true.
    if (ui::dialogs().printer(printer, true))
        viewer->print(printer);
}

} // namespace orbelan::framework
