/*
 * Runs a lookup described by parametrosPesquisa, with an optional active/inactive filter and
 * optional ticking of several rows, and returns the chosen values as texts. Open wraps the
 * caller's SQL, opens it, lets prepareView find the special columns and runs the window; showing
 * the window queues a first search. Ticks are written into the SEL field of the open query, and
 * collectResult reads them back before it closes. statusColumn_ and selColumn_, set in
 * prepareView, steer the drawing, the ticking and the result. The parameters are cleared after
 * each Open, so the caller fills them every time.
 */
#include "framework/PesquisaGlobal5Report.h"

#include "framework/MarkerSort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

namespace orbelan::framework {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

const QStringList kOperators{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};
const QString kInformeSituacao = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

} // namespace

// Draws the rows in their colours and the SEL column as a check box that a
// click toggles.
class TF_PesquisaGlobal5Report::RowDelegate : public QStyledItemDelegate {
public:
    // The dialog is also the QObject parent and so deletes the delegate; a view does not take
    // ownership of the one it is given.
    explicit RowDelegate(TF_PesquisaGlobal5Report& dialog) : QStyledItemDelegate(&dialog), dialog_(dialog) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const RowColors colors = dialog_.rowColors(index.row());
        option->palette.setColor(QPalette::Text, colors.text);
        // The highlighted text takes the row's own colour, so a selected cell looks like the rest
        // of its row.
        option->palette.setColor(QPalette::HighlightedText, colors.text);
        option->palette.setColor(QPalette::Highlight, colors.background);
        // Rows other than the current one come with an invalid background, which leaves the view's
        // own brush in place.
        if (colors.background.isValid())
            option->backgroundBrush = colors.background;
        if (index.column() == dialog_.selColumn()) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = index.data().toString() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
            // Without this the stored 1 or 0 would show beside the check box.
            option->text.clear();
        }
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // A release anywhere in the SEL cell toggles it, not just one on the box itself. Returning
        // true keeps the base delegate from handling the event again.
        if (index.column() == dialog_.selColumn() && event->type() == QEvent::MouseButtonRelease) {
            ui::guard([&] { dialog_.toggleTick(index.row()); });
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    TF_PesquisaGlobal5Report& dialog_;
};

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : FieldSearchLookup("F_PesquisaGlobal5Report", QSize(526, 380), Settings{kOperators, true, false, true}, parent)
{
    // setSel edits and posts rows just to record ticks. Cached updates hold those posts in the
    // query, and nothing in this class applies them.
    Query.setCachedUpdates(true);
    Query.setUpdateObject(&noStatements_);

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto* status = new QHBoxLayout(pnlAtivo);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(chkAtivos);
    status->addWidget(chkInativos);
    // The cast is unchecked: the base class must have given Panel1 a QGridLayout, with row 1,
    // column 3 free for this panel.
    static_cast<QGridLayout*>(Panel1->layout())->addWidget(pnlAtivo, 1, 3);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* ticks = new QHBoxLayout(pnlMultiplasSelecao);
    const auto tickButton = [&](const char* name, const QString& caption, const QString& hint, Tick tick) {
        auto* button = new QToolButton(pnlMultiplasSelecao);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->setToolTip(hint);
        ticks->addWidget(button);
        ui::guardedConnect(button, &QToolButton::clicked, this, [this, tick] { setTicks(tick); });
        return button;
    };
    b_SelecionarTodos = tickButton("b_SelecionarTodos", QStringLiteral("☑"), QStringLiteral("Selecionar Todos"), Tick::All);
    b_DesmarcarTodos = tickButton("b_DesmarcarTodos", QStringLiteral("☐"), QStringLiteral("Desmarcar Todos"), Tick::None);
    b_InverterSelecao =
        tickButton("b_InverterSelecao", QStringLiteral("⇄"), QStringLiteral("Inverter Seleção"), Tick::Invert);
    ticks->addStretch();
    layout()->addWidget(pnlMultiplasSelecao);

    DBGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    DBGrid1->setItemDelegate(new RowDelegate(*this));
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // clicked is sent for user clicks, not for setChecked, so showEvent can reset both boxes
    // without starting a search each time.
    ui::guardedConnect(chkAtivos, &QCheckBox::clicked, this, [this] { search(); });
    ui::guardedConnect(chkInativos, &QCheckBox::clicked, this, [this] { search(); });
    ui::guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { tickCurrent(); });
    LimpaParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::MontaQueryPesquisa()
{
    Query.close();
    // The caller's SQL becomes the derived table T, so it must be valid inside parentheses, and
    // later conditions can name its output columns. The whole text is assigned anew, so conditions
    // from an earlier search do not pile up.
    Query.sql().assign({"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", std::string(kClausulaWhere),
                        std::string(kClausulaOrderBy)});
    Query.open();
}

