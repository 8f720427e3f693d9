/*
 * Builds the text-button bar of a window and the layout that holds it. A trailing stretch keeps
 * the buttons packed to the left, and each addition goes in just before it.
 */
#include "framework/ToolBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

ToolBar::ToolBar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

QToolButton* toolBarButton(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(70, 26);
    // Fixed makes the button take its size hint, raised to the minimum size, so a long caption
    // widens it and spare room does not.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QToolButton* ToolBar::addButton(const QString& objectName, const QString& caption, const QString& hint)
{
    QToolButton* button = toolBarButton(this, objectName, caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The stretch is the last item: with it alone count() is 1 and the button goes to index 0, the
    // next one to index 1.
    layout_->insertWidget(layout_->count() - 1, button);
    return button;
}

QFrame* ToolBar::addDivider(const QString& objectName)
{
    auto* divider = new QFrame(this);
    divider->setObjectName(objectName);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(8, 26);
    layout_->insertWidget(layout_->count() - 1, divider);
    return divider;
}

QVBoxLayout* toolBarFrame(QWidget& window, ToolBar*& toolBar)
{
    // The layout installs itself on the window, which must not have one yet.
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    toolBar = new ToolBar(&window);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(toolBar);
    return layout;
}

} // namespace orbelan::framework
