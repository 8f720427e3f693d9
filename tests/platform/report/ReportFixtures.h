/*
 * Gives report tests text measurements that do not depend on real fonts, and small item models
 * built from literal rows.
 */
#pragma once

#include "platform/report/TextMetrics.h"

#include <QStandardItemModel>
#include <QVariant>

#include <memory>
#include <vector>

namespace orbelan::report::testing {

// Fixed pitch: every character 2 mm wide, every line 4 mm high; lines break
// anywhere.
class FixedMetrics : public TextMetrics {
public:
    static constexpr double kCharWidth = 2.0;
    static constexpr double kLineHeight = 4.0;

    double lineHeight(const QFont&) const override { return kLineHeight; }
    QStringList wrap(const QString& text, const QFont&, double width) const override
    {
        // A width of 20 gives 10 characters a line, so 25 characters split into 10, 10 and 5. The
        // minimum of 1 keeps the loop below advancing when the width is under 2.
        const int perLine = std::max(1, static_cast<int>(width / kCharWidth));
        QStringList lines;
        for (const QString& paragraph : text.split(u'\n')) {
            // The inner loop adds nothing for an empty paragraph, so its blank line is added here;
            // "a\n\nb" gives three lines.
            if (paragraph.isEmpty())
                lines << QString();
            for (int i = 0; i < paragraph.size(); i += perLine)
                lines << paragraph.mid(i, perLine);
        }
        return lines;
    }
};

// A model whose header names the fields, as the datasets' models do.
inline std::unique_ptr<QStandardItemModel> table(const QStringList& fields,
                                                 const std::vector<std::vector<QVariant>>& rows)
{
    auto model = std::make_unique<QStandardItemModel>(static_cast<int>(rows.size()), fields.size());
    model->setHorizontalHeaderLabels(fields);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            auto* item = new QStandardItem;
            // Every row must have at least as many cells as there are fields, because the index is
            // not checked.
            item->setData(rows[r][c], Qt::EditRole);
            // The model takes ownership of the item.
            model->setItem(r, c, item);
        }
    }
    return model;
}

} // namespace orbelan::report::testing
