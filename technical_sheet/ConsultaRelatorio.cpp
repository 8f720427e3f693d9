/*
 * Gives a report its rows through an item model over one query, and builds the Arial labels and
 * data fields placed on its pages.
 */
#include "technical_sheet/ConsultaRelatorio.h"

#include "platform/report/Report.h"

namespace orbelan::technical_sheet {

ConsultaRelatorio::ConsultaRelatorio(db::Database& database, const std::vector<std::string>& sql)
    : query(database), sql_(sql)
{
    query.sql().assign(sql_);
}

void ConsultaRelatorio::abre(Parametros parametros)
{
    // The qualified name is needed: inside this method a plain abre finds the member and hides the
    // free function that binds the parameters and opens the query.
    technical_sheet::abre(query, sql_, parametros);
    query.fetchAll();
}

QFont fonte(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

report::Element rotulo(const QString& nome, const QRectF& r, const QString& texto, double pontos, bool negrito)
{
    report::Element e = report::Element::label(nome, r, texto);
    e.font = fonte(pontos, negrito);
    return e;
}

report::Element campo(const QString& nome, const QRectF& r, const QString& nomeCampo, double pontos, bool negrito)
{
    report::Element e = report::Element::dataField(nome, r, nomeCampo);
    e.font = fonte(pontos, negrito);
    return e;
}

} // namespace orbelan::technical_sheet
