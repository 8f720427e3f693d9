/*
 * Turns a report design and its data rows into a Document of draw items placed in page
 * millimetres; nothing is painted here. An Engine starts a page, prints the body section with its
 * groups and nested sub-reports, closes the last page and then fills in the page numbers. Body
 * bands are prepared, measured, moved to a new page when they do not fit, and emitted. These steps
 * share the vertical position, the open groups and the current group run, so their order matters.
 */
#include "platform/report/Layout.h"

#include "platform/report/LayoutMath.h"

#include <QAbstractItemModel>

#include <map>

namespace orbelan::report {

namespace {

QString elementText(const Element& element, const Row& row)
{
    // A field wins over the fixed text, and a format function gets the raw value.
    if (!element.field.isEmpty())
        return element.format ? element.format(row.value(element.field)) : row.text(element.field);
    return element.text;
}

QImage elementPicture(const Element& element, const Row& row)
{
    if (element.field.isEmpty())
        return element.picture;
    const QByteArray bytes = row.value(element.field).toByteArray();
    // With no format named, Qt detects it from the bytes. Bytes it cannot read give a null image,
    // which emitBand leaves out.
    return QImage::fromData(bytes, element.imageFormat.isEmpty() ? nullptr : element.imageFormat.constData());
}

int rowCount(const Section& section)
{
    // A section without data still runs once, with an empty row.
    return section.data ? fetchAllRows(*section.data) : 1;
}

Row rowAt(const Section& section, int index)
{
    return section.data ? Row(section.data, index) : Row();
}

// The outermost group whose break field differs between two records;
// groups.size() when none does.
size_t firstBrokenGroup(const std::vector<Group>& groups, const Row& previous, const Row& current)
{
    for (size_t g = 0; g < groups.size(); ++g) {
        if (previous.value(groups[g].field) != current.value(groups[g].field))
            return g;
    }
    return groups.size();
}

// Good for one run, since run() moves the document out. The report and the metrics are held by
// reference and must live until it returns.
class Engine {
public:
    Engine(const Report& report, const TextMetrics& metrics, const QDateTime& printedAt)
        : report_(report), metrics_(metrics), printedAt_(printedAt), printable_(report.page.printable())
    {
        document_.setup = report.page;
    }

    Document run()
    {
        // Returns before the first page starts, so such a document has its page setup but no
        // pages.
        if (report_.body.data && fetchAllRows(*report_.body.data) == 0 && !report_.printWhenEmpty)
            return document_;
        startPage();
        printSection(report_.body, 0, true);
        finishPage();
        fillPageVariables();
        return std::move(document_);
    }

private:
    double bodyBottom() const { return printable_.bottom() - report_.pageFooter.height; }

    void startPage()
    {
        // Added first, so that the bands below land on it and a size of 1 marks the first page.
        document_.pages.emplace_back();
        y_ = printable_.top();
        bodyPlaced_ = false;
        printFixed(report_.pageHeader);
        if (document_.pages.size() == 1)
            printFixed(report_.title);
        printFixed(report_.columnHeader);
        // These headers go through printFixed, which never breaks the page, so openGroups_ cannot
        // change during the loop.
        for (const OpenGroup& open : openGroups_) {
            if (open.group->reprintHeader)
                printFixed(open.group->header, open.row, open.left);
        }
    }

    void finishPage()
    {
        y_ = bodyBottom();
        printFixed(report_.pageFooter);
    }

    void breakPage()
    {
        finishPage();
        startPage();
    }

    void printFixed(const Band& design) { printFixed(design, currentRow_, 0); }

    // Bands at the top or bottom of a page: never break the page.
    void printFixed(const Band& design, const Row& row, double left)
    {
        withPreparedBand(design, row, [&](const Band& band) {
            const Measured measured = measure(band, row);
            emitBand(band, measured, row, left);
            y_ += measured.geometry.height;
        });
    }

