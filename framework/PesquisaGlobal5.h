#pragma once

#include "framework/FieldSearchLookup.h"

namespace orbelan::framework {

// Lookup over an SQL text with an initial order; operators start with
// "Iniciado"; a ROWID field stays hidden; a search that finds exactly one
// row accepts it at once.
class TF_PesquisaGlobal5 : public FieldSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                   std::string_view OrderField)
    {
        return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
    }
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace orbelan::framework
