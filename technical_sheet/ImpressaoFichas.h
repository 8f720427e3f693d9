#pragma once

#include "platform/report/Report.h"
#include "technical_sheet/ConsultaRelatorio.h"

#include <functional>
#include <vector>

class QWidget;

namespace orbelan::technical_sheet {

class ArvoreFichaTecnica;

// Records the nodes of an unfolded tree under key 2 of ZORPA.CLAUSULA_IN:
// the item key, and the level as "0000" followed by the display index.
void gravaPosicoesArvore(db::Database& database, const ArvoreFichaTecnica& arvore);

// Font size and top offset (mm) of an item row at a tree level.
struct EstiloNivel {
    double pontos;
    double topo;
};
EstiloNivel estiloNivel(int nivel);

// The print of the marked sheets: a group per sheet on its own page with its
// products and its whole component tree indented by level.
class ImpressaoFichas {
public:
    // `filtraItens` records a sheet's tree under key 2 (the list's FiltraItensTreeView).
    ImpressaoFichas(db::Database& database, std::function<void(double)> filtraItens);
    ~ImpressaoFichas();

    // Lists the sheets under key 1 and opens the report's data.
    void prepara(const std::vector<double>& fichas);
    const report::Report& relatorio() const { return relatorio_; }
    // Prepares, shows the preview and clears the IN-list rows it wrote.
    void visualiza(const std::vector<double>& fichas, QWidget* dono);

    ConsultaRelatorio Q_Relatorio;
    ConsultaRelatorio Q_RelatorioProdutos;
    ConsultaRelatorio Q_RelatorioItens;

private:
    void monta();

    db::Database& database_;
    std::function<void(double)> filtraItens_;
    report::Report relatorio_;
};

} // namespace orbelan::technical_sheet
