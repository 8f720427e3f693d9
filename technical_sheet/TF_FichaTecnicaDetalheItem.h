#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/DataSource.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QTreeWidgetItem;
class QToolButton;

namespace orbelan::ui {
class DataCheckBox;
class DataEdit;
class DataGrid;
class DataRadioGroup;
}

namespace orbelan::technical_sheet {

class ArvoreItens;
class CampoPesquisa;
class ItensFicha;

// "Detalhes Item": edits one item of the sheet's Q_Item, its layout
// following the kind, with its substitutes.
class TF_FichaTecnicaDetalheItem : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_FichaTecnicaDetalheItem(ItensFicha& itens, ArvoreItens& arvore, QWidget* parent = nullptr);

    // 'N' while adding, 'A' while changing.
    QChar operacao = QLatin1Char('N');
    // The parent node of a new item, the node being changed otherwise.
    QTreeWidgetItem* CurrentNode = nullptr;

    // The kind selector is editable (a new item) or not.
    void habilitaTipo(bool habilita);
    // Applies the kind's layout to the controls.
    void aplicaLayout(bool trocouTipo);

    ui::DataRadioGroup* rgTipo;
    ui::DataEdit* edtSequencia;
    CampoPesquisa* edtCodigoMaterial;
    ui::DataEdit* edtDescricao;
    CampoPesquisa* edtComponente;
    CampoPesquisa* edtUnidade;
    CampoPesquisa* edtProcesso;
    ui::DataEdit* edtQuantidade;
    ui::DataEdit* edtConsumoReal;
    ui::DataRadioGroup* rgTipoConsumoPrevisto;
    ui::DataRadioGroup* rgTipoConsumoReal;
    ui::DataRadioGroup* rgFormaConsumo;
    ui::DataCheckBox* ckAlteracaoProducao;
    ui::DataCheckBox* ckGeraItemSubOp;
    ui::DataRadioGroup* rgEspecie;
    ui::DataRadioGroup* rgTipoEmbalagem;
    QGroupBox* gbSubstitutos;
    ui::DataGrid* grdSubstitutos;
    QToolButton* b_IncluiSubstituto;
    QToolButton* b_ExcluiSubstituto;

protected:
    void FormShow() override;
    void B_NovoClick() override;

private:
    void montaControles();
    QWidget* controleDados() const;
    void foca(const std::string& nome);
    void saidaDados();
    void alteracaoProducaoClick();
    void incluiSubstituto();
    void atualizaPaineis();
    void gravaSemFechar();

    ItensFicha& itens_;
    ArvoreItens& arvore_;
    ui::DataSource DS_Item;
    ui::DataSource DS_Item_substituto;
    QLabel* lblDados;
    QFormLayout* formDados;
    QGroupBox* pnlConsumo;
    QGroupBox* pnlForma;
    QLabel* lblUnidadePrevisto;
    QLabel* lblUnidadeReal;
};

} // namespace orbelan::technical_sheet
