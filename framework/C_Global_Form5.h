#pragma once

#include "framework/ToolBar.h"

#include <QDialog>

class QFrame;
class QVBoxLayout;

namespace orbelan::framework {

// The visual parent of the library's windows: a white tool-bar panel at the
// top; the window's contents go below it, into body().
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    ToolBar* ToolBar1;
    QFrame* Panel_Separator_1;
    QFrame* Bevel_Panel;

protected:
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
};

} // namespace orbelan::framework
