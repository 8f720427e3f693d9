/*
 * Connects Qt input widgets to dataset fields through the FieldBinding each control holds. A field
 * change runs load, which refills the control; a user's edit marks the binding modified, and
 * writePending later stores the shown value. Typed text is written when the focus leaves or the
 * link asks for it, while clicks and list choices are written at once. Signals raised during load
 * are not taken for edits, because loading_ blocks the mark.
 */
#include "platform/ui/DataControls.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldText.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QValidator>

namespace orbelan::ui {

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QStringList listOf(const QString& values)
{
    // An empty text splits into one empty item, so the caller's first() always finds something.
    return values.split(QLatin1Char(';'));
}

// Stores a value chosen with a click: a refused value is reported and the
// control shows the field again.
void storeNow(FieldBinding& binding)
{
    // writePending skips an unmodified binding, so the click has to be marked first.
    binding.markModified();
    try {
        binding.writePending();
    } catch (...) {
        handleCurrentException();
        // Loading also clears the mark, so the refused value is not tried again when the focus
        // leaves.
        binding.load();
    }
}

// The field link of a data control, or of the one a compound control passes
// its focus to.
FieldLink* linkOf(QWidget* control)
{
    // A label without a buddy passes null, which ends the search at once.
    for (; control; control = control->focusProxy())
        if (auto* link = control->findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly))
            return link;
    return nullptr;
}

// Rewrites whatever enters the edit; nothing is refused.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = oneLineText(std::move(input));
        return Acceptable;
    }
};

} // namespace

void keepOneLine(QLineEdit& edit)
{
    edit.setValidator(new OneLineValidator(&edit));
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // NULL equals only NULL, not zero or an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // An integer 5 equals a double 5.0, but a number and a text compare as text, so 5 differs from
    // the text 5.0.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

void nameFieldsByTheirLabels(QWidget& container)
{
    // Matches an ampersand not followed by another: &Nome becomes Nome, and in A&&B the second one
    // goes, leaving A&B.
    static const QRegularExpression mnemonic(QStringLiteral("&(?!&)"));
    for (const QLabel* label : container.findChildren<QLabel*>())
        if (FieldLink* link = linkOf(label->buddy()))
            link->setDisplayName(QString(label->text()).remove(mnemonic));
}

FieldBinding::FieldBinding(QWidget& control, std::function<void()> reload, std::function<void()> write)
    : control_(control), reload_(std::move(reload)), write_(std::move(write))
{
}

void FieldBinding::bind(FieldLink* link)
{
    // The binding owns its link, so a link replaced by another one, or by null, is deleted here.
    if (link_ && link_ != link)
        delete link_.data();
    link_ = link;
    if (link) {
        // Being a direct child of the control gives the link its owner and lets linkOf find it.
        link->setParent(&control_);
        QObject::connect(link, &FieldLink::changed, &control_, [this] { load(); });
        link->setWriter([this] { writePending(); });
    }
    // Runs for a null link too, so an unbound control stops showing the old value.
    load();
}

void FieldBinding::markModified()
{
    if (!loading_)
        modified_ = true;
}

void FieldBinding::writePending()
{
    if (!modified_ || !link_)
        return;
    // The mark is cleared only after the write returns: when the field throws, the value stays
    // pending for the next try.
    write_();
    modified_ = false;
}

void FieldBinding::writeOnExit(Qt::FocusReason reason)
{
    // Another window (a message, a pop-up) taking the focus is no exit.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    try {
        writePending();
    } catch (...) {
        // Qt's event delivery must not be crossed by an exception, so the error ends here instead
        // of reaching a caller.
        handleCurrentException();
        control_.setFocus(Qt::OtherFocusReason);
    }
}

void FieldBinding::load()
{
    loading_ = true;
    reload_();
    loading_ = false;
    // An edit still pending is dropped: the field's value wins.
    modified_ = false;
}

DataEdit::DataEdit(QWidget* parent) : DataControl(parent)
{
    keepOneLine(*this);
    // textEdited reports the user's changes but not setText, so text put in by code is not marked
    // for writing.
    connect(this, &QLineEdit::textEdited, this, [this] { binding_.markModified(); });
}

void DataEdit::loadFromField()
{
    const QString shown = !field() ? QString() : hasFocus() ? field()->text() : field()->displayText();
    if (shown == text()) {
        // The focus handlers also ask the line edit's own modified flag, so it is reset along with
        // the binding's.
        setModified(false);
        return; // the caret and the selection stay
    }
    // A value put in where the user was about to type over the whole text
    // (or into an empty one) waits selected, so that typing replaces it.
    const bool typeOver = hasFocus() && (text().isEmpty() || selectedText() == text());
    // setText drops the selection, so typeOver has to be worked out before it.
    setText(shown);
    if (typeOver)
        selectAll();
    setModified(false);
}

