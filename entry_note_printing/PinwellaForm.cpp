/*
 * Prints products and services in two areas of the same form and carries running totals from page
 * to page. The entry point reads the header, opens the report and lets PinwellaPrint lay out the
 * pages; it then marks the note and closes the report, in that order. Within a print, run offers
 * one product at a time and then asks printServices whether the page is ready for its services;
 * carryOver closes a page that has a successor and opens the next. The line counters belong to the
 * current page, the totals to the whole note.
 */
#include "entry_note_printing/Layouts.h"
#include "entry_note_printing/NoteForm.h"
#include "entry_note_printing/PrintFormats.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

const QString Tag = QStringLiteral("/*PRG #8153*/");
const QString CarriedTo = QStringLiteral("A TRANSPORTAR....    ");
const QString CarriedFrom = QStringLiteral("DE TRANSPORTE ..... ");
const QString ItemQuantityMask = QStringLiteral("#,##0.00");
const QString ItemRateMask = QStringLiteral("#0");

constexpr int FirstProductLine = 26;
constexpr int FirstServiceLine = 42;
constexpr int CarryColumn = 28;
constexpr int ProductLinesOfAPage = 10;
// Up to this many services wait for the last product; a run prints one more.
constexpr int ServicesBesideTheLastProduct = 12;
// Filled once on each page: by carryOver when the note goes on, by run on the last page.
constexpr Position Stub{84, 87};

NoteFieldsMap formMap()
{
    NoteFieldsMap map;
    map.geometry = {88, 166, LinesPerInch::Oito, Pitch::S12cpp, true};
    map.header = {Tag, Party::Supplier, false};
    map.itemsTag = Tag;
    map.markTag = Tag;
    map.entryMark = {4, 74};
    map.number = {3, 86};
    map.numberStyle = textprint::style::None;
    map.natureDescription = {11, 1};
    map.natureCode = {11, 33};
    map.party = {14, 2};
    map.partyDocument = {14, 63};
    map.issueDate = {14, 86};
    map.address = {16, 2};
    map.district = {16, 49};
    map.postalCode = {16, 73};
    map.entryDate = {16, 86};
    map.city = {18, 2};
    map.phone = {18, 45};
    map.state = {18, 59};
    map.stateRegistration = {18, 63};
    map.totalsLine1 = 58;
    map.totalsColumns1 = {8, 24, 50, 70, 82};
    map.totalsLine2 = 60;
    map.totalsColumns2 = {8, 24, 0, 70, 82};
    map.carrierName = {63, 4};
    map.freightType = {63, 56};
    map.carrierDocument = {63, 75};
    map.carrierAddress = {65, 4};
    map.carrierCity = {65, 48};
    map.carrierState = {65, 70};
    map.carrierRegistration = {65, 75};
    map.volumes = {67, 10};
    map.species = {67, 20};
    map.grossWeight = {67, 72};
    map.netWeight = {67, 85};
    return map;
}

// Cover the two boxes that run fills with the credited ISS and the services total on the last
// page.
const std::vector<Mask> ServiceMasks = {{53, 86, 6}, {48, 86, 6}};
const std::vector<Mask> NoteMasks = {
    {58, 8, 6}, {58, 24, 6}, {58, 50, 6}, {58, 70, 6}, {58, 82, 6},
    {60, 8, 6}, {60, 24, 6}, {60, 50, 6}, {60, 70, 6}, {60, 82, 6},
    {63, 4, 16}, {63, 56, 1}, {63, 60, 8}, {63, 75, 8},
    {65, 4, 16}, {65, 48, 16}, {65, 70, 2}, {65, 75, 9},
    {67, 10, 3}, {67, 20, 5}, {67, 72, 7}, {67, 85, 7}};

QString itemValue(const db::Decimal& value, const QString& mask, int width)
{
    return positiveOnly(value, PreencheEsquerda(formatNumber(mask, value), width));
}

