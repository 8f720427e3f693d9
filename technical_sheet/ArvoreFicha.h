#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace orbelan::db {
class Query;
}

namespace orbelan::technical_sheet {

// The record hung on every node of a technical-sheet tree.
struct TOption {
    double IdFichaTecnicaItem = 0;
    double level = 0;
    QString descricao;
    double IdFichaTecnicaComponente = 0;
    QString Tipo;
    double IdFichaTecnica = 0;
    double Quantidade = 0;
    QString Und_Previsto;
    QString desc_consumo_previsto;
    double ConsumoReal = 0;
    QString Und_Real;
    QString desc_consumo_real;
    QString Cor;
    QString Unidade;
};

// Node images: component, group, raw material.
enum ImagemNo { ImagemComponente = 0, ImagemGrupo = 1, ImagemMateriaPrima = 2 };
int imagemDoTipo(const QString& tipo);

// One row of Q_Item, Q_ItemComponente or Q_LocalizaEstrutura.
struct LinhaItem {
    double id = 0;
    double pai = 0; // 0: top level
    double level = 0;
    QString descricao;
    QString unidade;
    QString descConsumoPrevisto;
    QString descConsumoReal;
    double componente = 0;
    QString tipo;
    double ficha = 0;
    double quantidade = 0;
    double consumoReal = 0;
    QString cor;

    // The current row; `campoNivel` is "LEVEL" or "LEVEL#2".
    static LinhaItem daConsulta(const db::Query& q, const char* campoNivel = "LEVEL");
    TOption opcao() const;
};

// A node of a built tree: its record and its parent's index (-1: top level).
// Trees are kept in display order, a parent before its children.
struct NoArvore {
    TOption opcao;
    int pai = -1;
};

// A number in general format (up to 15 significant digits) with the
// locale's decimal separator.
QString textoNumero(double valor);
// A consumption as the tree shows it: general format with up to 15
// significant digits and the locale's decimal separator; zero is a blank.
QString formataConsumo(double valor);
// The seven column texts of a node joined with ';'.
QString textoNo(const TOption& opcao);

// Rows of a component sheet for an unfolding at `nivel` (Q_ItemComponente).
using LeComponente = std::function<std::vector<LinhaItem>(double ficha, double nivel)>;

// Builds the tree of a sheet from its Q_Item rows: a row goes under the
// first node of its parent key, a row whose parent is not shown is passed
// over, and every component node is unfolded with its sheet's rows. A
// component whose sheet is already on the node's path (a cycle in the
// component graph) stays folded.
std::vector<NoArvore> montaArvore(double ficha, const std::vector<LinhaItem>& linhas, const LeComponente& leComponente);

// The nodes that unfold component sheet `componente` under a node of level
// `nivel`, components inside it unfolded in turn (parent -1: directly under
// the unfolded node). `caminho` holds the sheets already on the node's path,
// the edited sheet first; a sheet met again is not unfolded.
std::vector<NoArvore> desdobraComponente(double componente, double nivel, std::vector<double> caminho,
                                         const LeComponente& leComponente);

} // namespace orbelan::technical_sheet
