#pragma once

#include "platform/db/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbelan::db {
class Database;
class Query;
} // namespace orbelan::db

namespace orbelan::products {

// How a lookup field's exit check treats its code.
enum class FormaSaida {
    Preenche,     // fill the description (and stored key); a code without row clears them
    ValidaLimpa,  // 0 passes; no row: information, code and description cleared, abort
    ValidaMantem, // 0 clears the description; no row: warning, focus, abort, code kept
    Especial,     // a rule of its own
};

// One lookup field of the product editor: the dialog it opens and the
// lookup its exit check makes (RetornaValorCampo of `tabela`, `coluna` by
// `chave` = the code).
struct CampoPesquisaProduto {
    const char* edit;
    const char* campo; // code column of the product row
    FormaSaida forma;
    const char* tabela = "";
    const char* coluna = "";
    const char* chave = "";
    const char* descricao = ""; // column of the product row it fills
    const char* mensagem = "";
    // The stored key filled with the description: its column in the table
    // and in the product row.
    const char* colunaChave = "";
    const char* campoChave = "";
    // The lookup's rows, the code first and the column searched second.
    std::function<std::string(const db::Query& produto)> sql = {};
    int operador = 1;
    // The exit lookup's extra condition, from the product row; none when empty.
    std::function<std::string(const db::Query& produto)> condicao = {};
};

const std::vector<CampoPesquisaProduto>& camposPesquisaProduto();

// The reads of the fields with rules of their own.
class DadosPesquisaProduto {
public:
    explicit DadosPesquisaProduto(db::Database& database) : database_(database) {}

    struct Familia {
        db::Value nome, unidade, almoxarifado, identificacao, marca, tipoEfd, grupoIcms, linha, especieVolume;
    };
    // The family and its defaults; empty when there is none.
    std::optional<Familia> familia(const db::Value& codigoFamilia);
    struct Grupo {
        db::Value nome;
        bool ativo = false;
    };
    Grupo grupo(const db::Value& familia, const db::Value& grupo);
    struct Endereco {
        db::Value descricao, id;
    };
    // An active address by its search code, in a stock warehouse of the
    // material and in the chamber; empty when there is none.
    std::optional<Endereco> endereco(const db::Value& busca, const db::Value& material, const db::Value& camara);
    struct GrupoRendimento {
        db::Value id, descricao;
        bool ativo = false;
    };
    // A yield group by its code; a code without row is inactive.
    GrupoRendimento grupoRendimento(const db::Value& codigo);
    // The warehouses of the material's stock rows, as an IN list.
    static std::string almoxarifadosDoEstoque(const db::Value& material);

private:
    db::Database& database_;
};

} // namespace orbelan::products
