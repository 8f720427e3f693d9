#pragma once

#include "framework/ToolBar.h"
#include "platform/ui/EnterNavigation.h"

#include <QDialog>

class QToolButton;
class QVBoxLayout;

namespace orbelan::framework {

// A small dialog whose OK and Cancela both just close it: neither sets a
// modal result, so the dialog ends with Cancel either way and a subclass
// that needs to know which was pressed records it before calling the base.
class TFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    ToolBar* ToolBar1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;

protected:
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
};

} // namespace orbelan::framework
