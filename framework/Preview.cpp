/*
 * Lays a report out on screen and lets the user page through, zoom and print it in a modal window.
 * Execute keeps a pointer to the report and shows the window; showEvent then puts the focus in the
 * page box, and the focus arriving there is what makes generate lay the report out. From then on
 * the viewer holds the document, and the buttons, the menu and the keys typed in the page box all
 * act on it. The page box and the viewer follow each other: pageChanged writes the box, and
 * leaving the box or pressing Enter moves the viewer.
 */
#include "framework/Preview.h"

#include "framework/NumEdit.h"
#include "platform/report/Layout.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

namespace {

using report::PreviewWidget;

// One entry of the zoom box: the text shown, in UTF-8, and the two arguments that zoomChosen hands
// to setZoom.
struct ZoomChoice {
    const char* text;
    PreviewWidget::Zoom mode;
    int percent;
};

// The position in this table is also the index in the combo box, which buildToolbar fills in the
// same order. Index 6, for example, is "75%" and gives Percent with 75. The first entry must stay
// the page width, because showEvent selects index 0 and sets that zoom itself.
constexpr ZoomChoice kZoomChoices[] = {
    {"Largura da Página", PreviewWidget::Zoom::PageWidth, 100},
    {"Página Inteira", PreviewWidget::Zoom::WholePage, 100},
    {"Tamanho Normal", PreviewWidget::Zoom::Percent, 100},
    {"10%", PreviewWidget::Zoom::Percent, 10},
    {"25%", PreviewWidget::Zoom::Percent, 25},
    {"50%", PreviewWidget::Zoom::Percent, 50},
    {"75%", PreviewWidget::Zoom::Percent, 75},
    {"100%", PreviewWidget::Zoom::Percent, 100},
    {"150%", PreviewWidget::Zoom::Percent, 150},
};

// The button is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QToolButton* button(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Moves the bar by whole single steps, back when increments is negative. With a value of 40 and a
// single step of 20, -1 gives 20; setValue keeps the result within the bar's range, so no check is
// needed at the ends.
void scrollBy(QScrollBar* bar, int increments)
{
    bar->setValue(bar->value() + increments * bar->singleStep());
}

} // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    resize(979, 692);
    ppViewer1 = new PreviewWidget;
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    L_Status = new QLabel(QStringLiteral("..."));
    L_Status->setObjectName(QStringLiteral("L_Status"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // buildToolbar creates NumEdit1, so it has to run before the event filter is installed on that
    // box below.
    layout->addWidget(buildToolbar());
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    ui::guardedConnect(ppViewer1, &PreviewWidget::pageChanged, this, [this](int page) { NumEdit1->setValue(page); });
    ui::guardedConnect(ppViewer1, &PreviewWidget::statusChanged, L_Status, &QLabel::setText);
    NumEdit1->installEventFilter(this);

    buildMenu();
}

// The window's pop-up menu; its keys work anywhere in the window.
void TF_Preview::buildMenu()
{
    auto* menu = new QMenu(this);
    const auto add = [&](const QString& text, const QKeySequence& keys, std::function<void()> slot) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        // An action that sits only in a pop-up menu would not answer its keys in the window;
        // adding it to the window itself makes the shortcut work while the menu is closed.
        addAction(action);
        // Kept for eventFilter, which holds these keys back from the page box.
        shortcuts_ << keys;
        ui::guardedConnect(action, &QAction::triggered, this, std::move(slot));
    };
    add(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { B_Imprime->click(); });
    add(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NumEdit1->setFocus(); });
    add(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { AdrockComboBox1->setFocus(); });
    // Escape goes through the button as well, so that leaving by key and by mouse both end in
    // closeModal with Cancel.
    add(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { B_Sair->click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& at) {
        menu->popup(mapToGlobal(at));
    });
}

QWidget* TF_Preview::buildToolbar()
{
    auto* toolbar = new QWidget;
    auto* row = new QHBoxLayout(toolbar);
    B_Sair = button("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = button("B_Imprime", QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    row->addWidget(B_Sair);
    row->addWidget(B_Imprime);

    auto* paging = new QGroupBox(QStringLiteral("Paginação"));
    auto* pagingRow = new QHBoxLayout(paging);
    // The three arrays run in parallel: entry i of each describes the same button, so a change of
    // order has to be made in all of them.
    const std::pair<const char*, QString> moves[] = {{"B_Primeira", QStringLiteral("Primeira página")},
                                                     {"B_Anterior", QStringLiteral("Página anterior")},
                                                     {"B_Proxima", QStringLiteral("Próxima página")},
                                                     {"B_Ultima", QStringLiteral("Última página")}};
    const std::function<void()> actions[] = {[this] { ppViewer1->firstPage(); }, [this] { ppViewer1->priorPage(); },
                                             [this] { ppViewer1->nextPage(); }, [this] { ppViewer1->lastPage(); }};
    const QString arrows[] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = button(moves[i].first, arrows[i], moves[i].second);
        ui::guardedConnect(b, &QToolButton::clicked, this, actions[i]);
        pagingRow->addWidget(b, 0);
        // The page box goes in after the second button, which gives the row |<, <, box, >, >|.
        if (i == 1) {
            NumEdit1 = new TNumEdit;
            NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
            NumEdit1->setAlignment(Qt::AlignCenter);
            NumEdit1->setDecimals(0);
            NumEdit1->setValue(1);
            NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
            pagingRow->addWidget(NumEdit1);
        }
    }
    row->addWidget(paging);

    auto* zoom = new QGroupBox(QStringLiteral("Zoom"));
    auto* zoomRow = new QHBoxLayout(zoom);
    AdrockComboBox1 = new QComboBox;
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    for (const ZoomChoice& choice : kZoomChoices)
        AdrockComboBox1->addItem(QString::fromUtf8(choice.text));
    zoomRow->addWidget(AdrockComboBox1);
    row->addWidget(zoom);
    row->addStretch();

    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { ui::closeModal(*this, ui::ModalResult::Cancel); });
    ui::guardedConnect(B_Imprime, &QToolButton::clicked, this, &TF_Preview::print);
    ui::guardedConnect(AdrockComboBox1, &QComboBox::activated, this, &TF_Preview::zoomChosen);
    return toolbar;
}

