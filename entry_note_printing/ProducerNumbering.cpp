/*
 * Gives a producer note its number: a note already marked keeps the one it has, and a first print
 * draws the next of its company's sequence and stores it. The window's record and the source's
 * statements are written in one transaction, so they stand or fall together. The window's cached
 * changes are settled last, committed after the commit or cancelled after the rollback.
 */
#include "entry_note_printing/ProducerNumbering.h"

#include "entry_note_printing/PrintFormats.h"
#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Language.h"

#include <cmath>

namespace orbelan::entry_note_printing {

namespace {

constexpr double Million = 1000000;

// Rolls back the window's transaction when one is active.
void rollBack(EntryNoteWindow& window)
{
    if (window.inTransaction())
        window.rollback();
}

// The message of a company without a note sequence.
QString noSequenceMessage(double company)
{
    static constexpr UserText noSequence{
        "Atenção! A empresa %1 não tem sequência de notas cadastrada: a nota não foi numerada nem impressa. Por favor "
        "verifique!",
        "¡Atención! La empresa %1 no tiene secuencia de notas registrada: la nota no fue numerada ni impresa. ¡Por "
        "favor verifique!",
        "Attention! Company %1 has no note sequence registered: the note was neither numbered nor printed. Please "
        "check!"};
    return ui::localizedText(noSequence, {numberText(db::Decimal::fromDouble(company))});
}

} // namespace

double skipSixZeros(double number)
{
    // 2000000 becomes 2000001, because its last six characters would print as 000000. The lower
    // bound keeps 0, itself a multiple of a million, unchanged.
    return number >= Million && std::fmod(number, Million) == 0 ? number + 1 : number;
}

double NumeraNotaProdutor(EntryNoteSource& source, EntryNoteWindow& window, double key, const NoteHeader& header,
                          std::optional<double> property, const QString& tag)
{
    if (!header.USO_INTERNO.isEmpty())
        return header.NOTA_ENTRADA;
    // A transaction the host already opened is joined, so its earlier work is committed or rolled
    // back here too.
    if (!window.inTransaction())
        window.startTransaction();
    std::optional<double> number;
    try {
        // Has to precede both the mark's second reading and the drawing of the number, or two
        // workstations could number the same note or draw the same number.
        source.lockNoteSequence();
        // Another workstation may have numbered the note since its header
        // was read: under the lock its mark is read again, and a note
        // numbered meanwhile is a reprint.
        if (const std::optional<double> printed = source.printedNumber(key, tag)) {
            if (window.inTransaction())
                window.commit();
            return *printed;
        }
        number = source.nextProducerNumber(header.CODIGO_EMPRESA, tag);
        if (number) {
            number = skipSixZeros(*number);
            // A record already being edited is not reopened; its other pending edits are posted
            // together with the number.
            if (!window.editingOrInserting())
                window.edit();
            window.setNotaEntrada(*number);
            window.post();
            source.writeProducerNumber({key, header.CODIGO_EMPRESA, *number, property}, tag);
            if (window.inTransaction())
                window.commit();
        } else {
            rollBack(window);
        }
    } catch (...) {
        // The helper tests for an active transaction first, as the failure may have come after it
        // ended.
        rollBack(window);
        window.cancelUpdates();
        throw;
    }
    // Reported only after the rollback, so no transaction stays open while the message waits for
    // the user.
    if (!number) {
        window.cancelUpdates();
        ui::showMessage(noSequenceMessage(header.CODIGO_EMPRESA), ui::MessageKind::Warning);
        throw SilentAbort();
    }
    window.commitUpdates();
    return *number;
}

} // namespace orbelan::entry_note_printing
