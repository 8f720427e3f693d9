/*
 * The user edits criteria rows in an in-memory dataset, and the code turns them into the WHERE
 * part of the caller's query. Filtro copies the query's field names, parameter values and text,
 * runs the window and, after OK, passes the rows through buildCriteriaWhere to apply, which tries
 * the new statement on a separate query before it touches the caller's. The copied names feed the
 * Campo list, new rows take the first of them, and apply binds the copied values again. The
 * dataset is prepared before it is opened, and its captions and operator handler are attached
 * after each open.
 */
#include "framework/FiltroGlobal2.h"

#include "framework/ToolBar.h"
#include "platform/SilentAbort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace orbelan::framework {

namespace {

using ui::MessageKind;

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
// These two words decide which value boxes open and which values are cleared: NULO takes no value,
// ENTRE takes two. They have to be spelled as in the operator list, since they are compared as
// text.
const QString kNulo = QStringLiteral("NULO");
const QString kEntre = QStringLiteral("ENTRE");

// Used both as field index in Q_Criterio and as column index in the grid, so the order must stay
// that of the select list in kCriteriaSql and of the captions in criteriaOpened.
enum Column { Conector, Campo, Operador, Valor1, Valor2 };

// The rpad lengths give the text columns their sizes (2, 30, 15, 40 and 40), so a longer field
// name or value needs a larger number here.
const char* const kCriteriaSql[] = {
    "select  rpad(' ',2) conector, ", "rpad(' ',30) campo,", "rpad(' ',15) operador,",
    "rpad(' ',40) valor1,",           "rpad(' ',40) valor2", "from dual",
    "where 1 = 0"};

// A drop-down list over the items a function gives when the cell is edited.
class ListDelegate : public QStyledItemDelegate {
public:
    // Taking a function instead of a list lets the constructor install the delegate while
    // fieldNames_ is still empty; the names Filtro collects later are seen at the next edit.
    ListDelegate(std::function<QStringList()> items, QObject* parent)
        : QStyledItemDelegate(parent), items_(std::move(items))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItems(items_());
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // Trimming lets a value padded with blanks find its entry. A text that is not in the list
        // gives -1, which leaves the combo without a choice.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString().trimmed()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    std::function<QStringList()> items_;
};

// The value boxes: the first is closed for NULO, the second open for ENTRE only.
class ValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Reads the operator from the same row: with IGUAL the first box opens and the second stays
    // closed, with ENTRE both open, with NULO neither. A null editor tells the view not to start
    // editing.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString word = index.siblingAtColumn(Operador).data(Qt::EditRole).toString().trimmed();
        const bool open = index.column() == Valor1 ? word != kNulo : word == kEntre;
        return open ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }
};

QString textOf(const db::Field& field)
{
    return QString::fromStdString(field.asString());
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(602, 309);

    Q_Criterio.setObjectName("Q_Criterio");
    prepareCriteriaDataset(Q_Criterio, Upd_Criterio);
    // Both handlers are in place before anything can open the dataset, so the first open already
    // gets its captions and the first row its defaults.
    Q_Criterio.events().onNewRecord = [this](db::Query& criteria) { newRow(criteria); };
    Q_Criterio.events().afterOpen = [this](db::Query&) { criteriaOpened(); };

    ToolBar* toolBar = nullptr;
    QVBoxLayout* layout = toolBarFrame(*this, toolBar);
    B_OK = toolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = toolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Critério de Seleção"), this));
    header->addStretch();
    B_Insere = new QToolButton(this);
    B_Insere->setObjectName(QStringLiteral("B_Insere"));
    B_Insere->setText(QStringLiteral("+"));
    B_Insere->setToolTip(QStringLiteral("Inserir"));
    B_Apaga = new QToolButton(this);
    B_Apaga->setObjectName(QStringLiteral("B_Apaga"));
    B_Apaga->setText(QStringLiteral("-"));
    B_Apaga->setToolTip(QStringLiteral("Excluir"));
    header->addWidget(B_Insere);
    header->addWidget(B_Apaga);

    DBCtrlGrid1 = new ui::DataGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setReadOnly(false);
    DBCtrlGrid1->setItemDelegateForColumn(Conector, new ListDelegate([] { return QStringList{"E", "OU"}; }, this));
    // Captures this rather than a copy of the names, because Filtro refills fieldNames_ on each
    // call.
    DBCtrlGrid1->setItemDelegateForColumn(Campo, new ListDelegate([this] { return fieldNames_; }, this));
    DBCtrlGrid1->setItemDelegateForColumn(Operador, new ListDelegate([] { return criterionOperators(); }, this));
    DBCtrlGrid1->setItemDelegateForColumn(Valor1, new ValueDelegate(this));
    DBCtrlGrid1->setItemDelegateForColumn(Valor2, new ValueDelegate(this));

    layout->addLayout(header);
    layout->addWidget(DBCtrlGrid1);

    ui::guardedConnect(B_OK, &QToolButton::clicked, this, [this] {
        // A cell still being edited gives its value to the row first.
        ui::takeFocusAway(*this);
        // The order matters: the cell editor has given its value up, the data source now writes
        // what it still holds into the row, and the post then stores the row. An exception on the
        // way skips closeModal, so the window stays open.
        DS_Criterio.writePendingFields();
        if (Q_Criterio.state() != db::DatasetState::Browse && Q_Criterio.active())
            Q_Criterio.post();
        ui::closeModal(*this, ui::ModalResult::Ok);
    });
    ui::guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { ui::closeModal(*this, ui::ModalResult::Cancel); });
    ui::guardedConnect(B_Insere, &QToolButton::clicked, this, [this] { Q_Criterio.insert(); });
    ui::guardedConnect(B_Apaga, &QToolButton::clicked, this, [this] {
        if (!Q_Criterio.isEmpty())
            Q_Criterio.deleteRecord();
    });
    DBCtrlGrid1->setDataSource(&DS_Criterio);
}

