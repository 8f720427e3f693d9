#pragma once

#include "platform/db/Query.h"
#include "products/list_and_editor/ConsultasFilhasProduto.h"

#include <map>
#include <memory>
#include <string>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// The product editor's queries: the product's and its material's child
// rows, the block history, the fixed lists, and the reads its show step
// makes.
class DadosEditorProduto {
public:
    explicit DadosEditorProduto(db::Database& database);

    // By object name ("Q_Descricao", "Q_Bloqueio", ...); throws for an unknown name.
    db::Query& consulta(const std::string& nome) const;
    bool possui(const std::string& nome) const { return consultas_.count(nome) > 0; }
    // A query of the editor named `nome`.
    db::Query& cria(const std::string& nome, std::vector<std::string> sql);
    const std::map<std::string, std::unique_ptr<db::Query>>& consultas() const { return consultas_; }

    // Reopens the lists and every child query of the product and its material.
    void reabre(const db::Value& sequencialProduto, const db::Value& codigoMaterial);
    // The product has rows in its current account (ZORPA_VEN.conta_corrente_produto).
    bool possuiContaCorrente(double sequencialProduto);
    // The connected user's permission to alter tares (0 without an employee row).
    double permiteAlterarTaraProduto();

private:
    db::Database& database_;
    // Declared before the queries, which use its update objects.
    std::unique_ptr<ConsultasFilhasProduto> filhas_;
    std::map<std::string, std::unique_ptr<db::Query>> consultas_;
};

} // namespace orbelan::products
