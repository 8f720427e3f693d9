#pragma once

namespace orbelan::db {
class Query;
}

namespace orbelan::products {

class EditorProduto;

// The save refuses a lookup field whose code finds no row in its lookup
// (its key column would stay empty and the product point at nothing): the
// field's message, the field focused, a silent abort. Checked on a new
// product and on a code changed since the row was read.
void checaCodigosPesquisa(db::Query& produto, EditorProduto& editor);

} // namespace orbelan::products
