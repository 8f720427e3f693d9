#pragma once

#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <any>
#include <functional>
#include <map>

namespace orbelan::ui {

// A multi-column tree whose node text is split into its columns at a
// separator (';'), with node images from an image list, a record owned by each
// node, and drag and drop of a node with its subtree inside the tree. The tree
// never moves a node by itself on a drop: it asks `acceptDrop` while dragging
// and reports the drop with nodeDropped(); the owner moves the node with
// moveNode() once it has done its own work.
class TreeList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeList(QWidget* parent = nullptr);

    void setSeparator(QChar separator) { separator_ = separator; }
    void setImages(QList<QIcon> images) { images_ = std::move(images); }
    void setColumnAlignment(int column, Qt::Alignment alignment) { alignments_[column] = alignment; }

    // Adds a node as the last child of `parent` (null: at the top level).
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text, int image = -1);
    void setNodeText(QTreeWidgetItem& node, const QString& text);
    QString nodeText(const QTreeWidgetItem& node) const;
    void setNodeImage(QTreeWidgetItem& node, int image);
    int nodeImage(const QTreeWidgetItem& node) const;

    // The record a node owns; it dies with the node.
    static void setRecord(QTreeWidgetItem& node, std::any record);
    template <class T>
    static T* record(QTreeWidgetItem* node)
    {
        return node ? std::any_cast<T>(&recordOf(*node)) : nullptr;
    }

    // Moves `node` with its subtree to the end of `newParent`'s children
    // (null: the top level).
    void moveNode(QTreeWidgetItem& node, QTreeWidgetItem* newParent);

    // The node whose label, icon or indentation lies under `pos` (viewport
    // coordinates); null over empty space or other columns.
    QTreeWidgetItem* hitTest(const QPoint& pos) const;

    // Extra condition for a drop of the current node on a target.
    std::function<bool(QTreeWidgetItem* dragged, QTreeWidgetItem* target)> acceptDrop;
    // Whether the current node may be dropped on `target`.
    bool canDropOn(QTreeWidgetItem* target) const;

signals:
    void nodeDropped(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static std::any& recordOf(QTreeWidgetItem& node);
    QTreeWidgetItem* dropTarget(const QDropEvent& event) const;

    QChar separator_ = QLatin1Char(';');
    QList<QIcon> images_;
    std::map<int, Qt::Alignment> alignments_;
};

} // namespace orbelan::ui
