#include "technical_sheet/Grades.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

namespace orbelan::technical_sheet {

void mostraColunas(ui::DataGrid& grade, db::Query& q, std::initializer_list<Coluna> colunas)
{
    for (int i = 0; i < q.fieldCount(); ++i)
        q.field(i).setVisible(false);
    for (const Coluna& c : colunas) {
        db::Field& f = q.fieldByName(c.campo);
        f.setVisible(true);
        f.setDisplayLabel(c.legenda);
        f.setDisplayFormat(c.formato);
    }
    grade.setDataSource(grade.dataSource());
    for (const Coluna& c : colunas)
        grade.setColumnWidth(q.fieldByName(c.campo).index(), c.largura);
}

} // namespace orbelan::technical_sheet
