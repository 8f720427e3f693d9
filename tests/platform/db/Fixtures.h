#pragma once

#include "tests/support/TestDatabase.h"

namespace orbelan::testing {

// Three entry notes: note 1 complete (rural property, carrier, a return),
// note 2 without property, carrier or plate and a supplier without street
// number, note 3 with only the note's own plate and an item of an unknown material.
// Materials 700 and 701 are the codes of products 5 and 6; 702 has no product.
void loadEntryNotes(const TestDatabase& database);

// Technical sheets: sheet 1 an item tree, sheet 4 packaging through two levels
// of component sheets (sheet 5 used twice), sheets 7 and 8 components of each other.
void loadTechnicalSheets(const TestDatabase& database);

} // namespace orbelan::testing
