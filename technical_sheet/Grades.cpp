/*
 * Sets up a grid from a column list: one pass puts each display format on the query's field and
 * collects the columns, then the grid takes them together.
 */
#include "technical_sheet/Grades.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <vector>

namespace orbelan::technical_sheet {

void mostraColunas(ui::DataGrid& grade, db::Query& q, std::initializer_list<Coluna> colunas)
{
    std::vector<ui::DataGrid::Column> mostradas;
    for (const Coluna& c : colunas) {
        q.fieldByName(c.campo).setDisplayFormat(c.formato);
        mostradas.push_back({c.campo, QString::fromUtf8(c.legenda), c.largura});
    }
    grade.setColumns(std::move(mostradas));
}

} // namespace orbelan::technical_sheet
