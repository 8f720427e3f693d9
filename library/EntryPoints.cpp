#include "library/EntryPoints.h"

#include "entry_note_printing/Layouts.h"
#include "frame/Library.h"
#include "products/list_and_editor/TF_Produtos.h"

void DBSync(void* /*application*/, PGconn* connection, void* /*session*/)
{
    orbelan::frame::DBSync(connection);
}

void LibExit()
{
    orbelan::frame::LibExit();
}

void Ex_F_Produtos(void* /*application*/, bool modal)
{
    orbelan::products::Ex_F_Produtos(modal);
}

// Each print entry point forwards its arguments to its layout routine and
// does nothing else.
#define ORBELAN_ENTRY_NOTE_LAYOUT(entry, routine, name)                                      \
    void entry(QObject* owner, orbelan::textprint::TextPrinter* printer, double key)         \
    {                                                                                        \
        orbelan::entry_note_printing::routine(owner, *printer, key);                         \
    }
#include "library/EntryNoteLayouts.def"
