/*
 * Prints a note whose body must fit on a single page, then marks it as printed. print fixes the
 * order of the steps and takes the places from the map; the virtual hooks let a form add titles or
 * a lower section, or choose the number and the entry mark. The mark is written after the report
 * is closed, so a print ended by an exception does not reach it. handOverToBranches stands apart
 * and passes a note to a branch's form before any of this.
 */
#include "entry_note_printing/SinglePageForm.h"

#include "entry_note_printing/PrintFormats.h"
#include "frame/StringUtilities.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"

namespace orbelan::entry_note_printing {

void SinglePageForm::print(TextPrinter& printer, double key) const
{
    EntryNoteSource& source = entryNoteSource();
    const std::optional<NoteHeader> header = source.header(key, map_.header);
    const std::vector<PayableTitle> titles = map_.readsTitles ? source.titles(key, map_.titlesTag)
                                                              : std::vector<PayableTitle>{};
    // The test on header comes first, so the hook is never called without a note.
    const bool entryMark = header && printsEntryMark(source, *header);
    map_.geometry.applyTo(printer);
    printer.Abrir();
    ReportGuard guard(printer);
    if (map_.printerDialog == PrinterDialogRule::EveryPrint)
        showPrinterDialog(printer);
    // The lines below read the header unconditionally, so noteNotFound must not return.
    if (!header)
        noteNotFound();
    // A copy, so the chosen number replaces the stored one for the header, the titles hook and the
    // lower number alike.
    NoteHeader shown = *header;
    shown.NOTA_ENTRADA = numberToPrint(source, *header);
    printNoteHeader(printer, map_, shown, entryMark);
    printTitles(printer, shown, titles);
    const std::vector<NoteItem> items = source.items(key, ItemsVariant(map_.itemsTag, map_.itemsQuery));
    int line = map_.firstBodyLine;
    for (const NoteItem& item : items)
        printItemLine(printer, map_.item, line++, item, map_.itemFormat);
    // After the loop, line is the one below the last item, where flowing observations begin.
    // Twenty items and two counted observation lines make a body of 22.
    const int bodyLines = static_cast<int>(items.size()) + printObservations(printer, shown.OBSERVACOES, line);
    // A body of exactly bodyLimit lines passes. The check comes after the lines are placed but
    // before Fechar and markPrinted, so a refused note stays unmarked.
    if (bodyLines > map_.bodyLimit) {
        ui::showMessage(MoreItemsThanAllowed, ui::MessageKind::Information);
        throw SilentAbort();
    }
    printNoteTotals(printer, map_, shown);
    printNoteCarrier(printer, map_, shown);
    put(printer, map_.lowerNumber, noteNumberText(shown.NOTA_ENTRADA), map_.numberStyle);
    printLowerSection(printer, items);

    printer.NovaPagina();
    // With this rule the dialog comes once the page is complete, and only while Tag is 0; the
    // other rule asks before any text is placed.
    if (map_.printerDialog == PrinterDialogRule::FirstPrint && printer.Tag == 0)
        showPrinterDialog(printer);
    printer.Fechar();
    source.markPrinted(key, map_.markTag);
}

// A cancelled dialog ends the print: nothing is printed or marked.
bool SinglePageForm::printsEntryMark(EntryNoteSource&, const NoteHeader&) const
{
    return true;
}

double SinglePageForm::numberToPrint(EntryNoteSource&, const NoteHeader& header) const
{
    return header.NOTA_ENTRADA;
}

void SinglePageForm::printTitles(TextPrinter&, const NoteHeader&, const std::vector<PayableTitle>&) const
{
}

void SinglePageForm::printLowerSection(TextPrinter&, const std::vector<NoteItem>&) const
{
}

void SinglePageForm::printTitleBoxes(TextPrinter& printer, const std::vector<PayableTitle>& titles,
                                     const std::vector<TitleBox>& boxes)
{
    // Stops at the shorter list: five titles on a form with three boxes print the first three, and
    // boxes without a title stay blank.
    for (std::size_t i = 0; i < titles.size() && i < boxes.size(); ++i) {
        const TitleBox& box = boxes[i];
        put(printer, {box.line, box.numberColumn}, titles[i].numero_titulo);
        put(printer, {box.line, box.dateColumn}, titles[i].data_vencimento);
        put(printer, {box.line, box.valueColumn}, moneyAligned(titles[i].valor));
    }
}

// Places the observations from the body line after the last item; returns
// the lines that count in the body limit.
int SinglePageForm::printObservations(TextPrinter& printer, const QString& observations, int line) const
{
    const int column = map_.observationColumn;
    switch (map_.observations) {
    case ObservationRule::Chunks: {
        int counted = 0;
        // line is a copy, so the gap shifts only these pieces; the blank lines it leaves are not
        // counted in the body.
        line += map_.observationGap;
        for (const QString& chunk : chunks(frame::JuntaLinhas(observations), map_.observationWidth)) {
            // An empty piece takes no line and does not count: 70 characters at width 60 give
            // pieces of 60, 10 and 0, so two lines are counted.
            if (chunk.isEmpty())
                continue;
            put(printer, {line++, column}, chunk);
            ++counted;
        }
        return counted;
    }
    case ObservationRule::FixedLines: {
        putLines(printer, {map_.observationLine, column},
                 fixedLines(map_.joinObservations ? frame::JuntaLinhas(observations) : textOnOneLine(observations),
                            map_.observationWidth));
        // These lines have a place of their own that does not move with the items, so they add
        // nothing to the body.
        return 0;
    }
    case ObservationRule::TextLines: {
        putLines(printer, {line, column}, storedLines(observations));
        // The text starts right below the last item but returns 0, so under this rule the body
        // limit measures the items alone.
        return 0;
    }
    }
    return 0;
}

void handOverToBranches(QObject* owner, TextPrinter& printer, double key, const Branches& branches)
{
    // Once a branch has taken the note, the silent abort also leaves the calling function, so its
    // own form is not printed as well.
    if (handedToBranch(owner, printer, key, entryNoteSource().company(key), branches))
        throw SilentAbort();
}

} // namespace orbelan::entry_note_printing
