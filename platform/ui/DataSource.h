#pragma once

#include "platform/db/Query.h"
#include "platform/ui/FieldLink.h"

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

namespace orbelan::ui {

// Ties a query to the controls and grids that show it. It may outlive its
// query (a window's query members go before the child objects QWidget
// frees): from then on its links show nothing and refuse edits.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(db::Query& query, QObject* parent = nullptr);
    ~DataSource() override;

    db::Query& query() const { return query_; }
    // False once the query has been destroyed.
    bool hasQuery() const { return !queryLifetime_.expired(); }

    // A link of `fieldName` for one data-aware control (which takes it).
    FieldLink* link(std::string fieldName);
    // Writes what the bound controls hold and their fields lack, except
    // through `except`; call it before posting. A link calls it before its
    // own write, so typed texts reach their fields first.
    void writePendingFields(const FieldLink* except = nullptr);

signals:
    void changed(const orbelan::db::DatasetChange& change);

private:
    db::Query& query_;
    std::weak_ptr<const void> queryLifetime_;
    int listener_;
    std::vector<QPointer<FieldLink>> links_;
    bool writingPending_ = false;
};

// A field of a data source's query, for one control.
class DatasetFieldLink : public FieldLink {
public:
    DatasetFieldLink(DataSource& source, std::string fieldName);

    QString fieldName() const override;
    bool isNull() const override;
    QString text() const override;
    void setText(const QString& text) override;
    QString displayText() const override;
    QVariant value() const override;
    void setValue(const QVariant& value) override;
    // The field's display label, when the query has the field.
    void setDisplayName(const QString& name) override;

private:
    // Whether a change may have changed the field's value: a write of another
    // field, a change of state and rows read ahead leave it as it was.
    bool touches(const db::DatasetChange& change) const;
    // The field, null while the query is closed or lacks it.
    db::Field* field() const;
    // What the other controls of the source hold goes before this write.
    void writeOthersFirst();
    // The field, with the query put into edit state.
    db::Field& editableField();

    QPointer<DataSource> source_;
    std::string fieldName_;
};

} // namespace orbelan::ui
