#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/ui/EnterNavigation.h"

class QAction;
class QMenu;
class QToolButton;

namespace orbelan::framework {

// The plain single window: B_Sair closes it, Esc clicks B_Sair, Enter moves
// to the next control (next column in a grid, a line break in a memo).
// Subclasses extend the handlers by overriding them and calling the base's.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

protected:
    // Runs each time the window is shown; errors go to the error handler.
    virtual void FormShow() {}
    virtual void B_SairClick();
    void Sair1Click();

    // The key preview of the window.
    ui::EnterNavigator* KeyPreview() const { return keyPreview_; }

    void showEvent(QShowEvent* event) override;

private:
    ui::EnterNavigator* keyPreview_;
};

} // namespace orbelan::framework
