/*
 * Lets the user write an SQL condition and choose a sort order for a list's query, and hands back
 * the statement with both applied. The operator buttons ask for a value and append a piece of
 * condition text to an editable memo; the second page moves fields between an available and a
 * chosen list. Filtro loads the dialog from the caller's query and either shows it or, with
 * Oculto, confirms it unseen. Both ways go through B_OKClick, which tries the condition on a
 * separate query and stores the result only if that opens. SQL_MAINTABLE must hold the list's
 * statement before then.
 */
#include "framework/FiltroGlobal.h"

#include "framework/FiltroGlobalText.h"
#include "framework/ToolBar.h"
#include "platform/SilentAbort.h"
#include "platform/db/Condition.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace orbelan::framework {

namespace {

using ui::Button;
using ui::MessageKind;

const QString kSelecioneCampo = QStringLiteral("Selecione um campo disponível!");
// Opens the message for both failures in B_OKClick; the error's own text is added after it.
const QString kErroNoFiltro = QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// A comparison button of the "Operadores" group: what it asks for and how
// it compares.
struct ComparisonButton {
    // Becomes the button's object name.
    const char* name;
    // Serves twice: as the button's text and as the operator that goes into the expression.
    // Changing it changes the SQL.
    const char* caption;
    const char* hint;
    // The title of the box that asks for the value.
    const char* titulo;
};

// The buttons are created and placed in this order.
constexpr ComparisonButton kComparisons[] = {
    {"B_Igual", "=", "Igual", "Valor igual a"},
    {"B_Diferente", "<>", "Diferente", "Diferente de"},
    {"B_Menor", "<", "Menor", "Menor que"},
    {"B_Maior", ">", "Maior", "Maior que"},
    {"B_MenorIgual", "<=", "Menor ou Igual", "Menor ou igual a"},
    {"B_MaiorIgual", ">=", "Maior ou Igual", "Maior ou igual a"},
};

QToolButton* textButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {})
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setMinimumWidth(40);
    return button;
}

// The lists of available fields are sorted by name. The list of chosen fields must not be, since
// its row order is the order of the sort keys.
QListWidget* fieldList(QWidget* parent, const QString& name, bool sorted)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSortingEnabled(sorted);
    return list;
}

QStringList texts(const QListWidget& list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.item(i)->text();
    return entries;
}

// The entry without a trailing " desc".
QString withoutDesc(QString entry)
{
    // Five characters are the space and "desc": "NOME desc" becomes "NOME". A name without the
    // ending comes back as it is.
    if (entry.endsWith(QStringLiteral(" desc"), Qt::CaseInsensitive))
        entry.chop(5);
    return entry;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(477, 348);

    ToolBar* toolBar = nullptr;
    // toolBarFrame sets toolBar through its reference parameter, so it must run before the buttons
    // are added.
    QVBoxLayout* layout = toolBarFrame(*this, toolBar);
    B_OK = toolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = toolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildCriterionPage(), QStringLiteral("Critério de Seleção"));
    PageControl1->addTab(buildOrderPage(), QStringLiteral("Classificação"));

    layout->addWidget(PageControl1);

    ui::guardedConnect(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal::B_OKClick);
    // Leaves ResultCommand alone; Filtro sees a result other than Ok and returns the query's
    // present text.
    ui::guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { ui::closeModal(*this, ui::ModalResult::Cancel); });
}