// One print of the form: products from line 26 and services from line 42,
// over as many pages as they need. A page takes ten product lines; the
// services wait for them, and the last product waits for the last services
// (at most twelve besides it), so that the last page gets both.
class PinwellaPrint {
public:
    PinwellaPrint(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header)
        : printer_(printer), map_(map), header_(header)
    {
    }

    // Meant for one call on each object, since the counters and totals are not set back. A note
    // without items skips the loop and gets one page with header, observations and totals.
    void run(double key)
    {
        EntryNoteSource& source = entryNoteSource();
        printNoteHeader(printer_, map_, header_);
        products_ = source.groupItems(key, MaterialGroup::Products, Tag);
        services_ = source.groupItems(key, MaterialGroup::Services, Tag);
        while (productsLeft() > 0 || servicesLeft() > 0) {
            // With 3 products and 20 services, two products go out, then the last one waits while
            // thirteen services fill the page. The next page takes the third product and the seven
            // services left.
            if (productsLeft() > 1 || (productsLeft() == 1 && servicesLeft() <= ServicesBesideTheLastProduct))
                printProduct();
            printServices();
        }
        printObservations();
        // The list keeps its rows after they are printed, so this asks whether the note has
        // services at all, even if an earlier page showed them.
        if (!services_.empty()) {
            put(printer_, {48, 84}, moneyAligned(source.creditedIss(key, Tag)));
            put(printer_, {53, 84}, moneyAligned(source.servicesTotal(key, Tag)));
        }
        printNoteTotals(printer_, map_, header_);
        printNoteCarrier(printer_, map_, header_);
        put(printer_, Stub, noteNumberText(header_.NOTA_ENTRADA));
    }

private:
    // The index never passes the size, because callers test for a remaining row before they print
    // one; otherwise the unsigned difference would wrap.
    int productsLeft() const { return static_cast<int>(products_.size() - nextProduct_); }
    int servicesLeft() const { return static_cast<int>(services_.size() - nextService_); }

    void printProduct()
    {
        const NoteItem& item = products_[nextProduct_++];
        const int line = productLine_++;
        productsTotal_ += item.VALOR_TOTAL;
        put(printer_, {line, 1}, PreencheEsquerda(item.CODIGO_MATERIAL, 5));
        put(printer_, {line, 11}, item.DESCRICAO.left(28));
        put(printer_, {line, 57}, item.CODIGO_SITUACAO_TRIBUTARIA);
        put(printer_, {line, 62}, item.UNIDADE_ENTRADA);
        // The widths keep the values apart: the quantity ends at column 71, the unit value from 74
        // at 80, and the total from 84 at 93, before the rate at 95.
        put(printer_, {line, 65}, itemValue(item.QUANTIDADE_UND, ItemQuantityMask, 7));
        put(printer_, {line, 74}, itemValue(item.VALOR_UNITARIO, MoneyMask, 7));
        put(printer_, {line, 84}, itemValue(item.VALOR_TOTAL, MoneyMask, 10));
        put(printer_, {line, 95}, positiveOnly(item.ALIQUOTA_ICMS, formatNumber(ItemRateMask, item.ALIQUOTA_ICMS)));
        ++productLinesOnPage_;
    }

    void printService()
    {
        const NoteItem& item = services_[nextService_++];
        const int line = serviceLine_++;
        servicesTotal_ += item.VALOR_TOTAL;
        put(printer_, {line, 5}, item.DESCRICAO.left(28));
        put(printer_, {line, 50}, itemValue(item.QUANTIDADE_UND, ItemQuantityMask, 7));
        put(printer_, {line, 65}, itemValue(item.VALOR_UNITARIO, MoneyMask, 7));
        // Ten wide from column 74, the total ends at 83, just left of the ISS and services boxes
        // at 84.
        put(printer_, {line, 74}, itemValue(item.VALOR_TOTAL, MoneyMask, 10));
    }