    void printSection(const Section& section, double left, bool outermost)
    {
        const int count = rowCount(section);
        printBand(section.header, count > 0 ? rowAt(section, 0) : Row(), left);
        Row previous;
        for (int i = 0; i < count; ++i) {
            const Row row = rowAt(section, i);
            // Only the main section sets this, so a page started inside a sub-report prints its
            // page bands with the main record.
            if (outermost)
                currentRow_ = row;
            // With groups region and city, a new region gives 0 and closes both, even when the
            // city stays equal; a new city alone gives 1; no change gives 2, and no footer or
            // header prints. The first row opens every group.
            const size_t broken = previous.isValid() ? firstBrokenGroup(section.groups, previous, row) : 0;
            if (previous.isValid())
                printGroupFooters(section, broken, previous, left);
            for (size_t g = broken; g < section.groups.size(); ++g) {
                startGroup(section.groups[g], outermost && g == 0);
                printBand(section.groups[g].header, row, left);
                // Pushed after the header has printed: were the group open earlier, a page break
                // caused by that header would print it twice when reprintHeader is set.
                openGroups_.push_back({&section.groups[g], row, left});
            }
            printBand(section.detail, row, left);
            previous = row;
        }
        if (previous.isValid())
            printGroupFooters(section, 0, previous, left);
        printBand(section.summary, previous, left);
    }

    void printGroupFooters(const Section& section, size_t downTo, const Row& row, double left)
    {
        // Goes from the innermost group outwards: with three groups and downTo 1 it prints 2, then
        // 1. The pop follows the footer, so a footer moved to a new page still finds its group
        // open and gets the reprinted header above it.
        for (size_t g = section.groups.size(); g-- > downTo;) {
            printBand(section.groups[g].footer, row, left);
            openGroups_.pop_back();
        }
    }

    // A new instance of the outermost group counts its own pages; the old
    // page is finished before the count moves on.
    void startGroup(const Group& group, bool counted)
    {
        // With nothing placed in the body the page is still fresh, and a break would leave an
        // empty one behind.
        const bool newPage = group.newPage && bodyPlaced_;
        if (newPage)
            finishPage();
        if (counted)
            ++run_;
        // Comes after the count, so the new page's header already carries the new run.
        if (newPage)
            startPage();
    }

    void printBand(const Band& design, const Row& row, double left)
    {
        withPreparedBand(design, row, [&](const Band& band) {
            const Measured measured = measure(band, row);
            // With the bottom at 270, a band of 10 mm at 265 moves on and one at 260 stays; the
            // tolerance absorbs rounding in the summed heights. A band taller than the page is not
            // split: it is placed on the fresh page without a second test.
            if (bodyPlaced_ && y_ + measured.geometry.height > bodyBottom() + 1e-6)
                breakPage();
            emitBand(band, measured, row, left);
            y_ += measured.geometry.height;
            bodyPlaced_ = true;
            for (const SubReport& sub : band.subReports) {
                if (!sub.visible)
                    continue;
                // Runs before printSection counts the rows, so it can still prepare the data for
                // this parent row.
                if (sub.beforeOpen)
                    sub.beforeOpen(row);
                printSection(sub.section, left + sub.left, false);
            }
        });
    }

    template <typename Print>
    void withPreparedBand(const Band& design, const Row& row, Print print)
    {
        // The hook changes a copy, so the report's design stays as it was for the next row.
        // Visibility is tested afterwards because the hook may show or hide the band.
        if (design.beforePrint) {
            Band band = design;
            band.beforePrint(band, row);
            if (band.visible && !band.empty())
                print(band);
        } else if (design.visible && !design.empty()) {
            print(design);
        }
    }

    // memoLines runs parallel to the band's elements and is empty for all but visible memos.
    // emitBand draws these same lines, so the text agrees with the height measured for it.
    struct Measured {
        BandGeometry geometry;
        std::vector<QStringList> memoLines;
    };

    Measured measure(const Band& band, const Row& row) const
    {
        Measured measured;
        std::vector<double> needed(band.elements.size(), 0.0);
        measured.memoLines.resize(band.elements.size());
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const Element& element = band.elements[i];
            if (element.kind != ElementKind::Memo || !element.visible)
                continue;
            measured.memoLines[i] = metrics_.wrap(elementText(element, row), element.font, element.rect.width());
            // Three lines of 4 mm need 12 mm.
            needed[i] = measured.memoLines[i].size() * metrics_.lineHeight(element.font);
        }
        measured.geometry = growBand(band, needed);
        return measured;
    }

    void emitBand(const Band& band, const Measured& measured, const Row& row, double left)
    {
        const BandGeometry& geometry = measured.geometry;
        Page& page = document_.pages.back();
        const QPointF origin(printable_.left() + left, y_);
        // Added before the elements because items are painted in list order; later it would cover
        // them.
        if (band.fill.isValid()) {
            DrawItem background;
            background.kind = DrawKind::Box;
            background.rect = QRectF(origin, QSizeF(printable_.right() - origin.x(), geometry.height));
            background.fill = band.fill;
            background.penWidth = 0;
            background.groupRun = run_;
            page.items.push_back(background);
        }
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const Element& element = band.elements[i];
            if (!element.visible)
                continue;
            DrawItem item = drawItem(element, geometry.rects[i].translated(origin), row, measured.memoLines[i]);
            if (item.kind == DrawKind::Image && item.image.isNull())
                continue;
            page.items.push_back(std::move(item));
        }
    }

