/*
 * Copies a sheet through a server command, and replaces one component or raw material by another
 * in the marked sheets. A replacement runs as setModo, setOrigem, recusa and then substitui: modo_
 * and origem_ choose the lookup, the search parameters and the update command. The marks live in
 * the open rows of Q_Fichas, so reopening it discards them. substitui repeats none of the checks
 * of recusa.
 */
#include "technical_sheet/SubstituicaoFichas.h"

#include "platform/db/Database.h"
#include "platform/ui/Language.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/EstruturaFicha.h"
#include "technical_sheet/FichaTecnicaSql.h"

#include <set>

namespace orbelan::technical_sheet {

namespace {
constexpr UserText formariaCiclo{
    "Atenção! O componente destino utiliza a ficha técnica %1 e formaria um ciclo.",
    "¡Atención! El componente destino usa la ficha técnica %1 y formaría un ciclo.",
    "Attention! The target component uses technical sheet %1 and would form a cycle."};
}

std::optional<double> CopiaFicha::chave(const QString& codigo)
{
    const db::Value v = primeiroValor(database_, sql::chaveDoCodigo(), {{"codigo_ficha_tecnica", codigo.toStdString()}});
    if (v.isNull())
        return std::nullopt;
    return v.toFloat();
}

// `origem` is the key that chave returns, not the code the user types.
void CopiaFicha::copia(double origem, const QString& descricao)
{
    executa(database_, sql::copiaFicha(),
            {{"p_id_ficha_tecnica_origem", origem}, {"p_descricao_nova_ficha", descricao.toStdString()}});
}

SubstituicaoFichas::SubstituicaoFichas(db::Database& database) : Q_Fichas(database), database_(database)
{
    Q_Fichas.setObjectName("Q_Fichas");
    Q_Fichas.sql().assign(sql::Q_Fichas());
    // The marks stay in the cache: there is no update object to write them.
    Q_Fichas.setCachedUpdates(true);
}

// The same number is a material in one mode and a sheet in the other, so the origin and the last
// searched value are both forgotten; entering the same number again then runs a new search.
void SubstituicaoFichas::setModo(ModoSubstituicao modo)
{
    modo_ = modo;
    origem_ = 0;
    vMaterialOrigemOld = 0;
    Q_Fichas.close();
}

std::optional<QString> SubstituicaoFichas::descricao(double codigo)
{
    db::Query existe(database_);
    if (modo_ == ModoSubstituicao::Material)
        abre(existe, sql::leMaterial(), {{"codigo_material", codigo}});
    else
        abre(existe, sql::leComponenteTipoC(), {{"id_ficha_tecnica", codigo}});
    if (existe.eof())
        return std::nullopt;
    // Takes the first column, so both statements must return the description there.
    return QString::fromStdString(existe.field(0).asString());
}

void SubstituicaoFichas::setOrigem(double origem)
{
    if (origem != origem_)
        Q_Fichas.close();
    // Stored before the search, because pesquisa reads origem_. An origin of 0 only empties the
    // grid.
    origem_ = origem;
    if (origem != 0 && origem != vMaterialOrigemOld)
        pesquisa();
}

void SubstituicaoFichas::pesquisa()
{
    Q_Fichas.close();
    const bool componente = modo_ == ModoSubstituicao::Componente;
    // One statement serves both modes: in component mode an origin of 12 is sent as sheet 12 and
    // material 0, in material mode the other way round.
    Q_Fichas.paramByName("id_ficha_tecnica").setValue(componente ? origem_ : 0.0);
    Q_Fichas.paramByName("codigo_material").setValue(componente ? 0.0 : origem_);
    Q_Fichas.open();
    // Set only after the open succeeds, so an origin whose search failed still counts as not
    // searched.
    vMaterialOrigemOld = origem_;
}

// The first reason found is returned, so the order decides the text: with neither origin nor
// destination, 0 equals 0 and the "equal" message appears.
std::optional<QString> SubstituicaoFichas::recusa(double destino)
{
    if (destino == origem_)
        return QStringLiteral("Atenção! O Destino esta Igual a Origem.");
    if (destino == 0)
        return QStringLiteral("Atenção! É Necessário Informar um Destino.");
    if (!Q_Fichas.active() || Q_Fichas.isEmpty())
        return QStringLiteral("É Necessário Selecionar um Registro!");
    if (modo_ == ModoSubstituicao::Componente) {
        EstruturaFicha estrutura(database_);
        const int marca = Q_Fichas.fieldByName("SELECIONADO").index();
        const int ficha = Q_Fichas.fieldByName("ID_FICHA_TECNICA").index();
        // Only marked sheets are tested, since the others stay unchanged, and the first one that
        // would contain itself through `destino` is named. A material replacement skips this test.
        for (int i = 0; i < Q_Fichas.recordCount(); ++i)
            if (Q_Fichas.valueAt(i, marca).toString() == "1" &&
                estrutura.fechaCiclo(Q_Fichas.valueAt(i, ficha).toFloat(), destino))
                return ui::localizedText(
                    formariaCiclo, {QString::fromStdString(
                                       Q_Fichas.valueAt(i, Q_Fichas.fieldByName("CODIGO_FICHA_TECNICA").index())
                                           .toString())});
    }
    return std::nullopt;
}

void SubstituicaoFichas::substitui(double destino, const std::function<void(int)>& progresso)
{
    const auto& comando = modo_ == ModoSubstituicao::Componente ? sql::substituiComponente() : sql::substituiMaterial();
    const int marca = Q_Fichas.fieldByName("SELECIONADO").index();
    const int ficha = Q_Fichas.fieldByName("ID_FICHA_TECNICA").index();
    db::Transaction transacao(database_);
    try {
        for (int i = 0; i < Q_Fichas.recordCount(); ++i) {
            // Called for unmarked rows too, so the progress runs evenly from 0 to recordCount() -
            // 1. An exception thrown by it rolls the transaction back.
            if (progresso)
                progresso(i);
            if (Q_Fichas.valueAt(i, marca).toString() != "1")
                continue;
            executa(database_, comando,
                    {{"codigo_destino", destino}, {"codigo_origem", origem_}, {"id_ficha_tecnica", Q_Fichas.valueAt(i, ficha)}});
        }
        transacao.commit();
    } catch (...) {
        transacao.rollback();
        throw;
    }
    // Searches again after the commit, so the grid no longer shows the old rows or their marks.
    pesquisa();
}

} // namespace orbelan::technical_sheet