QWidget* TF_FiltroGlobal::buildCriterionPage()
{
    // Created without a parent because addTab takes ownership of the page; the widgets made below
    // belong to the page or to its group box.
    auto* page = new QWidget;
    ListFieldWhere = fieldList(page, QStringLiteral("ListFieldWhere"), true);
    MemoWhere = new QPlainTextEdit(page);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    SpeedButton1 = textButton(page, QStringLiteral("SpeedButton1"), QStringLiteral("&Limpar"));
    SpeedButton2 = textButton(page, QStringLiteral("SpeedButton2"), QStringLiteral("&Restaurar"));

    auto* operators = new QGroupBox(QStringLiteral("Operadores"), page);
    operators->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(operators);
    int slot = 0;
    const auto place = [&](QToolButton* button) {
        // Four buttons to a row, filled from the left: the seventh, slot 6, goes to row 1, column
        // 2.
        grid->addWidget(button, slot / 4, slot % 4);
        ++slot;
    };
    for (const ComparisonButton& c : kComparisons) {
        QToolButton* button = textButton(operators, QLatin1String(c.name), QLatin1String(c.caption), QString::fromUtf8(c.hint));
        place(button);
        // The entry is captured by value; its pointers refer to string literals, so they stay
        // valid for later clicks. An empty result from Expressao, as after a cancelled input, adds
        // nothing to the memo.
        ui::guardedConnect(button, &QToolButton::clicked, this, [this, c] {
            appendToMemo(Expressao(QString::fromUtf8(c.titulo), QLatin1String(c.caption)));
        });
    }
    const struct {
        const char* name;
        const char* caption;
        int opcao;
    } likes[] = {{"B_Iniciado", "Iniciado por", 1}, {"B_Contendo", "Contendo", 2}, {"B_Finalizado", "Finalizado por", 3}};
    for (const auto& like : likes) {
        QToolButton* button = textButton(operators, QLatin1String(like.name), QLatin1String(like.caption));
        place(button);
        // Copied out because likes is a local array that no longer exists when the button is
        // clicked.
        const int opcao = like.opcao;
        ui::guardedConnect(button, &QToolButton::clicked, this, [this, opcao] { appendToMemo(ExpressaoLike(opcao)); });
    }
    QToolButton* period = textButton(operators, QStringLiteral("B_Periodo"), QStringLiteral("Período"));
    place(period);
    ui::guardedConnect(period, &QToolButton::clicked, this, &TF_FiltroGlobal::periodo);
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        const char* text;
    } joins[] = {{"B_E", "E", "", " AND "},
                 {"B_OU", "OU", "", " OR "},
                 {"B_AbreParenteses", "(", "Abre Parênteses", " ( "},
                 {"B_FechaParenteses", ")", "Fecha Parênteses", " ) "}};
    for (const auto& join : joins) {
        QToolButton* button =
            textButton(operators, QLatin1String(join.name), QLatin1String(join.caption), QString::fromUtf8(join.hint));
        place(button);
        const std::string text = join.text;
        ui::guardedConnect(button, &QToolButton::clicked, this, [this, text] { appendToMemo(text); });
    }

    ui::guardedConnect(SpeedButton1, &QToolButton::clicked, this, [this] { MemoWhere->clear(); });
    // StrWhere is the memo's text as it stood when Filtro was last called, so this undoes the
    // edits made since then.
    ui::guardedConnect(SpeedButton2, &QToolButton::clicked, this, [this] { MemoWhere->setPlainText(StrWhere); });

    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), page), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Critério"), page), 0, 1);
    layout->addWidget(ListFieldWhere, 1, 0, 2, 1);
    layout->addWidget(MemoWhere, 1, 1);
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addWidget(SpeedButton1);
    memoButtons->addWidget(SpeedButton2);
    memoButtons->addStretch();
    layout->addLayout(memoButtons, 2, 1);
    layout->addWidget(operators, 3, 0, 1, 2);
    return page;
}

QWidget* TF_FiltroGlobal::buildOrderPage()
{
    auto* page = new QWidget;
    ListFieldOrder = fieldList(page, QStringLiteral("ListFieldOrder"), true);
    ListFieldOrderSelect = fieldList(page, QStringLiteral("ListFieldOrderSelect"), false);
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), page);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    B_adiciona = textButton(page, QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"));
    B_Remove = textButton(page, QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"));

    ui::guardedConnect(B_adiciona, &QToolButton::clicked, this, &TF_FiltroGlobal::adiciona);
    ui::guardedConnect(B_Remove, &QToolButton::clicked, this, &TF_FiltroGlobal::remove);
    // A double click does the same as the button beneath the lists' arrows, acting on the current
    // item.
    ui::guardedConnect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, &TF_FiltroGlobal::adiciona);
    ui::guardedConnect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, &TF_FiltroGlobal::remove);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_adiciona);
    buttons->addWidget(B_Remove);
    buttons->addWidget(ckDesc);
    buttons->addStretch();
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), page), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Classificar por"), page), 0, 2);
    layout->addWidget(ListFieldOrder, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(ListFieldOrderSelect, 1, 2);
    return page;
}

