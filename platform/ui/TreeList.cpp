/*
 * Builds nodes that own a record, spreads their separated text over the columns and turns drags
 * inside the tree into a nodeDropped signal. A drag passes from dragEnterEvent through
 * dragMoveEvent to dropEvent; the last two share dropTarget, which joins hitTest and canDropOn.
 * The tree changes only when moveNode is called.
 */
#include "platform/ui/TreeList.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <stdexcept>

namespace orbelan::ui {

namespace {

// Holds the image number apart from the icon, so nodeImage can return a number that has no picture
// in images_.
constexpr int kImageRole = Qt::UserRole + 1;

// A node that owns its record.
class Node : public QTreeWidgetItem {
public:
    std::any record;
};

} // namespace

TreeList::TreeList(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::InternalMove);
}

QTreeWidgetItem* TreeList::addNode(QTreeWidgetItem* parent, const QString& text, int image)
{
    auto* node = new Node;
    setNodeText(*node, text);
    setNodeImage(*node, image);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

void TreeList::setNodeText(QTreeWidgetItem& node, const QString& text)
{
    const QStringList parts = text.split(separator_);
    // Runs to the longer of the new parts and the existing columns, so old text is blanked: "a;b"
    // set on a node with three columns leaves the third empty.
    for (int column = 0; column < std::max<int>(parts.size(), node.columnCount()); ++column) {
        node.setText(column, parts.value(column));
        if (const auto found = alignments_.find(column); found != alignments_.end())
            node.setTextAlignment(column, found->second);
    }
}

QString TreeList::nodeText(const QTreeWidgetItem& node) const
{
    QStringList parts;
    for (int column = 0; column < node.columnCount(); ++column)
        parts << node.text(column);
    return parts.join(separator_);
}

void TreeList::setNodeImage(QTreeWidgetItem& node, int image)
{
    node.setData(0, kImageRole, image);
    // A number outside images_, such as -1, is kept but shows no icon. The icon is looked up now,
    // so setImages has to come before this call; it does not refresh existing nodes.
    node.setIcon(0, image >= 0 && image < images_.size() ? images_[image] : QIcon());
}

int TreeList::nodeImage(const QTreeWidgetItem& node) const
{
    const QVariant image = node.data(0, kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

void TreeList::setRecord(QTreeWidgetItem& node, std::any record)
{
    recordOf(node) = std::move(record);
}

std::any& TreeList::recordOf(QTreeWidgetItem& node)
{
    auto* own = dynamic_cast<Node*>(&node);
    if (!own)
        throw std::logic_error("a node not made by TreeList::addNode has no record");
    return own->record;
}

void TreeList::moveNode(QTreeWidgetItem& node, QTreeWidgetItem* newParent)
{
    // Climbs from the new parent to the top level; meeting `node` on the way means the target is
    // the node itself or lies below it.
    for (QTreeWidgetItem* p = newParent; p; p = p->parent())
        if (p == &node)
            return; // a node cannot go under itself
    // Remembered because taking out the current node makes the view choose another one.
    const bool wasCurrent = currentItem() == &node;
    // Taking detaches the node without deleting it, so its children and their records survive the
    // move.
    QTreeWidgetItem* taken = node.parent() ? node.parent()->takeChild(node.parent()->indexOfChild(&node))
                                           : takeTopLevelItem(indexOfTopLevelItem(&node));
    if (newParent)
        newParent->addChild(taken);
    else
        addTopLevelItem(taken);
    if (wasCurrent)
        setCurrentItem(taken);
}

QTreeWidgetItem* TreeList::hitTest(const QPoint& pos) const
{
    QTreeWidgetItem* node = itemAt(pos);
    if (!node)
        return nullptr;
    // Limits the row to column 0 at its present scroll position and width.
    const QRect cell = visualItemRect(node).intersected(
        QRect(header()->sectionViewportPosition(0), 0, header()->sectionSize(0), viewport()->height()));
    // The label ends after the text and a margin on both sides, plus the icon if there is one:
    // left 20, text 50 and margin 2 give 74, and an icon 16 wide makes it 90.
    int labelEnd = cell.left() + fontMetrics().horizontalAdvance(node->text(0)) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    if (!node->icon(0).isNull())
        labelEnd += iconSize().isValid() ? iconSize().width() : style()->pixelMetric(QStyle::PM_SmallIconSize);
    // From the row's left edge (its indentation) to the end of its label.
    return pos.x() <= std::min(labelEnd, cell.right()) ? node : nullptr;
}

bool TreeList::canDropOn(QTreeWidgetItem* target) const
{
    QTreeWidgetItem* dragged = currentItem();
    // An empty acceptDrop allows the drop. A target below the dragged node is not ruled out here;
    // moveNode leaves the tree as it is in that case.
    return dragged && target && target != dragged && (!acceptDrop || acceptDrop(dragged, target));
}

QTreeWidgetItem* TreeList::dropTarget(const QDropEvent& event) const
{
    if (event.source() != this)
        return nullptr;
    QTreeWidgetItem* target = hitTest(event.position().toPoint());
    return canDropOn(target) ? target : nullptr;
}

void TreeList::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the source is checked on entry, because Qt sends move events after an accepted enter;
    // the target is judged there.
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeList::dragMoveEvent(QDragMoveEvent* event)
{
    if (dropTarget(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeList::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* target = dropTarget(*event);
    // Nothing moves here: the owner moves the node when it agrees.
    event->setDropAction(Qt::IgnoreAction);
    // Since the action is not a move, the view that started the drag does not remove the dragged
    // row afterwards.
    event->accept();
    if (target)
        emit nodeDropped(currentItem(), target);
}

} // namespace orbelan::ui
