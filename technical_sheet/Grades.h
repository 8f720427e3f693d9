#pragma once

#include <initializer_list>

namespace orbelan::db {
class Query;
}
namespace orbelan::ui {
class DataGrid;
}

namespace orbelan::technical_sheet {

// A grid column: the field, its caption, width (pixels) and the display
// format of a number.
struct Coluna {
    const char* campo;
    const char* legenda;
    int largura;
    const char* formato = "";
};

// Shows only `colunas` of the grid's query, captioned and sized.
void mostraColunas(ui::DataGrid& grade, db::Query& q, std::initializer_list<Coluna> colunas);

} // namespace orbelan::technical_sheet