// Returns the statement the caller should run. The memo and the chosen order stay in the dialog
// object, so a later call starts from the earlier filter.
std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto)
{
    // Only the address is kept, and formattedValue looks up field types through it, so the query
    // must stay alive while the dialog is in use.
    MTable = &MainTable;
    // The values are copied by name because B_OKClick tries the statement on Query1, which needs
    // the same parameter values as the caller's query.
    ParametersValues.clear();
    for (std::size_t i = 0; i < MainTable.params().size(); ++i) {
        const db::Param& param = MainTable.params()[i];
        ParametersValues.push_back({param.name(), param.value()});
    }
    ParametersCount = static_cast<int>(ParametersValues.size());

    ListFieldWhere->clear();
    ListFieldOrder->clear();
    // Read before the loop so that the chosen fields can be left out of the available ones; the
    // chosen list itself is not cleared.
    const QStringList chosen = texts(*ListFieldOrderSelect);
    for (int i = 0; i < MainTable.fieldCount(); ++i) {
        const QString name = QString::fromStdString(MainTable.field(i).name());
        ListFieldWhere->addItem(name);
        // A chosen entry may carry the descending ending: with "NOME desc" chosen, NOME is not
        // offered again.
        if (!chosen.contains(name) && !chosen.contains(name + QStringLiteral(" desc")))
            ListFieldOrder->addItem(name);
    }
    StrWhere = MemoWhere->toPlainText();

    if (Oculto) {
        // A condition that fails makes B_OKClick throw, so the next line is reached only with a
        // newly built ResultCommand.
        B_OKClick();
        return ResultCommand;
    }
    // Ok comes from B_OKClick, which has stored ResultCommand by the time it closes the dialog.
    if (ui::showModal(*this) == ui::ModalResult::Ok)
        return ResultCommand;
    return MainTable.sql().text();
}

// A list can have a current item that is not selected, so both are checked. Empty means that no
// field is chosen, and the callers test for it.
QString TF_FiltroGlobal::selectedField() const
{
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::appendToMemo(const std::string& text)
{
    if (text.empty())
        return;
    // Adds at the end, wherever the cursor is. setPlainText replaces the whole document and so
    // also clears the undo history.
    MemoWhere->setPlainText(MemoWhere->toPlainText() + QString::fromStdString(text));
}

// Turns typed text into the SQL form that suits the selected field's type. Needs a selected field,
// which both callers check first, and MTable as set by Filtro.
std::string TF_FiltroGlobal::formattedValue(const QString& typed)
{
    const db::FieldType type = MTable->fieldByName(selectedField().toStdString()).type();
    const FilterValue value = FormataValorFiltro(type, typed);
    if (!value.ok()) {
        ui::showMessage(value.error, MessageKind::Error);
        // The message has been shown; throwing keeps the caller from appending half an expression.
        throw SilentAbort();
    }
    return value.sql;
}

std::string TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador)
{
    // A cancelled input and an empty one are treated alike: both end as empty text, and no
    // expression is made.
    const QString typed = ui::dialogs().input(titulo, QString(), QString()).value_or(QString());
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::showMessage(kSelecioneCampo, MessageKind::Error);
        return {};
    }
    if (typed.isEmpty())
        return {};
    return comparisonExpression(field.toStdString(), operador, formattedValue(typed));
}

// The values 1, 2 and 3 stand for starting with, containing and ending with, as the captions show.
// Unlike Expressao, it passes the typed text on without regard to the field's type.
std::string TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString field = selectedField();
    if (field.isEmpty())
        throw std::runtime_error("Nenhum campo foi selecionado !");
    static const QString captions[] = {QStringLiteral("Iniciado por"), QStringLiteral("Contendo"),
                                       QStringLiteral("Finalizado por")};
    // The clamp keeps the index inside the three captions: 0 would use the first and 7 the last.
    // likeExpression still receives opcao as given.
    const QString typed = ui::dialogs().input(captions[std::clamp(opcao, 1, 3) - 1], QString(), QString()).value_or(QString());
    if (typed.isEmpty())
        return {};
    return likeExpression(field.toStdString(), opcao, typed);
}

