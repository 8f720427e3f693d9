/*
 * Passes a query's change notices on as a Qt signal and gives controls links that read and write
 * one field by name. A write first lets the other links store what their controls hold, then puts
 * the query into edit state, then sets the converted value. Once the query is destroyed, links
 * read as null or empty, and writes throw a DatasetError.
 */
#include "platform/ui/DataSource.h"

#include "platform/db/Errors.h"
#include "platform/ui/FieldText.h"

#include <QScopeGuard>

namespace orbelan::ui {

// The reference cannot tell whether the query still exists, so a weak pointer to its lifetime is
// kept beside it. The listener captures this object and has to be removed before the object goes.
DataSource::DataSource(db::Query& query, QObject* parent)
    : QObject(parent), query_(query), queryLifetime_(query.lifetime()),
      listener_(query.addListener([this](const db::DatasetChange& change) { emit changed(change); }))
{
}

DataSource::~DataSource()
{
    if (hasQuery())
        query_.removeListener(listener_);
}

FieldLink* DataSource::link(std::string fieldName)
{
    auto* link = new DatasetFieldLink(*this, std::move(fieldName));
    // The list does not keep links alive; entries of destroyed ones are dropped whenever a new
    // link is made.
    std::erase_if(links_, [](const QPointer<FieldLink>& l) { return l.isNull(); });
    links_.emplace_back(link);
    return link;
}

void DataSource::writePendingFields(const FieldLink* except)
{
    // The links' own writes come back here.
    if (writingPending_)
        return;
    writingPending_ = true;
    // The mark is cleared even when a write throws; otherwise later calls would do nothing.
    const auto done = qScopeGuard([this] { writingPending_ = false; });
    // Works on a copy, because a write can lead to links being made, which changes the list. A
    // link destroyed meanwhile reads as null and is skipped.
    const auto links = links_;
    for (const auto& link : links)
        if (link && link != except)
            link->writePending();
}

DatasetFieldLink::DatasetFieldLink(DataSource& source, std::string fieldName)
    : source_(&source), fieldName_(std::move(fieldName))
{
    // A control keeps what is typed into it until its field changes or the
    // row moves.
    connect(&source, &DataSource::changed, this, [this](const db::DatasetChange& change) {
        if (touches(change))
            emit changed();
    });
}

bool DatasetFieldLink::touches(const db::DatasetChange& change) const
{
    using Kind = db::DatasetChange::Kind;
    switch (change.kind) {
    case Kind::RowsFetched:
    case Kind::StateChanged:
        return false;
    // A change that names no field concerns the whole row.
    case Kind::RowChanged:
        return !change.field || change.field == field();
    default:
        return true;
    }
}

QString DatasetFieldLink::fieldName() const
{
    return QString::fromStdString(fieldName_);
}

// The name is looked up on each call, so a link made while the query is closed works once it
// opens.
db::Field* DatasetFieldLink::field() const
{
    if (!source_ || !source_->hasQuery() || !source_->query().active())
        return nullptr;
    return source_->query().findField(fieldName_);
}

void DatasetFieldLink::writeOthersFirst()
{
    if (source_)
        source_->writePendingFields(this);
}

db::Field& DatasetFieldLink::editableField()
{
    if (!source_ || !source_->hasQuery())
        throw db::DatasetError("The field " + fieldName_ + " has no data source");
    db::Query& query = source_->query();
    db::Field& f = query.fieldByName(fieldName_);
    // A query in another state, such as one already being edited, is left as it is.
    if (query.state() == db::DatasetState::Browse)
        query.edit();
    return f;
}

bool DatasetFieldLink::isNull() const
{
    const db::Field* f = field();
    return !f || f->isNull();
}

// Leaves out the field's display format, which displayText applies.
QString DatasetFieldLink::text() const
{
    const db::Field* f = field();
    return f ? ui::displayText(f->value(), f->type()) : QString();
}

QString DatasetFieldLink::displayText() const
{
    const db::Field* f = field();
    return f ? ui::displayText(f->value(), f->type(), f->displayFormat()) : QString();
}

void DatasetFieldLink::setText(const QString& text)
{
    writeOthersFirst();
    db::Field& f = editableField();
    // The text is converted by the field's type, while setValue takes a value that already has
    // one.
    f.setValue(valueFromText(text, f.type()));
}

QVariant DatasetFieldLink::value() const
{
    const db::Field* f = field();
    return f ? toVariant(f->value(), f->type()) : QVariant();
}

void DatasetFieldLink::setValue(const QVariant& value)
{
    writeOthersFirst();
    editableField().setValue(fromVariant(value));
}

void DatasetFieldLink::setDisplayName(const QString& name)
{
    if (db::Field* f = field())
        f->setDisplayLabel(name.toStdString());
}

} // namespace orbelan::ui
