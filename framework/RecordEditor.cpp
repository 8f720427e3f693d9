/*
 * Edits one row of a caller's query in a modal window, and saves or deletes it inside a database
 * transaction. NovoRegistro, AlteraRegistro and ConsultaRegistro set MainTable, prepare the row or
 * the buttons and show the window; ExcluiRegistro works without showing it. Changes are posted to
 * the query's cache, applied and committed, and leave the cache only once the commit has
 * succeeded. When the user may not update, showing the window locks its controls and keeps their
 * former states in SavedObjects until NovoRegistro puts them back. Every close request passes
 * through FormClose, which asks about unsaved changes.
 */
#include "framework/RecordEditor.h"

#include "framework/MenuItem.h"
#include "framework/Rights.h"
#include "platform/db/Database.h"
#include "platform/db/RecordChanged.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace orbelan::framework {

namespace {

// These names are stored in SavedClass, and setSavedState casts the object by them; save must
// therefore write each one only for its own type.
constexpr const char* kSpeedButton = "TSpeedButton";
constexpr const char* kMenuItem = "TMenuItem";
constexpr const char* kDBGrid = "TDBGrid";

// The data-aware control that holds the focus `focus` (itself or the
// compound control it is part of); null when it is no data-aware control.
QWidget* dataControlOf(QWidget* focus, const QWidget& window)
{
    // Only direct children count. A page that merely contains linked controls has the links deeper
    // down and is not taken for a control; the inner edit of a compound control has none, so the
    // walk goes on to its parent.
    for (QWidget* w = focus; w && w != &window; w = w->parentWidget())
        if (w->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly))
            return w;
    return nullptr;
}

// Runs `steps` in the transaction of `database` (started when none is
// active) and commits it, whoever started it; on failure rolls it back,
// runs `recover` and raises the error again.
template <class Steps, class Recover>
void inSaveTransaction(db::Database& database, Steps steps, Recover recover)
{
    if (!database.inTransaction())
        database.startTransaction();
    try {
        steps();
        // Asked again because the steps, OnCommit among them, may have ended the transaction
        // themselves.
        if (database.inTransaction())
            database.commit();
    } catch (...) {
        if (database.inTransaction())
            database.rollback();
        recover();
        throw;
    }
}

bool inEditState(const db::Query& query)
{
    return query.state() == db::DatasetState::Edit || query.state() == db::DatasetState::Insert;
}

} // namespace

void CommitPadrao(bool) {}

void CancelPadrao() {}

