#pragma once

#include "framework/FieldSearchLookup.h"

namespace orbelan::framework {

// Lookup over an SQL text; operators start with "Contendo".
class TF_PesquisaGlobal2 : public FieldSearchLookup {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
    {
        return openLookup(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
    }
};

// The one instance, created at load and freed by LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace orbelan::framework
