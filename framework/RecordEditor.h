#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterNavigation.h"

#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace orbelan::framework {

// Hooks of the record editors: plain procedures, not bound to an object.
// OnCommit runs inside the save or delete transaction after the cached
// updates were applied (Excluindo: after a delete); an error from it rolls
// the transaction back.
using TProcCommit = std::function<void(bool Excluindo)>;
using TProcCancel = std::function<void()>;
void CommitPadrao(bool Excluindo);
void CancelPadrao();

// One control whose state the read-only mode changed, or (entry 0) the
// window's show handler.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass; // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
};
using TSavedObjects = std::vector<TSavedObject>;

// The record editor: a modal window that edits one row of a query its
// caller owns (cached updates with an update object). The open operations
// put the row into its state and show the window; Grava saves inside a
// transaction with the OnCommit hook; closing asks before losing changes;
// a user without the update right gets a read-only mode. The editors of
// both families (TF_DetailGrid2, TF_DetailGrid5) are this class with their
// own settings.
//
// Grava and ExcluiRegistro commit the transaction active on the shared
// connection WHOEVER STARTED IT: everything a caller ran since its own
// StartTransaction is committed (or rolled back on an error) with the row.
class RecordEditor : public TF_Global_Form5 {
    Q_OBJECT
public:
    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TProcCommit OnCommit = CommitPadrao;
    TProcCancel OnCancel = CancelPadrao;

    // Each runs modally and returns when the window closes.
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);
    // No window: a delete of the current row, confirmed with a question when
    // `Pergunta`, else when `Retorno` is Yes.
    void ExcluiRegistro(db::Query& MTable, bool Pergunta = true, ui::ModalResult Retorno = ui::ModalResult::No);

    virtual void Novo();
    void Altera();
    virtual void Grava();
    void Cancela();
    // Runs the exit check of the focused data-aware control now, with its
    // value written into the field; the check's error reaches the caller.
    void ExecutaOnExit();

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

protected:
    // Where the families differ.
    struct Settings {
        bool gravaRunsExitCheck;     // Grava starts with ExecutaOnExit (else the buttons run it first)
        bool closeRunsExitCheck;     // closing an edited row runs ExecutaOnExit before the question
        bool consultaKeepsStates;    // ConsultaRegistro gives back the states it found (else enables)
        bool showChecksFirstField;   // FormShow focuses FirstTabField only when enabled; its errors ignored
        bool mainTableBeforeRights;  // NovoRegistro sets MainTable before reading the rights
        const char* novoHint;
        const char* gravaHint;
        const char* sairHint;
        QKeySequence modificaKey;
    };
    RecordEditor(const Settings& settings, QWidget* parent);

    // The show handler, detached while a read-only mode holds it.
    std::function<void()> OnShow;
    virtual void FormShow();
    void FormActivate();
    // False keeps the window open.
    bool FormClose();
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    void B_SairClick();

    // Puts the values typed into the data controls, still pending, into
    // their fields (no exit check runs).
    void writeControls();

    virtual QString deleteQuestion() const;
    virtual QString closeQuestion() const;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc is Sair1's key also when the shortcut does not take it: it leaves
    // through B_Sair, never by the dialog's own reject, which would hide the
    // window past the close question.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readRights();
    void restoreSavedObjects();
    // Keeps the state of a speed button, menu item or data grid (exact classes).
    void save(QObject& object);
    static void setSavedState(const TSavedObject& saved, bool enabled, bool readOnly);
    // Shows the window and afterwards cancels a row left in edit or insert state.
    void showAndCancelLeftRow();

    Settings settings_;
    TSavedObjects SavedObjects;
    bool SaveObjectsNow = false;
};

} // namespace orbelan::framework
