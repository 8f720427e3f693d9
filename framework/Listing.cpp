/*
 * Turns a grid on the screen into a printable list. The constructor lays out the frame of page
 * header and footer, CriaRelatorio reads the grid's columns, has them placed and lets buildListing
 * add the bands and elements, and Preview lays the report out and shows it. Later steps find the
 * frame's elements by name, so those names tie the functions together. The logo comes from a
 * function shared by all reports, which each report copies when it is constructed.
 */
#include "framework/Listing.h"

#include "framework/ListingPreview.h"
#include "platform/report/Layout.h"
#include "platform/ui/Focus.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <optional>
#include <utility>

namespace orbelan::framework {

namespace {

using report::Element;
using report::pixelsToMm;
using report::SystemVariable;

// A4 is 210 mm wide, and 10 mm on each side leave 190, so this goes with the 10 given to a4() in
// the constructor.
constexpr double kBandWidth = 190.0;  // portrait printable width, mm
constexpr double kHeaderHeight = 20.0;
constexpr double kFooterHeight = 8.0;

// Each name must exist in the footer that footerTexts builds, because buildListing uses the
// lookup's result directly. The issuer, QRLabel4, is left out and stays at the left edge.
const QStringList kFooterElementsMoved = {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"};

// Starts at 45 mm to clear the 40 mm logo and ends at the band's right edge, 45 + 145 = 190.
Element titleLabel()
{
    Element title = Element::label("QRLabel1", {45, 2, kBandWidth - 45, 9}, QStringLiteral("Título do Relatório"));
    title.font.setPointSize(14);
    title.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return title;
}

Element logo()
{
    return Element::image("QRImage1", {0, 0, 40, 16}, QString());
}

// The page number ends at 172 + 18 = 190 mm, the right edge of the portrait band.
std::vector<Element> footerTexts(const QString& issuer)
{
    Element page = Element::systemData("QRSysData2", {172, 2, 18, 4}, SystemVariable::PageNumber);
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    return {Element::label("QRLabel4", {0, 2, 80, 4}, issuer),
            Element::label("QRLabel5", {92, 2, 16, 4}, QStringLiteral("Emissão:")),
            Element::systemData("QRSysData1", {108, 2, 40, 4}, SystemVariable::PrintDateTime),
            Element::label("QRLabel6", {155, 2, 16, 4}, QStringLiteral("Página:")), page};
}

// A local static exists from the first call on, so the source can be set whatever the order in
// which other statics are initialised.
LogoSource& listingLogoSource()
{
    static LogoSource source;
    return source;
}

QString nameFor(const QString& prefix, const QString& field)
{
    return prefix + field;
}

} // namespace

TF_Relatorio_Default::TF_Relatorio_Default() : TF_Relatorio_Default(Frame::Default) {}

// Returns the previous source, so a caller can put it back. Reports already constructed keep the
// one they copied.
LogoSource setListingLogoSource(LogoSource source)
{
    return std::exchange(listingLogoSource(), std::move(source));
}

TF_Relatorio_Default::TF_Relatorio_Default(Frame frame) : logoSource_(listingLogoSource())
{
    report_.page = report::PageSetup::a4(10);
    // Only the Default5 frame prints a report without rows.
    report_.printWhenEmpty = frame == Frame::Default5;
    report_.pageHeader.height = kHeaderHeight;
    report_.pageFooter.height = kFooterHeight;
    // The line names depend on the frame: QRShape2 is the footer line in Default but the header
    // line otherwise, so a lookup by that name has to know the frame.
    const Element headerLine = Element::line(frame == Frame::Default ? "QRShape1" : "QRShape2", {0, 18, kBandWidth, 0});
    const Element footerLine = Element::line(frame == Frame::Default ? "QRShape2" : "ShapeRodape", {0, 0.5, kBandWidth, 0});
    if (frame == Frame::Default) {
        report_.pageHeader.elements = {logo(), titleLabel(), headerLine};
        report_.pageFooter.elements = {footerLine};
        for (Element& text : footerTexts(QStringLiteral("ZORPA - Sistemas Corporativos")))
            report_.pageFooter.elements.push_back(text);
    } else {
        report_.pageHeader.elements = {titleLabel(), logo(), headerLine};
        report_.pageFooter.elements = footerTexts(QStringLiteral(" ZORPA - Sistemas Corporativos"));
        report_.pageFooter.elements.push_back(footerLine);
    }
}

void TF_Relatorio_Default::setTitle(const QString& title)
{
    report_.pageHeader.element("QRLabel1")->text = title;
}

QString TF_Relatorio_Default::title() const
{
    return report_.pageHeader.element("QRLabel1")->text;
}

// Fetches the logo the first time the report is asked for while the image is visible. A hidden
// image costs no load and can still get its picture on a later call.
const report::Report& TF_Relatorio_Default::report()
{
    Element* image = report_.pageHeader.element("QRImage1");
    if (image->visible && !logoLoaded_ && logoSource_) {
        // Set before the call, so a source that fails or gives no picture is not asked again.
        logoLoaded_ = true;
        try {
            const QImage picture = logoSource_();
            if (!picture.isNull())
                image->picture = picture;
        } catch (const std::exception&) {
            // the designed picture stays
        }
    }
    return report_;
}

void TF_Relatorio_Default::Preview()
{
    // The optional is declared outside the block so that the preview outlives the wait cursor,
    // which is gone before the window opens.
    std::optional<ListingPreview> preview;
    {
        const ui::WaitCursor wait; // every row of the list is read first
        preview.emplace(report::layOut(report()));
    }
    preview->Execute();
}

// Returns the columns in the order seen on the screen, including hidden ones, which are only
// marked. Without a model the result is empty.
std::vector<GridColumn> gridColumns(const QTableView& grid, const std::function<db::FieldType(int column)>& typeOf)
{
    std::vector<GridColumn> columns;
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return columns;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header is walked by visual position, so a column the user has dragged to the front
        // comes first here, while the model is still asked by its logical index.
        const int c = header->logicalIndex(visual);
        GridColumn column;
        column.title = model->headerData(c, Qt::Horizontal).toString();
        column.field = report::fieldName(*model, c);
        column.hidden = grid.isColumnHidden(c);
        // Qt reports a width of 0 for a hidden column, so the default section size stands in.
        column.width = column.hidden ? header->defaultSectionSize() : grid.columnWidth(c);
        column.type = typeOf ? typeOf(c) : db::FieldType::String;
        column.titleAlignment = Qt::Alignment(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        // The first row speaks for the whole column; without rows the alignment keeps its default.
        if (model->rowCount() > 0)
            column.alignment = Qt::Alignment(model->index(0, c).data(Qt::TextAlignmentRole).toInt());
        columns.push_back(column);
    }
    return columns;
}

// Fills the report by appending to its bands, so it is meant to run once per report; a second call
// would add every column again. The constructor must have built the frame first.
void buildListing(report::Report& report, const QAbstractItemModel* data, const ListingLayout& layout,
                  ListingKind listing)
{
    const bool five = listing == ListingKind::Listagem5;
    // The report takes the model by pointer, so the model has to live until the report has been
    // laid out.
    report.body.data = data;
    report.columnHeader.height = pixelsToMm(five ? 20 : 18);
    report.columnHeader.fill = QColor(0xC0, 0xC0, 0xC0); // silver
    report.body.detail.height = pixelsToMm(five ? 17 : 14);

    // the frame's lines give way to a line along the top of the footer
    for (report::Band* band : {&report.pageHeader, &report.pageFooter}) {
        for (Element& element : band->elements) {
            if (element.kind == report::ElementKind::Line)
                element.visible = false;
        }
    }
    const double width = layout.landscape ? pixelsToMm(kLandscapeWidth) : kBandWidth;
    // Added after the loop above, which would otherwise hide this line as well.
    report.pageFooter.elements.push_back(Element::line("LinhaRodape", {0, 0, width, 0}));

    if (layout.landscape) {
        // Set before the title is widened, since printable() has to give the landscape width.
        // Moving only the right edge leaves the title's start clear of the logo.
        report.page.orientation = report::Orientation::Landscape;
        // the title is right-justified to the band, which widens with the page
        report.pageHeader.element("QRLabel1")->rect.setRight(report.page.printable().width());
        for (const QString& name : kFooterElementsMoved)
            report.pageFooter.element(name)->rect.translate(pixelsToMm(kFooterShift), 0);
    }
    for (const PlacedColumn& column : layout.columns) {
        // In pixels the title runs from 2 to 17, inside a header band of 18 or 20.
        const QRectF header(pixelsToMm(column.left), pixelsToMm(2), pixelsToMm(column.width), pixelsToMm(15));
        Element title = Element::label(nameFor("Titulo", column.field), header, column.title);
        title.font.setBold(true);
        title.alignment = column.titleAlignment | Qt::AlignVCenter;
        report.columnHeader.elements.push_back(title);

        // Left and width are those of the title, so values stand under their caption. The cell
        // runs from pixel 1 to 14, which just fits the smaller detail band of 14.
        const QRectF cell(header.left(), pixelsToMm(1), header.width(), pixelsToMm(13));
        Element value = Element::dataField(nameFor("Campo", column.field), cell, column.field);
        value.alignment = column.alignment | Qt::AlignVCenter;
        report.body.detail.elements.push_back(value);
    }
}

// Without a model nothing is added and the report keeps only its frame. An empty typeOf makes each
// column count as text.
void TF_Listagem::CriaRelatorio(const QTableView& grid, const std::function<db::FieldType(int column)>& typeOf)
{
    if (!grid.model())
        return;
    buildListing(report_, grid.model(), layOutColumns(gridColumns(grid, typeOf), ListingKind::Listagem, GridKind::DataGrid),
                 ListingKind::Listagem);
}

// Unlike TF_Listagem, the caller says which kind of grid it is, and layOutColumns gets that kind
// for placing the columns.
void TF_Listagem5::CriaRelatorio(const QTableView& grid, GridKind kind,
                                 const std::function<db::FieldType(int column)>& typeOf)
{
    if (!grid.model())
        return;
    buildListing(report_, grid.model(), layOutColumns(gridColumns(grid, typeOf), ListingKind::Listagem5, kind),
                 ListingKind::Listagem5);
}

} // namespace orbelan::framework
