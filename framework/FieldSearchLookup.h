#pragma once

#include "framework/LookupDialog.h"
#include "framework/LookupSql.h"

#include <QStringList>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace orbelan::framework {

// The lookups opened with an SQL text: the statement becomes an inline view
// between the WHERE and ORDER BY markers; the user searches by any field
// with an operator and a letter-case option (the value is bound, never
// written into the text) and sorts by clicking a title (always ascending).
class FieldSearchLookup : public LookupDialog {
    Q_OBJECT
public:
    // The comparison for an operator word and a typed value.
    Comparison Predicado(const QString& operador, const QString& valor) const;

    // Whether the current opening has the search panel (1) or not (0).
    int Tag = 0;

protected:
    struct Settings {
        QStringList operators;     // in the order DefaultOperator counts
        bool searchInToolBar;      // B_Localiza in the tool bar, else B_Pesquisa in the panel
        bool hidesRowid;           // a ROWID field is neither a column nor a list entry
        bool acceptsSingleRow;     // a search finding exactly one row is OK at once
    };
    FieldSearchLookup(const char* objectName, QSize clientSize, Settings settings, QWidget* parent);

    // Returns field `resultField` (1-based) of the accepted row, null when
    // cancelled. `defaultField` and `defaultOperator` are 1-based positions
    // in the field list and in this dialog's own operator list. An invalid
    // statement fails here, before the dialog shows. The query ends closed.
    db::Value openLookup(const std::string& sql, int resultField, int defaultField, int defaultOperator,
                         pgStyle style, std::string_view orderField);

    void search() override;
    QWidget* searchArea() const override;
    void showEvent(QShowEvent* event) override;

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* searchButton_;

    LetterCase letterCase() const;
    // Exactly one row accepts; two or more keep the first and end silently.
    void acceptSingleRow();
    void fillFieldList();

private:
    void applyStyle(pgStyle style, int defaultField, int defaultOperator);
    void hideRowid();
    void titleClick(int column);

    Settings settings_;
};

} // namespace orbelan::framework