RecordEditor::RecordEditor(const Settings& settings, QWidget* parent)
    : TF_Global_Form5(parent), settings_(settings)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QString::fromUtf8(settings.novoHint));
    B_Grava = ToolBar1->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                  QString::fromUtf8(settings.gravaHint));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QString::fromUtf8(settings.sairHint));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(*PopupMenu1, "Novo1", QStringLiteral("&Novo"), Qt::Key_Insert);
    Grava1 = addMenuItem(*PopupMenu1, "Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = addMenuItem(*PopupMenu1, "Sair1", QStringLiteral("&Sair"), Qt::Key_Escape);
    // The keys work across the window only because the window holds the actions too. They click
    // the buttons, so a disabled button also stops its key.
    addActions(PopupMenu1->actions());

    // For the subclasses' child grids, which take these actions themselves.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = addMenuItem(*PopupMenu2, "Adiciona1", QStringLiteral("&Adiciona"), Qt::Key_Insert);
    Modifica1 = addMenuItem(*PopupMenu2, "Modifica1", QStringLiteral("&Modifica"), settings.modificaKey);
    Exclui1 = addMenuItem(*PopupMenu2, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Limits these keys to the widget that takes the actions and its children. Insert belongs to
    // both Novo1 and Adiciona1, and elsewhere in the window it must stay with Novo1.
    for (QAction* action : PopupMenu2->actions())
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    ui::guardedConnect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ui::guardedConnect(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connect(Novo1, &QAction::triggered, B_Novo, &QToolButton::click);
    connect(Grava1, &QAction::triggered, B_Grava, &QToolButton::click);
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);

    new ui::EnterNavigator(*this, ui::EnterRule{});
    OnShow = [this] { FormShow(); };
}

void RecordEditor::readRights()
{
    const UserRights rights = readUserRights(db::Database::named("Data_Base"));
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

// A row closed without changes is still in edit or insert state, as is one opened by a user who
// may not update; cancelling leaves the query out of that state for its next use.
void RecordEditor::showAndCancelLeftRow()
{
    ui::showModal(*this);
    if (MainTable && inEditState(*MainTable))
        MainTable->cancel();
}

// Opens the window on a new row. The controls locked by an earlier read-only showing are restored
// first, and SaveObjectsNow is cleared so that FormActivate does not lock them again.
void RecordEditor::NovoRegistro(db::Query& MTable)
{
    // The setting decides which query MainTable points to while the rights are read, and after a
    // failure there: the new one or the one from the call before.
    if (settings_.mainTableBeforeRights)
        MainTable = &MTable;
    readRights();
    restoreSavedObjects();
    MainTable = &MTable;
    SaveObjectsNow = false;
    Novo();
    showAndCancelLeftRow();
}

void RecordEditor::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readRights();
    // A read-only showing moved OnShow into the first saved entry. It is brought back for this
    // showing, unless a new one has been set meanwhile.
    if (!OnShow && !SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    // Without the right to update, FormActivate will lock the controls once the window is shown.
    SaveObjectsNow = NO_Update;
    Altera();
    showAndCancelLeftRow();
}

void RecordEditor::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    // Gives the buttons and actions their states back on leaving, also after an exception. With
    // consultaKeepsStates a button that was disabled before stays so; without it, all four end up
    // enabled.
    struct Kept {
        QToolButton* novo;
        QToolButton* grava;
        QAction* novo1;
        QAction* grava1;
        bool states[4];
        bool restore;
        ~Kept()
        {
            novo->setEnabled(!restore || states[0]);
            grava->setEnabled(!restore || states[1]);
            novo1->setEnabled(!restore || states[2]);
            grava1->setEnabled(!restore || states[3]);
        }
    } kept{B_Novo, B_Grava, Novo1, Grava1,
           {B_Novo->isEnabled(), B_Grava->isEnabled(), Novo1->isEnabled(), Grava1->isEnabled()},
           settings_.consultaKeepsStates};
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    ui::showModal(*this);
}

// With Pergunta the answer replaces Retorno; without it the caller's Retorno decides, and anything
// but Yes deletes nothing.
void RecordEditor::ExcluiRegistro(db::Query& MTable, bool Pergunta, ui::ModalResult Retorno)
{
    if (Pergunta)
        Retorno = ui::showMessage(deleteQuestion(), ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No);
    if (Retorno != ui::ModalResult::Yes)
        return;
    MainTable = &MTable;
    inSaveTransaction(
        MTable.database(),
        [&] {
            MTable.deleteRecord();
            MTable.applyUpdates();
            // True tells the hook that a row was deleted; Grava passes false.
            OnCommit(true);
        },
        [this] { Cancela(); });
    MTable.commitUpdates();
}

void RecordEditor::Novo()
{
    MainTable->insert();
}

// Does nothing outside browse state, so a row being inserted or edited is left as it is.
void RecordEditor::Altera()
{
    if (MainTable->state() == db::DatasetState::Browse)
        MainTable->edit();
}

void RecordEditor::Grava()
{
    // Runs before the transaction starts, so a check that throws leaves nothing to roll back. The
    // two button handlers run it themselves when this setting is off, so that a click does not
    // check twice.
    if (settings_.gravaRunsExitCheck)
        ExecutaOnExit();
    inSaveTransaction(
        MainTable->database(),
        [this] {
            writeControls();
            MainTable->post();
            MainTable->applyUpdates();
            OnCommit(false);
        },
        [this] { Altera(); });
    // Reached only after a successful commit. On failure the changes stay in the cache, and the
    // next Grava applies them.
    MainTable->commitUpdates();
}

void RecordEditor::Cancela()
{
    MainTable->cancelUpdates();
}

void RecordEditor::writeControls()
{
    for (ui::FieldLink* link : findChildren<ui::FieldLink*>())
        link->writePending();
}

// Does by hand what leaving the focused field would do, since a key or menu command saves without
// moving the focus. The value is written first and the exit check then sees it in the field; an
// exception from the check reaches the caller and stops the save.
void RecordEditor::ExecutaOnExit()
{
    // A guarded pointer, because the check may delete the control.
    QPointer<QWidget> edit = dataControlOf(focusWidget(), *this);
    if (!edit)
        return;
    // Taken off before the focus moves, so that the check runs once, at the end, and not also on
    // the loss of focus.
    const ui::ExitCheck check = ui::takeExitCheck(*edit);
    // Puts the check and the focus back on every way out, so after a failed check the user is in
    // the field concerned.
    struct Reattach {
        QPointer<QWidget>& edit;
        const ui::ExitCheck& check;
        ~Reattach()
        {
            if (!edit)
                return;
            if (check)
                ui::setExitCheck(*edit, check);
            if (edit->isEnabled() && edit->isVisible())
                edit->setFocus(Qt::OtherFocusReason);
        }
    } reattach{edit, check};
    ui::takeFocusAway(*this);
    // The value goes into the field whether or not a focus change came through.
    if (edit)
        edit->findChild<ui::FieldLink*>(QString(), Qt::FindDirectChildrenOnly)->writePending();
    if (check)
        check();
}

void RecordEditor::FormShow()
{
    if (!FirstTabField)
        return;
    if (!settings_.showChecksFirstField) {
        if (FirstTabField->isVisibleTo(this))
            ui::focusControl(*FirstTabField);
        return;
    }
    // With this setting a failure to set the focus is dropped and the window opens all the same;
    // without it the error goes on to the caller.
    try {
        if (FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this))
            ui::focusControl(*FirstTabField);
    } catch (...) {
    }
}

