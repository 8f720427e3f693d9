/*
 * Reads a sheet's items from the database as a tree and makes the changes to it that go straight
 * to the tables. arvore combines the sheet's own rows with a reader that fetches the rows of
 * component sheets and keeps them in componentes_ until esquece is called. For a drag,
 * verificaMovimento must accept the pair before move is called, since move itself checks nothing.
 */
#include "technical_sheet/EstruturaFicha.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/FichaTecnicaSql.h"

namespace orbelan::technical_sheet {

bool podeArrastar(const TOption& arrastado, const TOption& alvo, double fichaEditada)
{
    return arrastado.IdFichaTecnica == fichaEditada && alvo.IdFichaTecnica == fichaEditada &&
           arrastado.IdFichaTecnicaItem != alvo.IdFichaTecnicaItem;
}

EstruturaFicha::EstruturaFicha(db::Database& database) : database_(database) {}

namespace {

std::vector<LinhaItem> linhas(db::Query& q, const char* campoNivel)
{
    std::vector<LinhaItem> resultado;
    q.open();
    for (; !q.eof(); q.next())
        resultado.push_back(LinhaItem::daConsulta(q, campoNivel));
    q.close();
    return resultado;
}

} // namespace

std::vector<LinhaItem> EstruturaFicha::itens(double ficha)
{
    db::Query q(database_);
    q.sql().assign(sql::Q_Item());
    q.paramByName("id_ficha_tecnica").setValue(ficha);
    return linhas(q, "LEVEL");
}

std::vector<LinhaItem> EstruturaFicha::itensComponente(double ficha, double nivel)
{
    // Rows are kept per sheet, so a component used in several places is queried once; changes made
    // to it later show only after esquece.
    auto lido = componentes_.find(ficha);
    if (lido == componentes_.end()) {
        db::Query q(database_);
        q.sql().assign(sql::Q_ItemComponente());
        q.paramByName("id_ficha_tecnica").setValue(ficha);
        // Rows are stored with levels counted from zero offset, so one stored set serves any
        // depth. With nivel 3, stored levels 1 and 2 come back as 4 and 5.
        q.paramByName("parametro_level").setValue(0);
        lido = componentes_.emplace(ficha, linhas(q, "LEVEL#2")).first;
    }
    // A copy, so that adding nivel does not alter the stored rows.
    auto resultado = lido->second;
    for (auto& linha : resultado)
        linha.level += nivel;
    return resultado;
}

LeComponente EstruturaFicha::leitor()
{
    // The reader holds a pointer to this object and must not outlive it.
    return [this](double ficha, double nivel) { return itensComponente(ficha, nivel); };
}

std::vector<NoArvore> EstruturaFicha::arvore(double ficha)
{
    return montaArvore(ficha, itens(ficha), leitor());
}

LinhaItem EstruturaFicha::item(double idItem)
{
    db::Query q(database_);
    q.sql().assign(sql::Q_LocalizaEstrutura());
    q.paramByName("id_ficha_tecnica_item").setValue(idItem);
    q.open();
    // An unknown key gives a default LinhaItem instead of an error.
    return q.eof() ? LinhaItem{} : LinhaItem::daConsulta(q);
}

RecusaMovimento EstruturaFicha::verificaMovimento(const TOption& arrastado, const TOption& alvo, double fichaEditada)
{
    // The test in memory comes first and also rules out dropping an item on itself, which the
    // query below does not count.
    if (!podeArrastar(arrastado, alvo, fichaEditada))
        return RecusaMovimento::OutraFicha;
    // A non-zero count means the target lies under the dragged item; the move would cut that
    // branch off from the root.
    const db::Value abaixo = primeiroValor(database_, sql::contaSubpasta(),
                                      {{"origem", arrastado.IdFichaTecnicaItem}, {"destino", alvo.IdFichaTecnicaItem}});
    if (abaixo.toFloat() != 0)
        return RecusaMovimento::SubItem;
    const db::Value tipo = primeiroValor(database_, sql::tipoItem(), {{"id_ficha_tecnica_item", alvo.IdFichaTecnicaItem}});
    if (tipo.toString() != "G")
        return RecusaMovimento::NaoGrupo;
    return RecusaMovimento::Nenhuma;
}

void EstruturaFicha::move(double origem, double destino)
{
    db::Transaction transacao(database_);
    executa(database_, sql::moveItem(), {{"destino", destino}, {"origem", origem}});
    transacao.commit();
}

bool EstruturaFicha::temSubstitutos(double idItem)
{
    // The query selects the constant 1, so null here can only mean that no row was found.
    return !primeiroValor(database_, sql::existeSubstituto(), {{"id_ficha_tecnica_item", idItem}}).isNull();
}

void EstruturaFicha::exclui(double idItem)
{
    executa(database_, sql::excluiItem(), {{"id_ficha_tecnica_item", idItem}});
}

bool EstruturaFicha::fechaCiclo(double ficha, double componente)
{
    // Needed on its own: the query looks for items that use ficha, and a sheet not yet using
    // itself would give zero.
    if (ficha == componente)
        return true;
    return primeiroValor(database_, sql::alcancaFicha(), {{"ficha", ficha}, {"componente", componente}}).toFloat() != 0;
}

} // namespace orbelan::technical_sheet
