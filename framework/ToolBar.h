#pragma once

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace orbelan::framework {

// A text button of a tool bar: 70 by 26 pixels, wider when its caption
// (also one set later) needs it.
QToolButton* toolBarButton(QWidget* parent, const QString& objectName, const QString& caption);

// The tool bar of the base windows: text buttons placed left to right in the
// order they are added.
class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    QToolButton* addButton(const QString& objectName, const QString& caption, const QString& hint = {});
    // A vertical divider between groups of buttons.
    QFrame* addDivider(const QString& objectName);

private:
    QHBoxLayout* layout_;
};

// Puts a new tool bar on top of `window` and returns the layout below it,
// where the window's contents go.
QVBoxLayout* toolBarFrame(QWidget& window, ToolBar*& toolBar);

} // namespace orbelan::framework
