#pragma once

#include "technical_sheet/ArvoreFicha.h"

#include <QImage>

#include <vector>

class QTreeWidgetItem;

namespace orbelan::ui {
class TreeList;
}

namespace orbelan::technical_sheet {

class EstruturaFicha;

// A technical sheet's tree in a tree list: one TOption per node, the seven
// columns, images by kind, components unfolded beneath their nodes. The
// sheet editor and the product editor's technical-sheet tab share it.
class ArvoreFichaTecnica {
public:
    ArvoreFichaTecnica(ui::TreeList& arvore, EstruturaFicha& estrutura);

    // Columns "Item" .. "A cada", images, row height, indent, read-only.
    static void configura(ui::TreeList& arvore);
    static TOption* opcao(QTreeWidgetItem* no);
    // The image of a kind (ImagemNo), as the tree and the printed sheets show it.
    static QImage imagem(int tipo);

    ui::TreeList& treeList() const { return arvore_; }
    // The last node made.
    QTreeWidgetItem* CurrentNode = nullptr;

    QTreeWidgetItem* create_node(QTreeWidgetItem* pai, const TOption& opcao);
    // Clears the tree and builds it for `ficha`, components unfolded.
    void create_menu(double ficha);
    // Unfolds every childless component node.
    void GeraSubComponentes();
    // Adds the node of a saved item under `pai` (null: top level).
    QTreeWidgetItem* IncluiItemTreeView(QTreeWidgetItem* pai, const LinhaItem& item);
    // Rebuilds a node from its changed item; a component whose sheet
    // changed loses its old unfolding.
    void AlteraItemTreeView(QTreeWidgetItem& no, const LinhaItem& item);
    // Deletes the node with everything under it.
    void removeNo(QTreeWidgetItem* no);

    // Every node in display order.
    std::vector<QTreeWidgetItem*> emOrdem() const;
    double fichaEditada() const { return ficha_; }

private:
    void desdobra(QTreeWidgetItem& no);
    void preenche(QTreeWidgetItem& no, const TOption& opcao);

    ui::TreeList& arvore_;
    EstruturaFicha& estrutura_;
    double ficha_ = 0;
};

} // namespace orbelan::technical_sheet