// Gives no list when the user cancels or a std::exception is caught, and an empty list when
// several rows were on offer and none was ticked.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> list;
    TParametrosPesquisa& p = parametrosPesquisa;
    try {
        ClosesQuery closes{Query};
        multiSelect_ = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multiSelect_);
        // Without a field name from the caller, the word ATIVO anywhere in the SQL, in any case,
        // turns the status filter on for a field of that name.
        if (p.nomeCampoAtivo.empty() && QString::fromStdString(p.Sql).toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = "ATIVO";
        statusFilter_ = !p.nomeCampoAtivo.empty();
        pnlAtivo->setVisible(statusFilter_);
        // The query has to be open before prepareView, which walks its fields.
        MontaQueryPesquisa();
        searchButton_->show();
        Panel1->show();
        setSearchKeyEnabled(true);
        prepareView();
        if (runModal()) {
            list.emplace();
            // The texts are collected while the query is still open; closes shuts it at the end of
            // the try block.
            collectResult(*list);
        }
        LimpaParametrosPesquisa();
    } catch (const std::exception&) {
        LimpaParametrosPesquisa();
    }
    return list;
}

void TF_PesquisaGlobal5Report::prepareView()
{
    const TParametrosPesquisa& p = parametrosPesquisa;
    fillFieldList();
    // -1 means the query has no such column; drawing and ticking test for it.
    statusColumn_ = -1;
    selColumn_ = -1;
    for (int i = 0; i < Query.fieldCount(); ++i) {
        db::Field& field = Query.field(i);
        const std::string name = db::upperName(field.name());
        // The field name is put in capitals and nomeCampoAtivo is not, so the caller must give it
        // in capitals.
        if (name == p.nomeCampoAtivo)
            statusColumn_ = i;
        if (multiSelect_ && name == "SEL")
            selColumn_ = i;
        field.setVisible(i != statusColumn_);
        field.setDisplayLabel(i == selColumn_ ? std::string(" ") : std::string());
    }
    DBGrid1->setDataSource(&DataSource1);
    // Removal by field index works only while the list still has one entry per field, so this
    // comes before SEL is taken out.
    if (statusColumn_ >= 0)
        ComboBox1->removeItem(statusColumn_);
    // SEL still counts here and the status field does not: SEL plus three fields makes four
    // entries, which gives columns sized to their contents.
    if (ComboBox1->count() > 3) {
        DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        DBGrid1->resizeColumnsToContents();
    } else {
        DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    // Found by its text, because removing the status entry may have shifted the positions.
    if (selColumn_ >= 0)
        ComboBox1->removeItem(ComboBox1->findText(QString::fromStdString(Query.field(selColumn_).name())));
    // Both defaults count from 1. The field default refers to the list without the status and SEL
    // entries, so it is applied after they are removed.
    ComboBox1->setCurrentIndex(p.DefaultField - 1);
    ComboBox2->setCurrentIndex(p.DefaultOperator - 1);
    Tag = 1;
}

QString TF_PesquisaGlobal5Report::textAt(int row, int field) const
{
    return ui::displayText(Query.valueAt(row, field), Query.field(field).type());
}

void TF_PesquisaGlobal5Report::collectResult(QStringList& list)
{
    // A row still being edited is posted first, so its change is part of the result.
    if (Query.state() != db::DatasetState::Browse)
        Query.post();
    const auto wholeRow = [&](int row) {
        for (int f = 0; f < Query.fieldCount(); ++f)
            list << textAt(row, f);
    };
    // A single choice returns every field of the current row, hidden ones included, in query
    // order.
    if (!multiSelect_) {
        wholeRow(Query.recNo());
        return;
    }
    Query.first();
    const int rows = Query.recordCount();
    // With just one row the whole row is returned, ticked or not, which fits a search that accepts
    // its only row by itself.
    if (rows == 1) {
        wholeRow(0);
        return;
    }
    for (int row = 0; row < rows; ++row) {
        if (selColumn_ >= 0 && textAt(row, selColumn_) == QLatin1String("1"))
            list << textAt(row, parametrosPesquisa.ResultField);
    }
}

void TF_PesquisaGlobal5Report::search()
{
    // Checked before the query is touched, so the rows on screen stay as they are.
    if (statusFilter_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(kInformeSituacao, ui::MessageKind::Information);
        return;
    }
    MontaQueryPesquisa();
    ui::WaitCursor wait;
    const SearchCondition condition = searchCondition(ComboBox1->currentText().toStdString(), letterCase(),
                                                      ComboBox2->currentText().toStdString(), Word_Search->text());
    // MontaQueryPesquisa has just restored the base text, and this puts in the condition for the
    // chosen field and operator. The typed value goes in as a parameter below.
    replaceSearchCondition(Query.sql(), condition.line);
    if (statusFilter_) {
        const std::string& field = parametrosPesquisa.nomeCampoAtivo;
        // One box alone keeps status 1 or status 0. With both ticked no status condition is added,
        // so rows with a null status appear too.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            Query.sql().add(" AND " + field + " = 1 ");
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            Query.sql().add(" AND " + field + " = 0 ");
        else
            Query.sql().add("");
    }
    Query.paramByName(kSearchParam).setText(condition.value);
    // MontaQueryPesquisa opened the query without this search's condition, so it is opened a
    // second time.
    Query.close();
    Query.open();
    acceptSingleRow();
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    FieldSearchLookup::showEvent(event);
    // Every showing starts with active rows only, whatever was ticked last time.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // Once the window runs: a search that finds one row closes it at once.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            ui::guard([this] { search(); });
    });
}

