#pragma once

#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

namespace orbelan::ui {

// Ties a query to the controls and grids that show it. Declare it after its
// query (so that it goes first) or destroy it before the query.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(db::Query& query, QObject* parent = nullptr);
    ~DataSource() override;

    db::Query& query() const { return query_; }

    // A link of `fieldName` for one data-aware control (which takes it).
    FieldLink* link(std::string fieldName);
    // Writes what the bound controls hold and their fields lack; call it
    // before posting.
    void writePendingFields();

signals:
    void changed(const orbelan::db::DatasetChange& change);

private:
    db::Query& query_;
    int listener_;
    std::vector<QPointer<FieldLink>> links_;
};

// A field of a data source's query, for one control.
class DatasetFieldLink : public FieldLink {
public:
    DatasetFieldLink(DataSource& source, std::string fieldName);

    QString fieldName() const override;
    bool isNull() const override;
    QString text() const override;
    void setText(const QString& text) override;
    QVariant value() const override;
    void setValue(const QVariant& value) override;

private:
    // The field, null while the query is closed or lacks it.
    db::Field* field() const;
    // The field, with the query put into edit state.
    db::Field& editableField();

    QPointer<DataSource> source_;
    std::string fieldName_;
};

} // namespace orbelan::ui
