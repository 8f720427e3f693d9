#include "entry_note_printing/EntryNoteSource.h"

#include <stdexcept>

namespace orbelan::entry_note_printing {

namespace {

std::unique_ptr<EntryNoteSource>& installed()
{
    static std::unique_ptr<EntryNoteSource> source;
    return source;
}

} // namespace

EntryNoteSource& entryNoteSource()
{
    if (!installed())
        throw std::logic_error("Entry-note printing has no database source installed.");
    return *installed();
}

std::unique_ptr<EntryNoteSource> installEntryNoteSource(std::unique_ptr<EntryNoteSource> source)
{
    std::swap(installed(), source);
    return source;
}

} // namespace orbelan::entry_note_printing