TF_PesquisaGlobal5Report::RowColors TF_PesquisaGlobal5Report::rowColors(int row) const
{
    // The current row comes first: an inactive row that is current is drawn white on the selection
    // colour, not red.
    if (row == Query.recNo())
        return {Qt::white, selectedRowColor()};
    // Rows not fetched yet are left alone, so painting does not read past the fetched ones. Any
    // status text other than "1", an empty one included, counts as inactive.
    if (statusFilter_ && statusColumn_ >= 0 && row < Query.fetchedCount() &&
        textAt(row, statusColumn_) != QLatin1String("1"))
        return {Qt::red, {}};
    return {Qt::black, {}};
}

// Writes the SEL field of one row, with the new state worked out by ticked from the old one;
// anything but "1" counts as unticked. Callers must have checked that the column and the row
// exist. The row stays current afterwards.
void TF_PesquisaGlobal5Report::setSel(int row, const std::function<bool(bool)>& ticked)
{
    Query.setRecNo(row);
    Query.edit();
    db::Field& sel = Query.field(selColumn_);
    sel.setString(ticked(sel.asString() == "1") ? "1" : "0");
    Query.post();
}

void TF_PesquisaGlobal5Report::setTicks(Tick tick)
{
    if (selColumn_ < 0 || Query.isEmpty())
        return;
    // setSel moves the current row each time, so the position is kept here and restored after the
    // loop.
    const int current = Query.recNo();
    const int rows = Query.recordCount();
    for (int row = 0; row < rows; ++row)
        setSel(row, [tick](bool was) { return tick == Tick::All || (tick == Tick::Invert && !was); });
    Query.setRecNo(current);
}

void TF_PesquisaGlobal5Report::toggleTick(int row)
{
    // The row comes from the view's index, so it is checked against the fetched rows. The clicked
    // row becomes the current one.
    if (selColumn_ >= 0 && row >= 0 && row < Query.fetchedCount())
        setSel(row, [](bool was) { return !was; });
}

void TF_PesquisaGlobal5Report::tickCurrent()
{
    if (multiSelect_ && selColumn_ >= 0 && !Query.isEmpty())
        setSel(Query.recNo(), [](bool) { return true; });
}

} // namespace orbelan::framework
