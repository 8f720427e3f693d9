#pragma once

#include "platform/report/PageSetup.h"
#include "platform/report/Row.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class QAbstractItemModel;

namespace orbelan::report {

// Values the engine supplies while it prints. Page counts are known only
// after the whole report is laid out, so texts that show them are filled in
// by a second pass.
enum class SystemVariable {
    None,
    PageNumber,
    PageCount,
    GroupPageNumber, // page within the current outermost group
    GroupPageCount,  // pages of the current outermost group
    PrintDate,
    PrintTime,
    PrintDateTime,
};

enum class ElementKind { Text, Memo, Line, Box, CheckBox, Image };

// One printable thing on a band. Positions and sizes in millimetres,
// relative to the band's top left corner.
struct Element {
    ElementKind kind = ElementKind::Text;
    QString name;
    QRectF rect;
    bool visible = true;

    // What a text, memo, check box or image shows: a bound field of the
    // band's record, else a system variable, else the literal text.
    QString text;
    QString field;
    SystemVariable variable = SystemVariable::None;
    std::function<QString(const QVariant&)> format; // field value -> text; default: the model's display text

    QFont font{QStringLiteral("Arial"), 9};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    QColor fill;            // invalid: transparent
    double penWidth = 0.2;  // lines, boxes and check boxes, mm; 0: no outline
    QString checkedValue = QStringLiteral("1"); // check box: checked when the field's text equals it
    QImage picture;         // image without a field: a fixed picture
    QByteArray imageFormat; // image kind of the BLOB ("JPEG", "PNG", ...); empty: detected from the bytes

    static Element label(const QString& name, const QRectF& rect, const QString& text);
    static Element dataField(const QString& name, const QRectF& rect, const QString& field);
    // Text that grows downwards with its wrapped lines; the band grows with it.
    static Element memo(const QString& name, const QRectF& rect, const QString& field);
    static Element systemData(const QString& name, const QRectF& rect, SystemVariable variable);
    // From the top left to the bottom right corner of rect (height 0: horizontal).
    static Element line(const QString& name, const QRectF& rect);
    static Element box(const QString& name, const QRectF& rect);
    static Element checkBox(const QString& name, const QRectF& rect, const QString& field, const QString& checkedValue);
    // A picture from a BLOB field, stretched to rect keeping its proportions and centred.
    static Element image(const QString& name, const QRectF& rect, const QString& field);
};

struct SubReport;

// A horizontal strip printed as a whole on one page.
struct Band {
    double height = 0; // mm; memos can make it taller
    bool visible = true;
    QColor fill;       // background; invalid: none
    std::vector<Element> elements;
    // Printed below the band's own elements, one after the other; they flow
    // over pages like the main data.
    std::vector<SubReport> subReports;
    // Runs before each print on a copy of the band: may hide it, hide or move
    // elements, change fonts and image kinds for this record.
    std::function<void(Band&, const Row&)> beforePrint;

    Element* element(const QString& name);
    const Element* element(const QString& name) const;
    SubReport* subReport(const QString& name);
    bool empty() const { return height <= 0 && elements.empty() && subReports.empty(); }
};

// A group breaks when the value of its field changes between records.
struct Group {
    QString field;
    bool newPage = false;       // each group starts on a page of its own
    bool reprintHeader = false; // the header again at the top of each further page of the group
    Band header;
    Band footer;
};

// Bands over one data source. Records come from the model's rows; a null
// model stands for a single record without data.
struct Section {
    const QAbstractItemModel* data = nullptr;
    Band header;                // once, before the first record
    std::vector<Group> groups;  // outermost first
    Band detail;                // once per record
    Band summary;               // once, after the last record
};

struct SubReport {
    QString name;
    double left = 0; // mm, from the left edge of the band that holds it
    bool visible = true;
    // Runs before the sub-report prints, with the record of the band that
    // holds it: the place to reopen its data for that record.
    std::function<void(const Row& master)> beforeOpen;
    Section section;
};

struct Report {
    PageSetup page;
    Band pageHeader;   // top of every page
    Band title;        // first page, below the page header
    Band columnHeader; // every page, below the page header (and title)
    Band pageFooter;   // bottom of every page
    Section body;
    bool printWhenEmpty = false; // an empty data source still prints the page frame
};

} // namespace orbelan::report