// Switches the window to read-only, once for each request made by AlteraRegistro.
void RecordEditor::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    // A read-only mode not undone yet keeps the states from before it.
    if (SavedObjects.empty()) {
        // The first entry stands for no control and only holds OnShow, which is why the loops over
        // the controls start at 1.
        SavedObjects.emplace_back();
        for (QObject* object : findChildren<QObject*>())
            save(*object);
    }
    SavedObjects.front().OnShow = std::move(OnShow);
    // A function that has been moved from has no defined content, and the tests of OnShow need it
    // empty.
    OnShow = nullptr;
    for (std::size_t i = 1; i < SavedObjects.size(); ++i)
        setSavedState(SavedObjects[i], false, true);
    SaveObjectsNow = false;
}

// Records an object only if it has a name and is exactly one of the three classes; objects of
// derived classes are passed over. B_Sair and Sair1 are left out so that a read-only window can
// still be closed.
void RecordEditor::save(QObject& object)
{
    if (object.objectName().isEmpty())
        return;
    TSavedObject saved;
    saved.SavedObject = &object;
    const QMetaObject* meta = object.metaObject();
    if (meta == &QToolButton::staticMetaObject && &object != B_Sair) {
        saved.SavedClass = QLatin1String(kSpeedButton);
        saved.Enabled = static_cast<QToolButton&>(object).isEnabled();
    } else if (meta == &QAction::staticMetaObject && &object != Sair1) {
        saved.SavedClass = QLatin1String(kMenuItem);
        saved.Enabled = static_cast<QAction&>(object).isEnabled();
    } else if (meta == &ui::DataGrid::staticMetaObject) {
        saved.SavedClass = QLatin1String(kDBGrid);
        saved.ReadOnly = static_cast<ui::DataGrid&>(object).isReadOnly();
    } else {
        return;
    }
    SavedObjects.push_back(std::move(saved));
}

