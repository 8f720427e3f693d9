#pragma once

#include "platform/report/PageSetup.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace orbelan::report {

enum class DrawKind { Text, Line, Box, CheckBox, Image };

// One thing drawn on a page, in page millimetres. The list of these is what
// every device paints, and what tests read.
struct DrawItem {
    DrawKind kind = DrawKind::Text;
    QString name;     // the element's name
    QRectF rect;      // page coordinates, mm
    QString text;     // text items; lines separated by '\n'
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    QColor fill;
    double penWidth = 0.2;
    bool checked = false;
    QImage image;
    SystemVariable variable = SystemVariable::None; // filled in after layout
    int groupRun = -1; // instance of the outermost group it was printed in
};

struct Page {
    std::vector<DrawItem> items;

    const DrawItem* find(const QString& name) const;
    std::vector<const DrawItem*> findAll(const QString& name) const;
    QStringList texts() const;
};

struct Document {
    PageSetup setup;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace orbelan::report