void TF_Preview::Execute(const report::Report& Report)
{
    // Only the address is kept, so the report must live until Execute returns. It has to be set
    // before the window is shown, because showing leads to generate.
    report_ = &Report;
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::showModal(*this);
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A new showing lays the report out again, even when the window object is the same.
    executed_ = false;
    // The combo box reports only choices made by the user through activated, so selecting the
    // entry here does not change the zoom; the viewer is set separately on the next line.
    AdrockComboBox1->setCurrentIndex(0);
    ppViewer1->setZoom(PreviewWidget::Zoom::PageWidth);
    NumEdit1->setFocus();
}

// Runs each time the focus enters the page box, but does its work once per showing; without a
// report it does nothing.
void TF_Preview::generate()
{
    if (executed_ || !report_)
        return;
    const ui::WaitCursor wait; // every row of the report's data is read first
    ppViewer1->setDocument(report::layOut(*report_));
    // Set only after the layout has succeeded: if layOut throws, the next time the box gets the
    // focus tries again.
    executed_ = true;
}

// Moves the viewer to the number in the box, without its decimals, and then writes back the page
// the viewer is really on. If 50 is typed and the viewer stays on page 3, the box reads 3 again.
void TF_Preview::goToTypedPage()
{
    ppViewer1->gotoPage(static_cast<int>(NumEdit1->Value()));
    NumEdit1->setValue(ppViewer1->pageNumber());
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    // Only the page box has special handling. Its focus events are acted on and still passed on,
    // while a key that is used here goes no further.
    if (watched != NumEdit1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        ui::guard([this] { generate(); });
        break;
    case QEvent::FocusOut:
        ui::guard([this] { goToTypedPage(); });
        break;
    case QEvent::ShortcutOverride:
        // the edit's own Ctrl+Z must not hide the window's keys
        return shortcuts_.contains(static_cast<QKeyEvent*>(event)->keyCombination());
    case QEvent::KeyPress: {
        bool handled = false;
        ui::guard([&] { handled = pageBoxKey(static_cast<const QKeyEvent&>(*event)); });
        return handled;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The keys of the page box; true when the key was used here.
bool TF_Preview::pageBoxKey(const QKeyEvent& key)
{
    // The keypad flag is removed so that the keypad's keys count like the others: Ctrl+End on the
    // keypad is still Ctrl alone.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool ctrlOnly = modifiers == Qt::ControlModifier;
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        goToTypedPage();
        return true;
    case Qt::Key_PageUp:
        ppViewer1->scrollUpOrPriorPage(10);
        return true;
    case Qt::Key_PageDown:
        ppViewer1->scrollDownOrNextPage(10);
        return true;
    case Qt::Key_End:
        // Ctrl must be the only modifier to change the page. Ctrl+Shift+End, like plain End,
        // scrolls to the bottom of the view; Home works the same way towards the top.
        if (ctrlOnly)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        return true;
    case Qt::Key_Home:
        if (ctrlOnly)
            ppViewer1->firstPage();
        else
            vertical->setValue(vertical->minimum());
        return true;
    case Qt::Key_Left:
        scrollBy(horizontal, -1);
        return true;
    case Qt::Key_Right:
        scrollBy(horizontal, 1);
        return true;
    case Qt::Key_Up:
        scrollBy(vertical, -1);
        return true;
    case Qt::Key_Down:
        scrollBy(vertical, 1);
        return true;
    default:
        return false;
    }
}

void TF_Preview::zoomChosen(int index)
{
    const ZoomChoice& choice = kZoomChoices[index];
    ppViewer1->setZoom(choice.mode, choice.percent);
    // The keys that scroll and page are handled only in the page box, so the focus goes back there
    // after a choice.
    NumEdit1->setFocus();
}

// Prints what the viewer already holds, without a new layout. The settings stay in printer_, so a
// second print from the same window starts from them; a cancelled dialog prints nothing.
void TF_Preview::print()
{
    if (ui::dialogs().printer(printer_, true))
        ppViewer1->print(printer_);
}

} // namespace orbelan::framework
