#pragma once

#include "technical_sheet/ArvoreFicha.h"

#include <map>
#include <vector>

namespace orbelan::db {
class Database;
}

namespace orbelan::technical_sheet {

// Why a drop of an item on another is refused.
enum class RecusaMovimento {
    Nenhuma,
    OutraFicha, // either node belongs to an unfolded component sheet
    SubItem,    // the target lies below the dragged item
    NaoGrupo,   // the target is not a group
};

// Whether a dragged node may go onto a target node at all: both must be
// items of the edited sheet, and different ones.
bool podeArrastar(const TOption& arrastado, const TOption& alvo, double fichaEditada);

// The database side of a sheet's item tree: reading the tree, the checks of
// a move and of a delete, the move and the delete themselves, and the
// component-cycle check.
class EstruturaFicha {
public:
    explicit EstruturaFicha(db::Database& database);

    // The Q_Item rows of a sheet.
    std::vector<LinhaItem> itens(double ficha);
    // Q_ItemComponente rows; a sheet's rows are read once per EstruturaFicha.
    std::vector<LinhaItem> itensComponente(double ficha, double nivel);
    LeComponente leitor();
    // The whole tree of a sheet, components unfolded.
    std::vector<NoArvore> arvore(double ficha);
    // Forgets the component rows read so far.
    void esquece() { componentes_.clear(); }

    // One saved item with its display texts (Q_LocalizaEstrutura); level 0.
    LinhaItem item(double idItem);

    RecusaMovimento verificaMovimento(const TOption& arrastado, const TOption& alvo, double fichaEditada);
    // Makes `origem` a child of `destino` in a transaction of its own.
    void move(double origem, double destino);

    bool temSubstitutos(double idItem);
    // Deletes the item row at once.
    void exclui(double idItem);

    // Whether making `componente` a component of `ficha` closes a cycle:
    // it is the sheet itself or uses it, directly or through other sheets.
    bool fechaCiclo(double ficha, double componente);

private:
    db::Database& database_;
    std::map<double, std::vector<LinhaItem>> componentes_;
};

} // namespace orbelan::technical_sheet
