/*
 * Turns a print owner into the entry-note window by an interface cast; a null owner fails the cast
 * and throws too.
 */
#include "entry_note_printing/EntryNoteOwner.h"

#include <stdexcept>

namespace orbelan::entry_note_printing {

EntryNoteWindow& entryNoteWindow(QObject* owner)
{
    EntryNoteWindow* window = qobject_cast<EntryNoteWindow*>(owner);
    if (!window)
        throw std::invalid_argument("Este formulário é impresso a partir da janela de notas de entrada.");
    return *window;
}

} // namespace orbelan::entry_note_printing
