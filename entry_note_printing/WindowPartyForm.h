#pragma once

#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

// What the forms printed from the host's entry-note window share: the
// header's client and the default carrier come from the window, the
// fiscal classification from the material's product, item fields
// right-aligned in their boxes, the observations line by line under the
// items, and the preview opened when the report closes.
FormMap windowPartyFormMap(QObject* owner);

} // namespace orbelan::entry_note_printing
