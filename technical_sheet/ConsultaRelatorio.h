#pragma once

#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "technical_sheet/Consultas.h"

#include <QFont>
#include <QRectF>
#include <QString>

namespace orbelan::report {
struct Element;
}

namespace orbelan::technical_sheet {

// A query that a report reads through its model: reopened with its
// parameters, every row read at once.
class ConsultaRelatorio {
public:
    ConsultaRelatorio(db::Database& database, const std::vector<std::string>& sql);
    ConsultaRelatorio(const ConsultaRelatorio&) = delete;
    ConsultaRelatorio& operator=(const ConsultaRelatorio&) = delete;

    void abre(Parametros parametros);
    void fecha() { query.close(); }
    const QAbstractItemModel* modelo() const { return &modelo_; }

    db::Query query;

private:
    std::vector<std::string> sql_;
    ui::DataSource fonte_{query};
    ui::DatasetModel modelo_{fonte_};
};

// Element builders for the technical-sheet reports (mm).
QFont fonte(double pontos, bool negrito = false);
report::Element rotulo(const QString& nome, const QRectF& r, const QString& texto, double pontos = 8,
                       bool negrito = false);
report::Element campo(const QString& nome, const QRectF& r, const QString& campo, double pontos = 8,
                      bool negrito = false);

} // namespace orbelan::technical_sheet