void RecordEditor::setSavedState(const TSavedObject& saved, bool enabled, bool readOnly)
{
    // Null when the control has been destroyed since it was saved.
    QObject* object = saved.SavedObject.data();
    if (!object)
        return;
    if (saved.SavedClass == QLatin1String(kSpeedButton))
        static_cast<QToolButton*>(object)->setEnabled(enabled);
    else if (saved.SavedClass == QLatin1String(kMenuItem))
        static_cast<QAction*>(object)->setEnabled(enabled);
    else if (saved.SavedClass == QLatin1String(kDBGrid))
        static_cast<ui::DataGrid*>(object)->setReadOnly(readOnly);
}

void RecordEditor::restoreSavedObjects()
{
    if (!SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    for (std::size_t i = 1; i < SavedObjects.size(); ++i)
        setSavedState(SavedObjects[i], SavedObjects[i].Enabled, SavedObjects[i].ReadOnly);
    // Emptied so that the next read-only showing records the states afresh.
    SavedObjects.clear();
}

// Tells whether the window may close. A failed save throws out of here, and closeEvent then keeps
// the window open.
bool RecordEditor::FormClose()
{
    if (!MainTable || NO_Update)
        return true;
    if (settings_.closeRunsExitCheck && inEditState(*MainTable))
        ExecutaOnExit();
    // A value still being typed is a change too (Esc leaves with the focus in it).
    writeControls();
    // A row changed but not yet posted is not among the pending updates, so it is compared
    // separately.
    if (!MainTable->cachedUpdates() || !(MainTable->updatesPending() || db::recordChanged(MainTable)))
        return true;
    switch (ui::showMessage(closeQuestion(), ui::MessageKind::Confirmation,
                            ui::Button::Yes | ui::Button::No | ui::Button::Cancel)) {
    case ui::ModalResult::Yes:
        Grava();
        return true;
    case ui::ModalResult::No:
        Cancela();
        return true;
    default:
        return false;
    }
}

void RecordEditor::B_NovoClick()
{
    if (!settings_.gravaRunsExitCheck)
        ExecutaOnExit();
    // If the save throws, no new row is begun and the window stays on the old one.
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

void RecordEditor::B_GravaClick()
{
    if (!settings_.gravaRunsExitCheck)
        ExecutaOnExit();
    Grava();
    // Closing still goes through FormClose; the save has emptied the cache, so these changes raise
    // no question.
    close();
}

void RecordEditor::B_SairClick()
{
    close();
}

QString RecordEditor::deleteQuestion() const
{
    return QStringLiteral("Deseja excluir registro?");
}

QString RecordEditor::closeQuestion() const
{
    return QStringLiteral("Dados alterados. Deseja gravar o registro?");
}

void RecordEditor::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // The editor is shown again for each row: its pages open at their top,
    // not where the last row left them (a window restored keeps its place).
    if (!event->spontaneous())
        for (QScrollArea* page : findChildren<QScrollArea*>()) {
            page->verticalScrollBar()->setValue(0);
            page->horizontalScrollBar()->setValue(0);
        }
    // Messages about a field (a required one left empty) name it as the window does.
    ui::nameFieldsByTheirLabels(*this);
    // Has to come before FormActivate, which takes OnShow away in read-only mode.
    if (OnShow)
        ui::guard(OnShow);
    FormActivate();
}

void RecordEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        TF_Global_Form5::keyPressEvent(event);
        return;
    }
    // Plain Escape ends here even when Sair1 is disabled. Otherwise it takes the same path as the
    // exit button, so the question about unsaved changes is not bypassed.
    event->accept();
    if (Sair1->isEnabled())
        Sair1->trigger();
}

void RecordEditor::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    try {
        canClose = FormClose();
    } catch (...) {
        // The error is dealt with here and canClose stays false, so the user keeps the window and
        // what was typed.
        ui::handleCurrentException();
    }
    if (canClose)
        TF_Global_Form5::closeEvent(event);
    else
        event->ignore();
}

} // namespace orbelan::framework
