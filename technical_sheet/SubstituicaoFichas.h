#pragma once

#include "platform/db/Query.h"

#include <QString>

#include <functional>
#include <optional>

namespace orbelan::db {
class Database;
}

namespace orbelan::technical_sheet {

// The copy of a sheet through the server routine.
class CopiaFicha {
public:
    explicit CopiaFicha(db::Database& database) : database_(database) {}
    // The key of the sheet with that code; empty when there is none.
    std::optional<double> chave(const QString& codigo);
    // Runs the server copy (which commits the shared connection).
    void copia(double origem, const QString& descricao);

private:
    db::Database& database_;
};

enum class ModoSubstituicao { Componente, Material };

// Replacing one component sheet, or one raw material, by another in the
// items of the sheets the user marks. The grid (Q_Fichas) is emptied
// whenever the mode or the origin changes, so a confirmation never acts on
// rows found under another search.
class SubstituicaoFichas {
public:
    explicit SubstituicaoFichas(db::Database& database);

    // One row per item that uses the origin; SELECIONADO is the mark.
    db::Query Q_Fichas;

    ModoSubstituicao modo() const { return modo_; }
    void setModo(ModoSubstituicao modo);
    double origem() const { return origem_; }
    double vMaterialOrigemOld = 0;

    // The description of a material or of a component sheet (type 'C');
    // empty when there is none.
    std::optional<QString> descricao(double codigo);
    // A new origin: empties the grid; its search runs when it differs from the last one searched.
    void setOrigem(double origem);
    // Reopens Q_Fichas for the origin.
    void pesquisa();

    // Why "&Confirmar" is refused, or nothing; `confirmar` is asked first.
    std::optional<QString> recusa(double destino);
    // Replaces the origin by `destino` in every marked sheet in one
    // transaction; `progresso` follows the rows. On failure nothing stays
    // changed and the error is raised.
    void substitui(double destino, const std::function<void(int)>& progresso = {});

private:
    db::Database& database_;
    ModoSubstituicao modo_ = ModoSubstituicao::Componente;
    double origem_ = 0;
};

} // namespace orbelan::technical_sheet
