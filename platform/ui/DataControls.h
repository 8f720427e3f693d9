#pragma once

#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>

class QButtonGroup;

namespace orbelan::ui {

// What every data-aware control shares: it owns its link, reloads when the
// field changes, remembers whether the user changed the shown value, and
// writes it when the focus leaves the control or the dataset posts. A value
// the field refuses on leaving goes to the error handler and the focus stays.
class FieldBinding {
public:
    FieldBinding(QWidget& control, std::function<void()> reload, std::function<void()> write);

    void bind(FieldLink* link);
    FieldLink* link() const { return link_; }
    // True while the control is being filled from the field.
    bool loading() const { return loading_; }
    // The user changed the shown value.
    void markModified();
    bool isModified() const { return modified_; }
    // Writes a changed value now; errors reach the caller.
    void writePending();
    // Writes a changed value as the focus leaves for `reason`.
    void writeOnExit(Qt::FocusReason reason);
    void load();

private:
    QWidget& control_;
    std::function<void()> reload_;
    std::function<void()> write_;
    QPointer<FieldLink> link_;
    bool loading_ = false;
    bool modified_ = false;
};

// A control of kind `Control` bound to a field through a FieldBinding.
template <class Control>
class DataControl : public Control {
public:
    explicit DataControl(QWidget* parent = nullptr)
        : Control(parent), binding_(*this, [this] { loadFromField(); }, [this] { storeToField(); })
    {
    }
    // Takes the link.
    void bind(FieldLink* link) { binding_.bind(link); }
    FieldLink* field() const { return binding_.link(); }

protected:
    // Shows the field's value (the field may be missing: show nothing).
    virtual void loadFromField() = 0;
    // Writes the shown value into the field.
    virtual void storeToField() = 0;

    void focusOutEvent(QFocusEvent* event) override
    {
        Control::focusOutEvent(event);
        binding_.writeOnExit(event->reason());
    }

    FieldBinding binding_;
};

// Makes `edit` hold what it shows: whatever is typed, pasted or set in it
// goes through oneLineText (FieldText.h).
void keepOneLine(QLineEdit& edit);

// Shows the field's display text, and its plain text while it has the focus;
// holds one line (keepOneLine).
class DataEdit : public DataControl<QLineEdit> {
    Q_OBJECT
public:
    explicit DataEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void loadFromField() override;
    void storeToField() override;
};

class DataMemo : public DataControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit DataMemo(QWidget* parent = nullptr);

private:
    void loadFromField() override;
    void storeToField() override;
};

// Checked when the field's text is one of the checked values (a ';' list,
// letter case ignored); a click stores the first checked or unchecked value.
class DataCheckBox : public DataControl<QCheckBox> {
    Q_OBJECT
public:
    explicit DataCheckBox(QWidget* parent = nullptr);
    void setStoredValues(const QString& checked, const QString& unchecked);

private:
    void loadFromField() override;
    void storeToField() override;

    QString checked_ = QStringLiteral("True");
    QString unchecked_ = QStringLiteral("False");
};

// A group of radio buttons whose item i stands for the code values[i] (its
// caption when there is no code); a click stores the item's code.
class DataRadioGroup : public DataControl<QGroupBox> {
    Q_OBJECT
public:
    explicit DataRadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items, int columns = 1);
    void setValues(const QStringList& values);
    QStringList items() const { return items_; }
    // The checked item; -1 when the field's value is no item's code.
    int itemIndex() const;
    void setItemIndex(int index);
    QString codeOf(int index) const;
    // The button of item `index`, to enable or disable one item; null when there is none.
    QAbstractButton* button(int index) const;
    // Puts back the field's value from before the last click, for a handler
    // that refuses the item chosen.
    void revertClick();

signals:
    void itemClicked(int index);

private:
    void loadFromField() override;
    void storeToField() override;

    QButtonGroup* buttons_;
    QStringList items_;
    QStringList values_;
    QVariant beforeClick_;
};

// Shows, for the field's value, the list column of the list row whose key
// column holds that value; choosing a row stores its key. The list opens
// with all its rows read, also when it was read again just before.
class DataLookupCombo : public DataControl<QComboBox> {
    Q_OBJECT
public:
    explicit DataLookupCombo(QWidget* parent = nullptr);
    void setListSource(QAbstractItemModel* list, int keyColumn, int listColumn);
    QVariant keyValue() const;
    // Emits popupAboutToShow first, whether the mouse or a key opens it.
    void showPopup() override;

signals:
    // The list is about to open: a handler may read it again.
    void popupAboutToShow();

private:
    void loadFromField() override;
    void storeToField() override;
    int rowOfKey(const QVariant& key) const;

    int keyColumn_ = 0;
};

// A number control that can show NULL: an empty field shows nothing, unlike
// a zero, and a text the user empties stores NULL.
class DataSpinEdit : public DataControl<QDoubleSpinBox> {
    Q_OBJECT
public:
    explicit DataSpinEdit(QWidget* parent = nullptr);

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
    void stepBy(int steps) override;

private:
    void loadFromField() override;
    void storeToField() override;

    bool null_ = true;
};

// A date box over a date field; an empty box is NULL. A text that is no
// date is refused when the focus leaves and never written.
class DataDateEdit : public DataControl<DateEdit> {
    Q_OBJECT
public:
    explicit DataDateEdit(QWidget* parent = nullptr);
    bool isNull() const { return isBlank(); }
    void setNull() { setDate(QDate()); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void loadFromField() override;
    void storeToField() override;
};

// Gives the field of each labelled data control inside `container` its
// label's caption (without the mnemonic's '&') as display name. A label may
// name a compound control that passes its focus on to the data control.
void nameFieldsByTheirLabels(QWidget& container);

// True when two field values are the same: numbers by value, the rest by text.
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace orbelan::ui
