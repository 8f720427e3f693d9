#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace orbelan::ui {

// The tie between one data-aware control and one field of a dataset. The
// dataset side implements it; the control reloads on changed() and writes
// through setText()/setValue(), which put the dataset into edit state as
// needed and may throw (a value the field refuses, a dataset that cannot
// change). The dataset calls writePending() before it posts, so that what a
// control still holds reaches the field first.
class FieldLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString fieldName() const = 0;
    virtual bool isNull() const = 0;
    // The field's text, as an edit shows it.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // The text shown while the control is not being edited (a number
    // through its display format).
    virtual QString displayText() const { return text(); }
    // The value; a null QVariant for NULL.
    virtual QVariant value() const = 0;
    virtual void setValue(const QVariant& value) = 0;
    // Names the field as the user sees it (the caption of its control).
    virtual void setDisplayName(const QString& /*name*/) {}

    // Set by the control: writes what it holds and the field lacks.
    void setWriter(std::function<void()> writer) { writer_ = std::move(writer); }
    void writePending()
    {
        if (writer_)
            writer_();
    }

signals:
    // The record moved, the dataset opened or closed, or the value changed.
    void changed();

private:
    std::function<void()> writer_;
};

} // namespace orbelan::ui
