/*
 * Keeps one process-wide source, created on first use and replaceable, that is never null.
 */
#include "entry_note_printing/EntryNoteSource.h"

#include "entry_note_printing/SqlEntryNoteSource.h"

namespace orbelan::entry_note_printing {

namespace {

std::unique_ptr<EntryNoteSource>& installed()
{
    static std::unique_ptr<EntryNoteSource> source = std::make_unique<SqlEntryNoteSource>();
    return source;
}

} // namespace

EntryNoteSource& entryNoteSource()
{
    return *installed();
}

std::unique_ptr<EntryNoteSource> installEntryNoteSource(std::unique_ptr<EntryNoteSource> source)
{
    if (!source)
        source = std::make_unique<SqlEntryNoteSource>();
    // The swap leaves the previous source in the parameter, so its ownership passes to the caller;
    // references obtained earlier still point to that object.
    std::swap(installed(), source);
    return source;
}

} // namespace orbelan::entry_note_printing
