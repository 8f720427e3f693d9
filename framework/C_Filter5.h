#pragma once

#include "framework/ToolBar.h"

#include <QDialog>

class QToolButton;
class QVBoxLayout;

namespace orbelan::framework {

// A small dialog whose buttons first take the focus away (the pending exit
// check runs) and then end it with OK or Cancel. Enter moves on from memos
// too, and does nothing while no control has the focus.
class TFilter5 : public QDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    ToolBar* ToolBar1;
    QToolButton* SpeedButton2; // OK
    QToolButton* SpeedButton1; // Cancela

protected:
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
};

} // namespace orbelan::framework
