#pragma once

#include "framework/Print_Form5.h"
#include "technical_sheet/LayoutRelatorio.h"
#include "technical_sheet/RelatorioFichaTecnica.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace orbelan::framework {
class TNumEdit;
}

namespace orbelan::technical_sheet {

// "Ficha Técnica": the product technical sheet in its layouts, previewed,
// printed, or written to a PDF file by gerarPDF.
class TF_RFichaTecnica : public framework::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RFichaTecnica(QWidget* parent = nullptr);

    void setSequencialProduto(double pSequencialProduto);
    // Shows (and clears) or hides the product field.
    void habilitaPesquisaProduto(bool ativar);
    // Writes the layout for the product into "Produto<key>.pdf" in the
    // library's private temporary folder and returns the file's full name;
    // the caller removes the file after use.
    QString gerarPDF(double pSequencialProduto, TLayoutType layout);

    void edtProdutoExit();

    RelatorioFichaTecnica relatorio;
    QWidget* pnlProduto;
    framework::TNumEdit* edtProduto;
    QToolButton* btnPesquisaProduto;
    QLabel* lblDescricaoProduto;
    QWidget* pnlTipoRelatorio;
    QCheckBox* ckbLayoutComercial;
    QCheckBox* ckbLayoutExportacao;
    QCheckBox* ckbLayoutFabrica;
    QCheckBox* ckbLayoutPD;
    QCheckBox* ckbLayoutFiscal;

protected:
    void B_VisualizaClick() override { executa(true); }
    void B_ImprimeClick() override { executa(false); }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Every checked layout in turn, previewed or printed.
    void executa(bool visualiza);
    const report::Report& prepara(TLayoutType layout);

    double vSequencialProduto = 0;
    QChar tipoRelatorio = QLatin1Char('C');
};

} // namespace orbelan::technical_sheet
