/*
 * Tests a tree widget whose nodes take their columns from one text split at semicolons, carry an
 * image number and can own a record of any type. The fixture builds Presunto over Temperos over
 * Sal, with Embalagem beside them at the top level. The tests change, move or delete these nodes
 * and query hit testing and drop rules on them.
 */
#include "platform/ui/TreeList.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QHeaderView>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

using namespace orbelan::ui;

namespace {

struct Option {
    double id = 0;
    // Lets a test see when the record dies: a weak_ptr to it expires once the last copy is
    // destroyed.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class TreeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.setColumnCount(3);
        tree.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        tree.setImages({QIcon(pixmap), QIcon(pixmap), QIcon(pixmap)});
        tree.resize(600, 300);
        // Fixes the border between the first two columns at 300, on which the x positions in the
        // hit test rely.
        tree.header()->resizeSection(0, 300);
        tree.show();
        // Only semicolons separate columns, so the decimal comma in 12,5 stays in the text. The
        // last argument is the index of the node's image.
        root = tree.addNode(nullptr, QStringLiteral("Presunto;12,5;KG"), 0);
        group = tree.addNode(root, QStringLiteral("Temperos; ;"), 1);
        salt = tree.addNode(group, QStringLiteral("Sal;0,2;KG"), 2);
        other = tree.addNode(nullptr, QStringLiteral("Embalagem;1;PC"), 1);
        // A node under a collapsed parent has no visible rectangle, and the hit test needs one for
        // salt.
        tree.expandAll();
    }

    TreeList tree;
    QTreeWidgetItem* root;
    QTreeWidgetItem* group;
    QTreeWidgetItem* salt;
    QTreeWidgetItem* other;
};

TEST_F(TreeListTest, NodeTextIsSplitIntoColumns)
{
    EXPECT_EQ(salt->text(0), QStringLiteral("Sal"));
    EXPECT_EQ(salt->text(1), QStringLiteral("0,2"));
    EXPECT_EQ(salt->text(2), QStringLiteral("KG"));
    EXPECT_EQ(salt->textAlignment(1), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(tree.nodeText(*salt), QStringLiteral("Sal;0,2;KG"));
    EXPECT_EQ(tree.nodeImage(*salt), 2);
    EXPECT_FALSE(salt->icon(0).isNull());

    tree.setNodeText(*salt, QStringLiteral("Sal refinado"));
    EXPECT_EQ(tree.nodeText(*salt), QStringLiteral("Sal refinado;;")); // old columns cleared
}

TEST_F(TreeListTest, ANodeOwnsItsRecord)
{
    Option option{42};
    std::weak_ptr<int> alive = option.alive;
    // Moved, not copied, so the local option keeps no share of alive and the node's record is its
    // sole owner.
    TreeList::setRecord(*salt, std::move(option));
    ASSERT_NE(TreeList::record<Option>(salt), nullptr);
    EXPECT_EQ(TreeList::record<Option>(salt)->id, 42);
    // A node without a record and a null node both give null, so callers can test the result
    // alone.
    EXPECT_EQ(TreeList::record<Option>(group), nullptr);
    EXPECT_EQ(TreeList::record<Option>(nullptr), nullptr);

    delete root; // takes its subtree with it
    EXPECT_TRUE(alive.expired());
}

TEST_F(TreeListTest, MoveNodeTakesTheSubtreeAndRefusesItsOwnDescendants)
{
    tree.setCurrentItem(group);
    tree.moveNode(*group, other);
    EXPECT_EQ(group->parent(), other);
    EXPECT_EQ(other->indexOfChild(group), other->childCount() - 1);
    EXPECT_EQ(salt->parent(), group);
    EXPECT_EQ(tree.currentItem(), group);

    // By now other holds group, which holds salt, so this move would put other beneath itself. It
    // is ignored and other stays at the top level.
    tree.moveNode(*other, salt);
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(TreeListTest, HitTestCoversIndentationIconAndLabelOnly)
{
    // The rectangle starts after the indentation. Its first 16 pixels or so hold the icon, so an
    // offset of 4 hits the icon and one of 20 the label.
    const QRect row = tree.visualItemRect(salt);
    const int y = row.center().y();
    struct Case {
        const char* name;
        int x;
        QTreeWidgetItem* expected;
    };
    const Case cases[] = {
        {"indentation", 2, salt},
        {"icon", row.left() + 4, salt},
        {"label", row.left() + 20, salt},
        {"empty part of the first column", 290, nullptr},
        {"second column", 350, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.hitTest(QPoint(c.x, y)), c.expected) << c.name;
    EXPECT_EQ(tree.hitTest(QPoint(2, tree.viewport()->height() - 2)), nullptr) << "below the last node";
}

TEST_F(TreeListTest, DropTargets)
{
    // The current item counts as the one being dragged.
    tree.setCurrentItem(salt);
    EXPECT_FALSE(tree.canDropOn(nullptr));
    EXPECT_FALSE(tree.canDropOn(salt));
    EXPECT_TRUE(tree.canDropOn(other));
    // The callback narrows the built-in rules: other has image 1 and is accepted, root has image 0
    // and is refused.
    tree.acceptDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        return dragged == salt && tree.nodeImage(*target) == 1;
    };
    EXPECT_TRUE(tree.canDropOn(other));
    EXPECT_FALSE(tree.canDropOn(root));
    tree.setCurrentItem(nullptr);
    // With no current item nothing is being dragged, so even a valid target is refused.
    EXPECT_FALSE(tree.canDropOn(other));
}

} // namespace