void DataEdit::focusInEvent(QFocusEvent* event)
{
    DataControl::focusInEvent(event);
    // Changes from display text to plain text on entry, unless an edit is pending that load would
    // throw away.
    if (binding_.isModified() || isModified() || !field() || text() == field()->text())
        return;
    binding_.load();
    // Entering with Tab leaves the whole text selected, as in a plain line edit, although load has
    // replaced it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void DataEdit::focusOutEvent(QFocusEvent* event)
{
    DataControl::focusOutEvent(event);
    // The base call may have written the value or, after a refusal, taken the focus back. The
    // display text returns only when the focus is really gone and nothing is pending.
    if (!hasFocus() && !binding_.isModified() && !isModified() && field() && text() != field()->displayText())
        binding_.load();
}

void DataEdit::storeToField()
{
    // Reached only through writePending, which checks the link first, so field() is not null here;
    // the other storeToField methods rely on the same.
    field()->setText(text());
}

DataMemo::DataMemo(QWidget* parent) : DataControl(parent)
{
    // textChanged also fires for setPlainText; the loading check in markModified keeps a reload
    // from counting as an edit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { binding_.markModified(); });
}

void DataMemo::loadFromField()
{
    setPlainText(field() ? field()->text() : QString());
}

void DataMemo::storeToField()
{
    field()->setText(toPlainText());
}

DataCheckBox::DataCheckBox(QWidget* parent) : DataControl(parent)
{
    // setChecked does not emit clicked, so showing the field's value stores nothing.
    connect(this, &QCheckBox::clicked, this, [this] { storeNow(binding_); });
}

void DataCheckBox::setStoredValues(const QString& checked, const QString& unchecked)
{
    checked_ = checked;
    unchecked_ = unchecked;
    binding_.load();
}

void DataCheckBox::loadFromField()
{
    setChecked(field() && !field()->isNull() && listOf(checked_).contains(field()->text(), Qt::CaseInsensitive));
}

void DataCheckBox::storeToField()
{
    // With the checked list S;Sim, a field text of sim checks the box, and checking it by a click
    // stores S.
    field()->setText(listOf(isChecked() ? checked_ : unchecked_).first());
}

DataRadioGroup::DataRadioGroup(QWidget* parent) : DataControl(parent), buttons_(new QButtonGroup(this))
{
    new QGridLayout(this);
    // The old value is taken before storeNow overwrites it, and itemClicked comes last, so a
    // handler sees the outcome and can still call revertClick.
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) {
        beforeClick_ = field() ? field()->value() : QVariant();
        storeNow(binding_);
        emit itemClicked(index);
    });
}

void DataRadioGroup::setItems(const QStringList& items, int columns)
{
    // buttons() returns a copy, so deleting while looping is fine; a deleted button leaves the
    // group and the layout by itself.
    for (QAbstractButton* button : buttons_->buttons())
        delete button;
    items_ = items;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up and fills column by column: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, items
    // 0 to 2 on the left and 3 to 4 on the right. The max calls keep both divisors at one or more.
    const int rows = std::max<int>((items.size() + columns - 1) / std::max(columns, 1), 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
    }
    binding_.load();
}

void DataRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    binding_.load();
}

QString DataRadioGroup::codeOf(int index) const
{
    if (index < 0)
        return {};
    // The code list may be shorter than the items: a missing or empty code falls back to the
    // caption.
    const QString value = values_.value(index);
    return value.isEmpty() ? items_.value(index) : value;
}

QAbstractButton* DataRadioGroup::button(int index) const
{
    return buttons_->button(index);
}

void DataRadioGroup::revertClick()
{
    if (field())
        field()->setValue(beforeClick_);
}

int DataRadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void DataRadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1, goes on to uncheck all of them.
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button.
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(false);
    buttons_->setExclusive(true);
}

void DataRadioGroup::loadFromField()
{
    int index = -1;
    if (field() && !field()->isNull()) {
        const QString code = field()->text();
        // The first item with the code wins, and letter case counts, unlike in the check box. A
        // NULL or unknown value leaves -1.
        for (int i = 0; i < items_.size() && index < 0; ++i)
            if (codeOf(i) == code)
                index = i;
    }
    setItemIndex(index);
}

void DataRadioGroup::storeToField()
{
    field()->setText(codeOf(itemIndex()));
}

DataLookupCombo::DataLookupCombo(QWidget* parent) : DataControl(parent)
{
    // activated comes from a user's choice, not from setCurrentIndex, so loading stores nothing.
    connect(this, &QComboBox::activated, this, [this] { storeNow(binding_); });
}

void DataLookupCombo::setListSource(QAbstractItemModel* list, int keyColumn, int listColumn)
{
    keyColumn_ = keyColumn;
    setModel(list);
    setModelColumn(listColumn);
    // A list read again shows the field's item again. The popup's view takes
    // the list column only once the list has it: a query read again had none
    // while it was closed.
    connect(list, &QAbstractItemModel::modelReset, this, [this] {
        setModelColumn(modelColumn());
        binding_.load();
    });
    binding_.load();
}