// Runs after the open because it works on the fields. The loop indexes the captions by field
// number, so a column added to kCriteriaSql needs a caption here too.
void TF_FiltroGlobal2::criteriaOpened()
{
    // The header's captions; the connector and the second value have none
    // (a blank: an empty label would show the field's name).
    const char* labels[] = {" ", "Campo", "Operador", "Valor", " "};
    for (int i = 0; i < Q_Criterio.fieldCount(); ++i)
        Q_Criterio.field(i).setDisplayLabel(labels[i]);
    Q_Criterio.field(Operador).onChange = [this](db::Field& operador) { operatorChanged(operador); };
}

// Needs fieldNames_ filled and the dataset open, which is why Filtro calls it just before showing
// the window.
void TF_FiltroGlobal2::fitColumns()
{
    // wide enough for the longest choice with the list's button, or the caption
    const auto fit = [this](int column, const QStringList& choices) {
        // A combo that is never shown measures the choices with its own size hint, so the
        // drop-down button and frame are counted in.
        QComboBox combo;
        combo.addItems(choices);
        combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const int caption = DBCtrlGrid1->horizontalHeader()->sectionSizeHint(column);
        DBCtrlGrid1->setColumnWidth(column, std::max(combo.sizeHint().width(), caption));
    };
    fit(Conector, {"E", "OU"});
    fit(Campo, fieldNames_);
    fit(Operador, criterionOperators());
    // Value columns have no fixed choices to measure, so they get the room of 15 digits in the
    // grid's font.
    const int value = DBCtrlGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 15;
    DBCtrlGrid1->setColumnWidth(Valor1, value);
    DBCtrlGrid1->setColumnWidth(Valor2, value);
}

// Gives a new row its starting values, so a plain comparison needs only a value typed.
void TF_FiltroGlobal2::newRow(db::Query& criteria)
{
    criteria.field(Conector).setString("E");
    criteria.field(Operador).setString("IGUAL");
    // A field name already in the row is kept. CampoDefault is empty until Filtro has run.
    if (criteria.field(Campo).isNull())
        criteria.field(Campo).setString(CampoDefault.toStdString());
}

// Clears the values the new operator does not use, so that nothing stays behind in a closed box.
// Going from ENTRE to IGUAL clears the second value and keeps the first; going to NULO clears
// both.
void TF_FiltroGlobal2::operatorChanged(db::Field& operador)
{
    db::Query& criteria = operador.query();
    const QString word = textOf(operador).trimmed();
    if (word == kNulo)
        criteria.field(Valor1).clear();
    if (word != kEntre)
        criteria.field(Valor2).clear();
}

