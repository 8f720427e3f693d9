/*
 * Supplies the common frame of the lookup windows: tool bar, search panel, result grid and
 * keyboard handling. A derived dialog provides search() and may add buttons or name another search
 * area; it opens the window through runModal, which first puts the key filter on the child
 * widgets. Key presses, clicks and double clicks then end either in search() or in closing with Ok
 * or Cancel, and runModal turns that result into a bool.
 */
#include "framework/LookupDialog.h"

#include "framework/ToolBar.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

LookupDialog::LookupDialog(const char* objectName, QSize clientSize, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(clientSize);

    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setStyleSheet(QStringLiteral("background: white"));
    toolBar_ = new QHBoxLayout(toolBar);
    toolBar_->setContentsMargins(2, 2, 2, 2);
    B_OK = addToolButton("B_OK", QStringLiteral("&OK"));
    B_Cancela = addToolButton("B_Cancela", QStringLiteral("&Cancela"));
    B_Tabela = addToolButton("B_Tabela", QStringLiteral("&Tabela"));
    // Though hidden, B_Tabela keeps its place in the layout and marks where later buttons go. The
    // stretch added after it keeps them all at the left.
    B_Tabela->hide();
    toolBar_->addStretch();
    layout->addWidget(toolBar);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DataSource1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid1, 1);

    searchKey_ = new QShortcut(QKeySequence(Qt::Key_F3), this);
    ui::guardedConnect(searchKey_, &QShortcut::activated, this, [this] { searchFromKeyboard(); });
    ui::guardedConnect(B_OK, &QToolButton::clicked, this, &LookupDialog::B_OKClick);
    ui::guardedConnect(B_Cancela, &QToolButton::clicked, this, &LookupDialog::B_CancelaClick);
    ui::guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, &LookupDialog::B_OKClick);
}

QToolButton* LookupDialog::addToolButton(const char* name, const QString& caption)
{
    QToolButton* button = toolBarButton(toolBar_->parentWidget(), QString::fromLatin1(name), caption);
    const int tabela = toolBar_->indexOf(B_Tabela);
    toolBar_->insertWidget(tabela < 0 ? toolBar_->count() : tabela, button);
    return button;
}

void LookupDialog::setSearchKeyEnabled(bool enabled)
{
    searchKey_->setEnabled(enabled);
}

bool LookupDialog::runModal()
{
    // Done here and not in the constructor, so that widgets added by derived constructors are
    // covered. Repeating it on a later opening is harmless: Qt keeps one entry per filter object.
    watchKeys(*this);
    return ui::showModal(*this) == ui::ModalResult::Ok;
}

void LookupDialog::searchFromKeyboard()
{
    // If search() throws, the focus stays where it was.
    search();
    DBGrid1->setFocus();
}

void LookupDialog::B_OKClick()
{
    ui::closeModal(*this, ui::ModalResult::Ok);
}

void LookupDialog::B_CancelaClick()
{
    ui::closeModal(*this, ui::ModalResult::Cancel);
}

void LookupDialog::watchKeys(QWidget& widget)
{
    // findChildren also returns nested children, so fields inside the panel are watched too.
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Return is the main key, Key_Enter the one on the numeric keypad.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* area = searchArea();
    // A search area that is null or not visible does not count, and Enter then accepts the dialog.
    const bool inSearch = area && area->isVisible() && widget && (widget == area || area->isAncestorOf(widget));
    // The guard keeps exceptions from passing through Qt's event delivery.
    ui::guard([&] {
        if (inSearch)
            searchFromKeyboard();
        else
            B_OKClick();
    });
    // The key is consumed even after an error, so that neither the widget nor QDialog's own Enter
    // handling acts on it again.
    return true;
}

} // namespace orbelan::framework
