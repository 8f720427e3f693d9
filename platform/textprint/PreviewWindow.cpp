/*
 * Shows a report one page at a time as fixed-pitch text in a modal dialog. The window keeps its
 * own copy of the document and of the print callback. The constructor builds the widgets, sizes
 * the window and then shows page 1; after that the buttons drive it. All page changes go through
 * showPage, which keeps the text, the label and the two navigation buttons in step with the page
 * number.
 */
#include "platform/textprint/PreviewWindow.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WindowSize.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace orbelan::textprint {

namespace {

constexpr UserText kTitle{"Visualização de impressão", "Vista previa de impresión", "Print preview"};
constexpr UserText kPrevious{"< Anterior", "< Anterior", "< Previous"};
constexpr UserText kNext{"Próxima >", "Siguiente >", "Next >"};
constexpr UserText kPrint{"&Imprimir", "&Imprimir", "&Print"};
constexpr UserText kClose{"&Fechar", "&Cerrar", "&Close"};
constexpr UserText kPageOf{"Página %1 de %2", "Página %1 de %2", "Page %1 of %2"};

} // namespace

PreviewWindow::PreviewWindow(const TextDocument& document, std::function<void()> print, QWidget* parent)
    : QDialog(parent)
    , document_(document)
    , print_(std::move(print))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(ui::localizedText(kTitle));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Pagina"));
    text_->setReadOnly(true);
    // Wrapping would split a report line over several rows and break the column alignment.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    previous_ = new QPushButton(ui::localizedText(kPrevious), this);
    previous_->setObjectName(QStringLiteral("B_Anterior"));
    next_ = new QPushButton(ui::localizedText(kNext), this);
    next_->setObjectName(QStringLiteral("B_Proxima"));
    pageLabel_ = new QLabel(this);
    auto* printButton = new QPushButton(ui::localizedText(kPrint), this);
    printButton->setObjectName(QStringLiteral("B_Imprimir"));
    auto* closeButton = new QPushButton(ui::localizedText(kClose), this);
    closeButton->setObjectName(QStringLiteral("B_Fechar"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addWidget(pageLabel_);
    buttons->addWidget(next_);
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    // openingSize reads the text's font and the layout's margins, so both must be in place by now.
    ui::fitToScreen(*this, openingSize());

    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    // A printer that does not start is an error the user reads; the preview stays open.
    ui::guardedConnect(printButton, &QPushButton::clicked, this, [this] { print_(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { ui::closeModal(*this, ui::ModalResult::Ok); });
    showPage(1);
}

QSize PreviewWindow::openingSize() const
{
    // A whole line of the page beside the vertical scroll bar; a screen too
    // narrow for it leaves the rest to the horizontal one.
    const QString line(document_.settings.columns, QLatin1Char('M'));
    // In a fixed-pitch font one character is as wide as another, so a row of Ms measures the full
    // column count. The document margin lies on both sides of the text.
    const double text = text_->fontMetrics().horizontalAdvance(line) + 2 * text_->document()->documentMargin();
    const QMargins margins = layout()->contentsMargins();
    // Rounded up, so that a fractional font width does not cut into the last column.
    const int width = int(std::ceil(text)) + 2 * text_->frameWidth()
                      + text_->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    return {width, 700};
}

void PreviewWindow::showPage(int page)
{
    const int count = static_cast<int>(document_.pages.size());
    // Clamps the request to the pages there are: with 3 pages, 5 becomes 3 and 0 becomes 1. A
    // document without pages gives page 0, which shows an empty text.
    page_ = qBound(count ? 1 : 0, page, count);
    text_->setPlainText(page_ ? renderPage(document_.pages[page_ - 1], document_.settings).join(QLatin1Char('\n'))
                              : QString());
    pageLabel_->setText(ui::localizedText(kPageOf, {QString::number(page_), QString::number(count)}));
    // With page 0 of 0 both tests fail and both buttons are disabled.
    previous_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < count);
}

void QtPreviewPresenter::show(const TextDocument& document, const std::function<void()>& print)
{
    // The window lives on the stack while the modal loop runs, so print is called from inside
    // show, not after it.
    PreviewWindow window(document, print);
    ui::showModal(window);
}

} // namespace orbelan::textprint