// Returns no rows when the dataset is closed.
std::vector<CriterionRow> TF_FiltroGlobal2::criteria()
{
    std::vector<CriterionRow> rows;
    if (!Q_Criterio.active())
        return rows;
    // A row still being inserted or edited is stored first, so that it is among the records read
    // below.
    if (Q_Criterio.state() != db::DatasetState::Browse)
        Q_Criterio.post();
    for (int row = 0; row < Q_Criterio.recordCount(); ++row) {
        const auto text = [&](int column) { return QString::fromStdString(Q_Criterio.valueAt(row, column).toString()); };
        rows.push_back({text(Conector), text(Campo), text(Operador), text(Valor1), text(Valor2)});
    }
    return rows;
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable)
{
    fieldNames_.clear();
    for (int i = 0; i < MTable.fieldCount(); ++i)
        fieldNames_ << QString::fromStdString(MTable.field(i).name());
    // value(0) gives an empty name when the query has no fields, where an index access would not
    // be allowed.
    CampoDefault = fieldNames_.value(0);
    ParametersValues.clear();
    for (std::size_t i = 0; i < MTable.params().size(); ++i)
        ParametersValues.emplace_back(MTable.params()[i].name(), MTable.params()[i].value());
    const std::vector<std::string> W = MTable.sql().lines();
    // Opened only when closed: a reopen would drop the rows the caller has put in.
    if (!Q_Criterio.active())
        Q_Criterio.open();
    Q_Criterio.first();
    fitColumns();
    // Reset before the window opens, so Cancela or a refused criterion cannot leave the true of an
    // earlier call.
    OK = false;

    if (ui::showModal(*this) != ui::ModalResult::Ok)
        return;

    // A name the query does not have yields no type instead of an exception, and
    // buildCriteriaWhere decides what that means.
    const FieldTypeOf typeOf = [&MTable](const QString& name) -> std::optional<db::FieldType> {
        if (const db::Field* field = MTable.findField(name.toStdString()))
            return field->type();
        return std::nullopt;
    };
    const CriteriaWhere where = buildCriteriaWhere(criteria(), typeOf);
    if (where.outcome == CriteriaWhere::Outcome::InvalidDate) {
        ui::showMessage(kDataInvalidaFormato, MessageKind::Error);
        // The message has been shown, so the abort carries none. The caller's query has not been
        // touched at this point.
        throw SilentAbort();
    }
    // apply runs only for a built criterion; another outcome and a refusal by the database end in
    // the same message.
    const bool applied = where.outcome == CriteriaWhere::Outcome::Built && apply(MTable, splitAtMarkers(W), where);
    ParametersValues.clear();
    if (!applied)
        ui::showMessage(kErroCriterio, MessageKind::Error);
}

bool TF_FiltroGlobal2::apply(db::Query& MTable, const FilterSplit& split, const CriteriaWhere& where)
{
    // Shared by the test and the real query, so both run with the same values. The copied ones go
    // first and are skipped when the new text no longer has the parameter; the criterion's come
    // second and win if a name occurs in both.
    const auto bind = [&](db::Query& query) {
        for (const auto& [name, value] : ParametersValues) {
            if (db::Param* param = query.params().find(name))
                param->setValue(value);
        }
        for (const auto& [name, value] : where.params)
            query.paramByName(name).setValue(value);
    };
    try {
        // The trial uses its own query on the same database, so a refusal returns before the
        // caller's list is closed or changed.
        db::Query test(MTable.database());
        test.sql().assign(criteriaTestLines(split, where));
        bind(test);
        test.open();
        test.close();
    } catch (const std::exception&) {
        return false;
    }
    MTable.close();
    MTable.sql().assign(criteriaFilteredLines(split, where));
    // Values are bound after the text is assigned, because the parameters belong to the new text.
    bind(MTable);
    MTable.open();
    OK = true;
    return true;
}

void prepareCriteriaDataset(db::Query& criteria, db::UpdateSql& update)
{
    // Clearing first keeps a repeated call from adding the statement's lines twice.
    criteria.sql().clear();
    for (const char* line : kCriteriaSql)
        criteria.sql().add(line);
    criteria.setCachedUpdates(true);
    update.modifySql().setText("/* inserido para permitir alterar */");
    update.insertSql().setText("/* inserido para permitir inserir */");
    update.deleteSql().setText("/* inserido para permitir excluir */");
    criteria.setUpdateObject(&update);
}

void CopiaCriterios(db::Query& target, db::Query& source)
{
    target.close();
    // Done before the check on the source, so a closed source leaves the target open and empty.
    target.open();
    if (!source.active())
        return;
    // The copy walks the source's own cursor, which ends up past its last row.
    for (source.first(); !source.eof(); source.next()) {
        target.append();
        // Stops at the shorter of the two field lists. Values set here replace the defaults a
        // new-record handler may have given the row.
        for (int i = 0; i < source.fieldCount() && i < target.fieldCount(); ++i)
            target.field(i).setValue(source.field(i).value());
        target.post();
    }
}

} // namespace orbelan::framework
