#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <string>
#include <vector>

class QProgressBar;

namespace orbelan::db {
class Query;
}

namespace orbelan::ui {
class DataGrid;
}

namespace orbelan::technical_sheet {

enum class AcaoMarca { Marca, Desmarca, Inverte };

// The marks after an action: "1" or "0" set on every row; inverting flips
// each row ("1" becomes "0", anything else "1") except a row whose key
// equals the key of the row before it, which keeps its mark.
std::vector<std::string> marcasApos(AcaoMarca acao, const std::vector<std::string>& marcas,
                                    const std::vector<std::string>& chaves);

// Runs `acao` over the field `campoMarca` of every row of `q`, row by row,
// the progress bar following; nothing on an empty query. The marks stay in
// the query's cache, never written: the cache is committed after each row.
void marcaLinhas(db::Query& q, const char* campoMarca, const char* campoChave, AcaoMarca acao, QProgressBar& progresso);
// Flips the mark of the current row.
void alternaMarca(db::Query& q, const char* campoMarca);

// Draws a "1"/"0" column as a check box.
class DelegateMarca : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Makes the mark column of `grade` toggle on a click or the space bar.
void ligaColunaMarca(ui::DataGrid& grade, const char* campoMarca);

} // namespace orbelan::technical_sheet