    DrawItem drawItem(const Element& element, const QRectF& rect, const Row& row, const QStringList& memoLines)
    {
        DrawItem item;
        item.name = element.name;
        item.rect = rect;
        item.font = element.font;
        item.alignment = element.alignment;
        item.color = element.color;
        item.fill = element.fill;
        item.penWidth = element.penWidth;
        item.groupRun = run_;
        switch (element.kind) {
        case ElementKind::Text:
            item.kind = DrawKind::Text;
            // Clearing the variable when there is a field keeps fillPageVariables from overwriting
            // the field's text.
            item.variable = element.field.isEmpty() ? element.variable : SystemVariable::None;
            item.text = item.variable == SystemVariable::None ? elementText(element, row) : timeText(item.variable);
            break;
        case ElementKind::Memo:
            item.kind = DrawKind::Text;
            item.text = memoLines.join(u'\n');
            break;
        case ElementKind::Line:
            item.kind = DrawKind::Line;
            break;
        case ElementKind::Box:
            item.kind = DrawKind::Box;
            break;
        case ElementKind::CheckBox:
            item.kind = DrawKind::CheckBox;
            item.checked = row.value(element.field).toString().trimmed() == element.checkedValue;
            break;
        case ElementKind::Image:
            item.kind = DrawKind::Image;
            item.image = elementPicture(element, row);
            item.rect = fitKeepingAspect(item.image.size(), rect);
            break;
        }
        return item;
    }

    QString timeText(SystemVariable variable) const
    {
        switch (variable) {
        case SystemVariable::PrintDate:
            return printedAt_.toString(QStringLiteral("dd/MM/yyyy"));
        case SystemVariable::PrintTime:
            return printedAt_.toString(QStringLiteral("HH:mm:ss"));
        case SystemVariable::PrintDateTime:
            return printedAt_.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        default:
            return {}; // page numbers: second pass
        }
    }

    // Second pass: page numbers and counts, per document and per group instance.
    void fillPageVariables()
    {
        std::map<int, PageSpan> spans;
        const int pages = document_.pageCount();
        for (int p = 0; p < pages; ++p) {
            for (const DrawItem& item : document_.pages[p].items) {
                // Pages are read in ascending order, so the first insertion fixes where a run
                // begins and later items only move its end.
                auto [it, added] = spans.try_emplace(item.groupRun, PageSpan{p, p});
                it->second.last = p;
            }
        }
        for (int p = 0; p < pages; ++p) {
            for (DrawItem& item : document_.pages[p].items) {
                const PageSpan span = item.groupRun < 0 ? PageSpan{0, pages - 1} : spans[item.groupRun];
                switch (item.variable) {
                case SystemVariable::PageNumber:
                    item.text = QString::number(p + 1);
                    break;
                case SystemVariable::PageCount:
                    item.text = QString::number(pages);
                    break;
                case SystemVariable::GroupPageNumber:
                    // A run on page indexes 2 to 4 shows 3 - 2 + 1 = 2 on index 3.
                    item.text = QString::number(p - span.first + 1);
                    break;
                case SystemVariable::GroupPageCount:
                    item.text = QString::number(span.count());
                    break;
                default:
                    break;
                }
            }
        }
    }

    const Report& report_;
    const TextMetrics& metrics_;
    const QDateTime printedAt_;
    const QRectF printable_;
    Document document_;
    Row currentRow_;
    // Groups whose header has printed and whose footer has not, outermost first.
    struct OpenGroup {
        const Group* group;
        Row row;
        double left;
    };
    std::vector<OpenGroup> openGroups_;
    // Top of the next band, in page millimetres.
    double y_ = 0;
    bool bodyPlaced_ = false;
    // Number of the current outermost group instance, -1 until the first one starts.
    int run_ = -1;
};

} // namespace

Document layOut(const Report& report, const TextMetrics& metrics, const QDateTime& printedAt)
{
    return Engine(report, metrics, printedAt).run();
}

Document layOut(const Report& report)
{
    const FontTextMetrics metrics;
    // The clock is read once, so every page shows the same time.
    return layOut(report, metrics, QDateTime::currentDateTime());
}

} // namespace orbelan::report
