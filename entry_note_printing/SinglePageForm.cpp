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
    map_.geometry.applyTo(printer);
    printer.Abrir();
    ReportGuard guard(printer);
    if (!header)
        noteNotFound();
    printNoteHeader(printer, map_, *header);
    printTitles(printer, *header, titles);
    const std::vector<NoteItem> items = source.items(key, map_.itemsTag);
    if (printBody(printer, *header, items) > map_.bodyLimit) {
        ui::showMessage(MoreItemsThanAllowed, ui::MessageKind::Information);
        throw SilentAbort();
    }
    printNoteTotals(printer, map_, *header);
    printNoteCarrier(printer, map_, *header);
    put(printer, map_.lowerNumber, formatNumber(NoteNumberMask, header->NOTA_ENTRADA), textprint::style::Expanded);
    printLowerSection(printer, items);

    printer.NovaPagina();
    if (printer.Tag == 0) {
        const bool confirmed = printer.Setup();
        printer.Tag = 1;
        if (!confirmed)
            throw SilentAbort();
    }
    printer.Fechar();
    source.markPrinted(key, map_.markTag);
}

void SinglePageForm::printLowerSection(TextPrinter&, const std::vector<NoteItem>&) const
{
}

int SinglePageForm::printBody(TextPrinter& printer, const NoteHeader& header, const std::vector<NoteItem>& items) const
{
    int line = map_.firstBodyLine;
    for (const NoteItem& item : items)
        printItemLine(printer, map_.item, line++, item);
    int bodyLines = static_cast<int>(items.size());
    for (const QString& chunk : chunks(frame::JuntaLinhas(header.OBSERVACOES), map_.observationWidth)) {
        if (chunk.isEmpty())
            continue;
        put(printer, {line++, map_.observationColumn}, chunk);
        ++bodyLines;
    }
    return bodyLines;
}

} // namespace orbelan::entry_note_printing
