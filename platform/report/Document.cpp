/*
 * Looks up the items of a laid-out page by name and lists its texts, both in the order in which
 * the items were added.
 */
#include "platform/report/Document.h"

namespace orbelan::report {

// The result points into items, so adding to that vector may invalidate it.
const DrawItem* Page::find(const QString& name) const
{
    for (const DrawItem& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

std::vector<const DrawItem*> Page::findAll(const QString& name) const
{
    std::vector<const DrawItem*> found;
    for (const DrawItem& item : items) {
        if (item.name == name)
            found.push_back(&item);
    }
    return found;
}

QStringList Page::texts() const
{
    QStringList list;
    for (const DrawItem& item : items) {
        if (item.kind == DrawKind::Text)
            list << item.text;
    }
    return list;
}

} // namespace orbelan::report
