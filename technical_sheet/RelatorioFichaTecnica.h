#pragma once

#include "platform/report/Report.h"
#include "technical_sheet/ConsultaRelatorio.h"
#include "technical_sheet/LayoutRelatorio.h"

#include <QStandardItemModel>

namespace orbelan::technical_sheet {

// The product technical sheet: ppRelatorio (the commercial, export, factory
// and product-development layouts, one product per group) and
// ppReportFiscal, with their data.
class RelatorioFichaTecnica {
public:
    explicit RelatorioFichaTecnica(db::Database& database);
    RelatorioFichaTecnica(const RelatorioFichaTecnica&) = delete;
    RelatorioFichaTecnica& operator=(const RelatorioFichaTecnica&) = delete;

    // The layout letter the product groups are prepared with.
    QChar tipoRelatorio = QLatin1Char('C');

    // Opens the report's data for a product (key 1 of the IN-list is
    // emptied first: only products listed for this report print).
    void abreRelatorio(double sequencialProduto);
    void abreFiscal(double sequencialProduto);
    const report::Report& ppRelatorio() const { return ppRelatorio_; }
    const report::Report& ppReportFiscal() const { return ppReportFiscal_; }

    // The sections of one product for a letter: closes the section data,
    // reopens the product and what the letter shows.
    void PreparaLayoutRelatorio(QChar letra, double sequencialProduto);

    ConsultaRelatorio Q_ProdutoPrincipal;
    ConsultaRelatorio Q_Produto;
    ConsultaRelatorio Q_PadraoQualidade;
    ConsultaRelatorio Q_PadraoMicrobiologico;
    ConsultaRelatorio Q_DescricaoIdiomas;
    ConsultaRelatorio Q_EmbalagemPrimaria;
    ConsultaRelatorio Q_EmbalagemSecundaria;
    ConsultaRelatorio Q_ProdutoFiscal;
    ConsultaRelatorio Q_ProdutoFiscalLog;
    // Built from their queries: nutrition in two columns, pictures in two
    // columns, revisions with their joined texts.
    QStandardItemModel Q_InformacaoNutricional;
    QStandardItemModel Q_ImagensProduto;
    QStandardItemModel Q_ImagensEmbalagemPrimaria;
    QStandardItemModel Q_ImagensEmbalagemSecundaria;
    QStandardItemModel Q_Revisao;

private:
    void montaRelatorio();
    void montaFiscal();
    void fechaSecoes();
    void abreNutricional(double produto);
    void abreImagens(QStandardItemModel& modelo, double produto, const char* tipo);
    void abreRevisoes(double produto);

    db::Database& database_;
    report::Report ppRelatorio_;
    report::Report ppReportFiscal_;
    QImage logo_;
    bool logoLido_ = false;
};

} // namespace orbelan::technical_sheet
