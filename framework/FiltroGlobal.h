#pragma once

#include "platform/db/Query.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace orbelan::framework {

// A parameter of the list's query as the filter copies it in and out.
struct FilterParameter {
    std::string name;
    db::Value value; // its kind is the parameter's data type
};

// The filter with a free criterion: the user writes an SQL condition (the
// buttons help to compose it) and an order; OK proves the condition against
// the database before the caller's list gets it.
class TF_FiltroGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    // Set by the caller before Filtro.
    std::string SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    // Filled by the dialog.
    std::string ResultCommand;
    int ParametersCount = 0;
    std::vector<FilterParameter> ParametersValues;

    // Shown: the filtered statement after OK, the query's current text after
    // Cancela. Oculto: OK runs at once without a window, and an invalid
    // criterion ends with a silent abort after its message.
    std::string Filtro(db::Query& MainTable, bool Oculto);

    // One comparison on the selected field with a value asked for; empty
    // when nothing is to be appended.
    std::string Expressao(const QString& titulo, const QString& operador);
    std::string ExpressaoLike(int opcao);

    // The order chosen, as comma text.
    QString orderCommaText() const;
    void setOrderCommaText(const QString& text);

    QTabWidget* PageControl1;
    QListWidget* ListFieldWhere;
    QPlainTextEdit* MemoWhere;
    QToolButton* SpeedButton1; // Limpar
    QToolButton* SpeedButton2; // Restaurar
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QCheckBox* ckDesc;
    QToolButton* B_adiciona;
    QToolButton* B_Remove;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    db::Query Query1{"Data_Base"};

private:
    QWidget* buildCriterionPage();
    QWidget* buildOrderPage();
    void appendToMemo(const std::string& text);
    // The selected available field; empty when none.
    QString selectedField() const;
    // The value formatted for the selected field; shows the refusal and
    // ends silently.
    std::string formattedValue(const QString& typed);
    void periodo();
    void adiciona();
    void remove();
    void B_OKClick();

    db::Query* MTable = nullptr;
    QString StrWhere;
};

} // namespace orbelan::framework
