#pragma once

#include "framework/LookupDialog.h"

#include <vector>

class QLineEdit;
class QRadioButton;

namespace orbelan::framework {

// Lookup over a statement the caller writes into `Query`. With `WordSearch`
// the statement holds a condition on the parameter WordSearch, bound with
// the typed text in capitals and '%' by the chosen mode. Title clicks sort
// with OrdenaPelaColuna.
class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    int ResultField = 1;
    bool WordSearch = false;

    // Field `ResultField` (1-based) of the accepted row, null when cancelled;
    // every field of an accepted row is kept for GetResults. The query ends closed.
    db::Value Open();
    // Field `index` (1-based) of the last accepted row.
    db::Value GetResults(int index) const;

    // Sorts the grid's query by the column, ascending then descending. When
    // the new text fails, "Erro no filtro!", the old text is reopened and
    // the operation ends silently.
    void OrdenaPelaColuna(ui::DataGrid& Grid, int Column);

protected:
    void search() override;

    QLineEdit* Word_Search;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;

private:
    void bindWordSearch();

    std::vector<db::Value> Results;
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace orbelan::framework
