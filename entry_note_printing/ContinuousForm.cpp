/*
 * Prints one entry note on continuous paper, over as many pages as its items need. print() first
 * offers the note to a branch layout, then reads the header, opens the printer, prints, marks the
 * note and closes the report. printNote() places the items and calls breakPage() whenever the page
 * is full, passing on the running total. The form holds only its map, so one object can print any
 * number of notes.
 */
#include "entry_note_printing/ContinuousForm.h"

#include "entry_note_printing/PrintFormats.h"
#include "frame/StringUtilities.h"
#include "platform/SilentAbort.h"

namespace orbelan::entry_note_printing {

namespace {

const QString CarriedTo = QStringLiteral("A TRANSPORTAR....           ");
const QString CarriedFrom = QStringLiteral("DE TRANSPORTE....           ");
constexpr int ObservationWidth = 130;

} // namespace

ContinuousFormMap::ContinuousFormMap()
{
    // Header, items and mark statements share this tag. A concrete form must still set headerLine
    // and capacity: with the default capacity of 0 every item would break the page.
    const QString tag = QStringLiteral("/*PRG #7955*/");
    header = {tag, Party::Client, true};
    itemsTag = tag;
    markTag = tag;
}

void ContinuousForm::print(QObject* owner, TextPrinter& printer, double key) const
{
    if (handedOver(owner, printer, key))
        throw SilentAbort();
    EntryNoteSource& source = entryNoteSource();
    const std::optional<NoteHeader> header = source.header(key, map_.header);
    if (!header)
        noteNotFound();

    map_.geometry.applyTo(printer);
    printer.Abrir();
    // Created right after Abrir and before the dialog, so that a cancel or an error from here on
    // abandons the open report.
    ReportGuard guard(printer);
    if (printer.Tag == 0)
        showPrinterDialog(printer);
    printNote(printer, key, *header);
    // If marking fails, the exception arrives before Fechar and the report is abandoned, so no
    // note is finished without its mark.
    source.markPrinted(key, map_.markTag);
    printer.Fechar();
}

void ContinuousForm::printLastPageExtras(TextPrinter&, const NoteHeader&) const
{
}

bool ContinuousForm::handedOver(QObject* owner, TextPrinter& printer, double key) const
{
    const std::optional<double> company = entryNoteSource().noteCompany(key, map_.header.tag);
    // noteNotFound() has to leave by exception, because the optional is dereferenced right after
    // it; print() relies on the same.
    if (!company)
        noteNotFound();
    return handedToBranch(owner, printer, key, *company, map_.branches);
}

void ContinuousForm::printNote(TextPrinter& printer, double key, const NoteHeader& header) const
{
    const std::vector<NoteItem> items = entryNoteSource().items(key, map_.itemsTag);
    const QString observations = frame::JuntaLinhas(header.OBSERVACOES);
    // Rounds up: 130 characters need one line, 131 need two, and an empty text needs none.
    const int observationLines = static_cast<int>((observations.size() + ObservationWidth - 1) / ObservationWidth);

    printPageHeader(printer, header);
    int line = map_.headerLine;
    int linesOnPage = 0;
    db::Decimal carried;
    for (std::size_t number = 1; number <= items.size(); ++number) {
        ++line;
        ++linesOnPage;
        const bool last = number == items.size();
        if (linesOnPage > map_.capacity || (last && linesOnPage + observationLines > map_.capacity)) {
            line = breakPage(printer, header, line, carried);
            // The carry line counts as the first line of the new page and this item as the second.
            linesOnPage = 2;
        }
        const NoteItem& item = items[number - 1];
        printItemLine(printer, map_.item, line, item);
        // Added after the possible break, so the carried total covers only the items already
        // printed on earlier pages.
        carried += item.VALOR_TOTAL;
    }
    if (!items.empty())
        printObservations(printer, line, observations);
    printNoteTotals(printer, map_, header);
    printNoteCarrier(printer, map_, header);
    printLastPageExtras(printer, header);
}

void ContinuousForm::printPageHeader(TextPrinter& printer, const NoteHeader& header) const
{
    printNoteHeader(printer, map_, header);
    // Part of the page header routine, so that pages opened by breakPage() get the foot number
    // too.
    put(printer, map_.footNumber, noteNumberText(header.NOTA_ENTRADA), map_.footNumberStyle);
}

int ContinuousForm::breakPage(TextPrinter& printer, const NoteHeader& header, int line, const db::Decimal& carried) const
{
    // Formatted once, so both pages show the same figure. The line passed in is the one the
    // current item would have taken, directly below the last printed item.
    const QString amount = formatNumber(CarryMask, carried);
    put(printer, {line, map_.carryColumn}, CarriedTo + amount);
    // Has to come before NovaPagina, or the asterisks would land on the next page.
    printMasks(printer, map_.masks);
    printer.NovaPagina();
    printPageHeader(printer, header);
    put(printer, {map_.headerLine + 1, map_.carryColumn}, CarriedFrom + amount);
    // With headerLine 20 the carry line is 21 and the first item goes on 22.
    return map_.headerLine + 2;
}

void ContinuousForm::printObservations(TextPrinter& printer, int line, const QString& observations) const
{
    // Below the last item, however far that runs.
    QString rest = observations;
    // Stops as soon as only blanks remain, so trailing spaces do not print empty lines.
    while (!rest.trimmed().isEmpty()) {
        put(printer, {++line, map_.observationColumn}, rest.left(ObservationWidth));
        rest.remove(0, ObservationWidth);
    }
}

} // namespace orbelan::entry_note_printing
