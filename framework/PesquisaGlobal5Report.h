#pragma once

#include "framework/FieldSearchLookup.h"
#include "platform/db/UpdateSql.h"

#include <QColor>
#include <QStringList>

#include <functional>

#include <optional>
#include <string>

class QCheckBox;

namespace orbelan::framework {

// How the multi-select lookup is opened; reset after every use.
struct TParametrosPesquisa {
    std::string Sql;
    int ResultField = 1;     // multi-select: 0-based field collected from each ticked row (0 is SEL)
    int DefaultField = 2;    // 1-based entry of the field list
    int DefaultOperator = 3; // 1-based entry of the operator list ("Contendo")
    std::string nomeCampoAtivo; // status field (1 active, 0 inactive), in capitals; empty for none
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The lookup of the report filters: the same search as TF_PesquisaGlobal5,
// a filter on active or inactive rows, and optionally ticks on several rows
// (a SEL field of 0/1 that stays in the dialog's cache).
class TF_PesquisaGlobal5Report : public FieldSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametrosPesquisa();

    // The texts of every field of the chosen row, or (multi-select) the
    // ResultField text of each ticked row; nullopt when cancelled. An error
    // inside Open itself resets the parameters and gives nullopt, or the
    // list built so far.
    std::optional<QStringList> Open();

    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    static QColor selectedRowColor() { return QColor(10, 36, 106); }
    struct RowColors {
        QColor text;
        QColor background; // invalid: the grid's own
    };
    // The selected row in white on dark blue; with the status filter on,
    // rows whose status is not 1 in red; the others in black.
    RowColors rowColors(int row) const;
    // The column of the SEL field in multi-select mode, -1 otherwise.
    int selColumn() const { return selColumn_; }

protected:
    void search() override;
    void showEvent(QShowEvent* event) override;

private:
    class RowDelegate;
    enum class Tick { All, None, Invert };

    void MontaQueryPesquisa();
    void prepareView();
    QString textAt(int row, int field) const;
    void collectResult(QStringList& list);
    void setSel(int row, const std::function<bool(bool)>& ticked);
    void setTicks(Tick tick);
    void toggleTick(int row);
    void tickCurrent();

    db::UpdateSql noStatements_;
    bool multiSelect_ = false;
    bool statusFilter_ = false;
    int statusColumn_ = -1;
    int selColumn_ = -1;
};

// The one instance, created at load and freed when the library is unloaded.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

} // namespace orbelan::framework