void TF_FiltroGlobal::periodo()
{
    const QString field = selectedField();
    if (field.isEmpty()) {
        ui::showMessage(kSelecioneCampo, MessageKind::Error);
        return;
    }
    const QString first = ui::dialogs().input(QStringLiteral("Valor Inicial"), QString(), QString()).value_or(QString());
    // The first value is checked before the second is asked for. The memo changes only after both
    // are accepted, so a refused value leaves it untouched.
    const std::string from = formattedValue(first);
    const QString last = ui::dialogs().input(QStringLiteral("Valor Final"), QString(), QString()).value_or(QString());
    const std::string to = formattedValue(last);
    appendToMemo(periodExpression(field.toStdString(), from, to));
}

void TF_FiltroGlobal::adiciona()
{
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item)
        return;
    // The name is copied first, because the item is deleted on the next line.
    const QString name = item->text();
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    // With ckDesc checked, NOME is added as "NOME desc". The entry's text is all that records the
    // direction.
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? name + QStringLiteral(" desc") : name);
}

void TF_FiltroGlobal::remove()
{
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    // The ending is dropped so that the field returns to the available list under its plain name,
    // where sorting puts it in its place.
    const QString name = withoutDesc(item->text());
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(name);
}

// Gives the chosen fields, directions included, as one string that setOrderCommaText can read
// back.
QString TF_FiltroGlobal::orderCommaText() const
{
    return commaText(texts(*ListFieldOrderSelect));
}

// Replaces the chosen list but not the available one, which Filtro rebuilds to match; call this
// before Filtro.
void TF_FiltroGlobal::setOrderCommaText(const QString& text)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(fromCommaText(text));
}

void TF_FiltroGlobal::B_OKClick()
{
    // With Oculto the dialog has not been shown, so there is no focus to move.
    if (isVisible())
        ui::takeFocusAway(*this);
    try {
        // Checks the memo's text by itself, before CONDICAO_EXTRA is joined to it and before
        // anything is sent to the database.
        db::checkCondition(MemoWhere->toPlainText().toStdString());
    } catch (const std::exception& error) {
        ui::showMessage(kErroNoFiltro + QString::fromStdString(error.what()), MessageKind::Error);
        throw SilentAbort();
    }
    const std::string criterion = filterCriterion(MemoWhere->toPlainText(), CONDICAO_EXTRA);
    // One call builds both the statement to try and the one to return, so both rest on the same
    // criterion and order.
    const FilterStatements statements =
        filterStatements(SQL_MAINTABLE, criterion, filterOrder(texts(*ListFieldOrderSelect)));

    // Closed first, as the text of the earlier trial is about to be replaced.
    Query1.close();
    Query1.sql().setText(statements.validation);
    try {
        for (const FilterParameter& parameter : ParametersValues) {
            // A parameter of the list's query that the trial statement does not contain is skipped
            // without an error.
            if (db::Param* param = Query1.params().find(parameter.name))
                param->setValue(parameter.value);
        }
        // Opening is the whole test: a statement the database refuses throws here. The rows are
        // not used, so the query is closed again at once.
        Query1.open();
        Query1.close();
    } catch (const std::exception& error) {
        // The failure may have come at any point of the trial, so the query is closed before the
        // message waits for the user.
        Query1.close();
        ui::showMessage(kErroNoFiltro + QString::fromStdString(error.what()), MessageKind::Error);
        throw SilentAbort();
    }
    // Reached only after the trial has passed; a failed attempt leaves the earlier ResultCommand
    // in place and the dialog open for correction.
    ResultCommand = statements.result;
    // When called for Oculto there is no modal dialog to close, and Filtro reads ResultCommand
    // directly.
    if (isVisible())
        ui::closeModal(*this, ui::ModalResult::Ok);
}

} // namespace orbelan::framework
