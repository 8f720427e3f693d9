#pragma once

#include "platform/db/Query.h"

#include <cmath>
#include <string>
#include <vector>

namespace orbelan::products {

// A key written into a lookup's text: a number, never text.
inline std::string chaveNumerica(const db::Value& valor)
{
    const double numero = valor.isNull() ? 0 : valor.toFloat();
    return std::to_string(static_cast<long long>(std::llround(numero)));
}

// A one-off statement with its parameters, opened or executed once.
struct Consulta {
    explicit Consulta(db::Database& database, std::vector<std::string> sql) : q(database)
    {
        q.sql().assign(std::move(sql));
    }
    Consulta& com(const char* nome, const db::Value& valor)
    {
        q.paramByName(nome).setValue(valor);
        return *this;
    }
    db::Query& aberta()
    {
        q.open();
        return q;
    }
    bool temLinha() { return !aberta().isEmpty(); }
    void executa() { q.execute(); }
    db::Query q;
};

} // namespace orbelan::products