QVariant DataLookupCombo::keyValue() const
{
    if (currentIndex() < 0 || !model())
        return {};
    return model()->index(currentIndex(), keyColumn_).data(Qt::EditRole);
}

void DataLookupCombo::showPopup()
{
    emit popupAboutToShow();
    // The popup is sized by the rows the list holds as it opens.
    if (QAbstractItemModel* list = model()) {
        // Fetches until the list is complete or a fetch adds no row. From 256 of 300 rows, one
        // fetch reaches 300 and the loop ends; the starting -1 lets the first pass run.
        for (int rows = -1; list->canFetchMore({}) && list->rowCount() != rows;) {
            rows = list->rowCount();
            list->fetchMore({});
        }
    }
    QComboBox::showPopup();
}

int DataLookupCombo::rowOfKey(const QVariant& key) const
{
    QAbstractItemModel* list = model();
    // A NULL key selects no row, even if the list has a row with a NULL key.
    if (!list || key.isNull())
        return -1;
    // More rows are fetched only when the loaded ones are used up, so a key near the top does not
    // read the whole list. A fetch that adds nothing ends the search.
    for (int row = 0;; ++row) {
        if (row >= list->rowCount()) {
            if (!list->canFetchMore({}))
                return -1;
            list->fetchMore({});
            if (row >= list->rowCount())
                return -1;
        }
        if (sameValue(list->index(row, keyColumn_).data(Qt::EditRole), key))
            return row;
    }
}

void DataLookupCombo::loadFromField()
{
    setCurrentIndex(field() ? rowOfKey(field()->value()) : -1);
}

void DataLookupCombo::storeToField()
{
    field()->setValue(keyValue());
}

DataSpinEdit::DataSpinEdit(QWidget* parent) : DataControl(parent)
{
    setDecimals(0);
    // The spin box's default range of 0 to 99.99 would clamp negative or larger field values.
    setRange(-1e15, 1e15);
    // The text typed decides NULL before the spin box reads it as a value.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        null_ = text.trimmed().isEmpty();
        binding_.markModified();
    });
    connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
        // Filling a NULL field sets the value to 0.0, and without this return that change would
        // clear null_.
        if (binding_.loading())
            return;
        if (null_) {
            // A value set by code: shown, though the text was made before this signal.
            null_ = false;
            setValue(value());
        }
        binding_.markModified();
    });
}

QString DataSpinEdit::textFromValue(double value) const
{
    return null_ ? QString() : QDoubleSpinBox::textFromValue(value);
}

double DataSpinEdit::valueFromText(const QString& text) const
{
    // A blank text keeps the current value, so emptying the box raises no valueChanged that would
    // clear null_.
    return text.trimmed().isEmpty() ? value() : QDoubleSpinBox::valueFromText(text);
}

QValidator::State DataSpinEdit::validate(QString& text, int& position) const
{
    // The base class does not accept a blank text as complete, and NULL could then not be entered.
    return text.trimmed().isEmpty() ? QValidator::Acceptable : QDoubleSpinBox::validate(text, position);
}

void DataSpinEdit::stepBy(int steps)
{
    // Cleared before stepping, or textFromValue would keep the box blank. From a loaded NULL the
    // value is 0, so one step up shows 1.
    null_ = false;
    QDoubleSpinBox::stepBy(steps);
}

void DataSpinEdit::loadFromField()
{
    // Set before setValue, which builds the shown text through textFromValue.
    null_ = !field() || field()->isNull();
    // setValue shows the text again even when the value stays.
    setValue(null_ ? 0.0 : field()->value().toDouble());
}

void DataSpinEdit::storeToField()
{
    field()->setValue(null_ ? QVariant() : QVariant(value()));
}

DataDateEdit::DataDateEdit(QWidget* parent) : DataControl(parent)
{
    // textChanged also reports text set by code, so that counts as an edit too, except during
    // load.
    connect(this, &QLineEdit::textChanged, this, [this] { binding_.markModified(); });
}

// Passing over DataControl's handler for a text that is no date skips writeOnExit, so the field
// keeps its value and the edit stays pending.
void DataDateEdit::focusOutEvent(QFocusEvent* event)
{
    // A text that is no date is the date box's to refuse, not the field's.
    if (isBlank() || date().isValid())
        DataControl::focusOutEvent(event);
    else
        DateEdit::focusOutEvent(event);
}

void DataDateEdit::loadFromField()
{
    if (field() && !field()->isNull())
        setDate(field()->value().toDate());
    else
        setNull();
}

void DataDateEdit::storeToField()
{
    // The link's writer can lead here without focusOutEvent having looked at the text, so the date
    // is taken through checkedDate; an invalid result is stored as NULL.
    const QDate typed = checkedDate();
    field()->setValue(typed.isValid() ? QVariant(typed) : QVariant());
}

} // namespace orbelan::ui
