/*
 * Keeps a mark of "1" or "0" in a field of a query's rows and lets the user change it in a grid. A
 * click or the space bar on the mark column toggles the current row, while marcaLinhas sets,
 * clears or inverts all rows at once. The delegate only paints the value as a check box; changes
 * go through the query.
 */
#include "technical_sheet/Marcas.h"

#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>

namespace orbelan::technical_sheet {

std::vector<std::string> marcasApos(AcaoMarca acao, const std::vector<std::string>& marcas,
                                    const std::vector<std::string>& chaves)
{
    std::vector<std::string> resultado = marcas;
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        // Marking and clearing ignore the keys. Inverting flips only the first row of each run of
        // equal keys, so rows must come grouped by key: keys 7, 7, 9 with marks 0, 0, 1 become 1,
        // 0, 0.
        if (acao != AcaoMarca::Inverte)
            resultado[i] = acao == AcaoMarca::Marca ? "1" : "0";
        else if (i == 0 || chaves[i] != chaves[i - 1])
            resultado[i] = marcas[i] == "1" ? "0" : "1";
    }
    return resultado;
}

namespace {

void gravaMarca(db::Query& q, const char* campoMarca, const std::string& marca)
{
    q.edit();
    q.fieldByName(campoMarca).setString(marca);
    q.post();
    q.commitUpdates();
}

} // namespace

void alternaMarca(db::Query& q, const char* campoMarca)
{
    if (!q.active() || q.isEmpty())
        return;
    // Any value other than "1" counts as unmarked and becomes "1".
    gravaMarca(q, campoMarca, q.fieldByName(campoMarca).asString() == "1" ? "0" : "1");
}

void marcaLinhas(db::Query& q, const char* campoMarca, const char* campoChave, AcaoMarca acao, QProgressBar& progresso)
{
    if (!q.active() || q.isEmpty())
        return;
    ui::WaitCursor espera;
    const int linhas = q.recordCount();
    std::vector<std::string> marcas, chaves;
    for (int i = 0; i < linhas; ++i) {
        marcas.push_back(q.valueAt(i, q.fieldByName(campoMarca).index()).toString());
        chaves.push_back(q.valueAt(i, q.fieldByName(campoChave).index()).toString());
    }
    // All new marks are worked out from the values read beforehand, so the writes below cannot
    // affect the comparison.
    const auto novas = marcasApos(acao, marcas, chaves);
    // Writing moves the query through its rows, so the user's position is kept here and restored
    // at the end.
    const int atual = q.recNo();
    progresso.setRange(0, std::max(linhas - 1, 0));
    for (int i = 0; i < linhas; ++i) {
        q.setRecNo(i);
        gravaMarca(q, campoMarca, novas[i]);
        progresso.setValue(i);
    }
    q.setRecNo(atual);
}

void DelegateMarca::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opcao = option;
    initStyleOption(&opcao, index);
    const bool marcado = index.data(Qt::DisplayRole).toString() == QLatin1String("1");
    // The text is emptied so that the style draws only the cell's background and selection,
    // without a "1" or "0" under the box.
    opcao.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opcao, painter, opcao.widget);
    QStyleOptionButton caixa;
    caixa.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
    const QSize tamanho = QApplication::style()->sizeFromContents(QStyle::CT_CheckBox, &caixa, QSize());
    // Centres the box: with the cell's centre at (50, 10) and a box of 16 by 16, its corner is at
    // (42, 2).
    caixa.rect = QRect(option.rect.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2), tamanho);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &caixa, painter);
}

namespace {

class FiltroMarca : public QObject {
public:
    FiltroMarca(ui::DataGrid& grade, const char* campo) : QObject(&grade), grade_(grade), campo_(campo) {}

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space &&
            naColuna(grade_.currentIndex())) {
            alterna();
            // Consumes the key so that the grid does not also act on the space.
            return true;
        }
        return false;
    }
    bool naColuna(const QModelIndex& indice) const
    {
        const db::Field* f = grade_.fieldAt(indice.column());
        return indice.isValid() && f && db::sameName(f->name(), campo_);
    }
    void alterna()
    {
        // Toggles the query's current record, not the clicked index, so the grid must already have
        // moved the query to that row.
        ui::guard([this] { alternaMarca(grade_.dataSource()->query(), campo_.c_str()); });
    }

private:
    ui::DataGrid& grade_;
    std::string campo_;
};

} // namespace

void ligaColunaMarca(ui::DataGrid& grade, const char* campoMarca)
{
    // The grid is the filter's parent and deletes it. Call this once per grid and column: a second
    // call would connect another click handler, and each click would toggle twice.
    auto* filtro = new FiltroMarca(grade, campoMarca);
    grade.installEventFilter(filtro);
    QObject::connect(&grade, &QAbstractItemView::clicked, filtro, [filtro](const QModelIndex& indice) {
        if (filtro->naColuna(indice))
            filtro->alterna();
    });
}

} // namespace orbelan::technical_sheet