    // Runs when the products are done or fill the page, and when the last
    // product waits for more services than a page holds beside it.
    void printServices()
    {
        const bool lastProductWaits = productsLeft() == 1 && servicesLeft() > ServicesBesideTheLastProduct;
        // With products left and room on the page, control returns to run for the next product.
        if (productsLeft() > 0 && productLinesOnPage_ < ProductLinesOfAPage && !lastProductWaits)
            return;
        for (int run = 0; servicesLeft() > 0 && run <= ServicesBesideTheLastProduct; ++run) {
            // Keeps a service for the final page. With 25 products and 5 services, the first page
            // takes ten products and four services, and the fifth service waits.
            if (productsLeft() > 0 && servicesLeft() == 1)
                break; // the last service waits for the last products
            printService();
        }
        if (productsLeft() > 0 || servicesLeft() > 0)
            carryOver();
    }

    void carryOver()
    {
        // The counters already point to the first free line, so the carried total stands right
        // under the last row. A total of zero prints no carry line, here or on the next page.
        if (productsTotal_ > db::Decimal())
            put(printer_, {productLine_, CarryColumn}, CarriedTo + formatNumber(CarryMask, productsTotal_));
        if (servicesTotal_ > db::Decimal())
            put(printer_, {serviceLine_, CarryColumn}, CarriedTo + formatNumber(CarryMask, servicesTotal_));
        if (!services_.empty())
            printMasks(printer_, ServiceMasks);
        printMasks(printer_, NoteMasks);
        // A continued form's stub carries the number as it reads.
        put(printer_, Stub, lastSixText(header_.NOTA_ENTRADA));

        // Everything for the old page must be written before this call; the header and the
        // counters after it belong to the new one.
        printer_.NovaPagina();
        printNoteHeader(printer_, map_, header_);
        productLine_ = FirstProductLine;
        serviceLine_ = FirstServiceLine;
        productLinesOnPage_ = 0;
        if (productsTotal_ > db::Decimal()) {
            put(printer_, {productLine_++, 2}, CarriedFrom + formatNumber(MoneyMask, productsTotal_));
            // The carried line uses up one of the ten product lines, so nine products fit below
            // it.
            productLinesOnPage_ = 1;
        }
        if (servicesTotal_ > db::Decimal())
            put(printer_, {serviceLine_++, 2}, CarriedFrom + formatNumber(MoneyMask, servicesTotal_));
    }

    // Every line as stored, under the products of the last page.
    void printObservations()
    {
        putLines(printer_, {FirstProductLine + productLinesOnPage_, 2}, storedLines(header_.OBSERVACOES));
    }

    TextPrinter& printer_;
    // Held by reference, as is the header, so both must outlive the print; the entry point keeps
    // them until run returns.
    const NoteFieldsMap& map_;
    const NoteHeader& header_;
    std::vector<NoteItem> products_;
    std::vector<NoteItem> services_;
    std::size_t nextProduct_ = 0;
    std::size_t nextService_ = 0;
    int productLine_ = FirstProductLine;
    int serviceLine_ = FirstServiceLine;
    int productLinesOnPage_ = 0;
    db::Decimal productsTotal_;
    db::Decimal servicesTotal_;
};

} // namespace

// Always into the preview, without a printer dialog; the note is marked
// before the preview opens. A missing note and any error after Abrir
// abandon the report.
void ImprimeNotaEntradaPinwella(QObject*, TextPrinter& printer, double key)
{
    static const NoteFieldsMap map = formMap();
    EntryNoteSource& source = entryNoteSource();
    const std::optional<NoteHeader> header = source.header(key, map.header);
    // Tested before the component is set up or opened, so a missing note leaves no report behind.
    if (!header)
        noteNotFound();
    map.geometry.applyTo(printer);
    printer.OpcoesPreview.Preview = true;
    printer.Abrir();
    // Created only once the report is open. From here an exception in the printing or the marking
    // passes through the guard, which abandons the report.
    ReportGuard guard(printer);
    PinwellaPrint(printer, map, *header).run(key);
    // Comes after run, so a note whose layout fails is not marked; if the marking itself throws,
    // Fechar is not reached.
    source.markPrinted(key, map.markTag);
    printer.Fechar();
}

} // namespace orbelan::entry_note_printing
