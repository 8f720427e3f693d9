#pragma once

#include "framework/C_EntryGrid2.h"
#include "products/blocking/BloqueioProduto.h"
#include "products/list_and_editor/DadosProdutos.h"
#include "products/list_and_editor/RegrasProduto.h"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabBar;
class QWidget;

namespace orbelan::ui {
class DataGrid;
class DataSource;
} // namespace orbelan::ui

namespace orbelan::products {

class TF_ProdutosDetalhe;

// "Cadastro de Produtos": the product list, owner of the single product
// editor, whose controls are bound to this window's DSQ_Produto.
class TF_Produtos : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Produtos(QWidget* parent = nullptr);
    ~TF_Produtos() override;

    bool vAtivaCadProdutoSuprimento = true;
    bool filtrosDinamicosAtivos = false;
    EstadoListaProdutos estado; // permissions, workflow, ValidarTabelasFilhasProduto, cod_almoxarifado

    // Null when the configuration refused the window.
    DadosProdutos* dados() const { return dados_.get(); }
    db::Query& Q_Produto() const { return dados_->Q_Produto; }
    ui::DataSource* DSQ_Produto = nullptr;
    ui::DataSource* DS_Unidade_Medida = nullptr;
    TF_ProdutosDetalhe* F_ProdutosDetalhe() const { return detalhe_.get(); }
    RegrasProduto& regras() const { return *regras_; }
    void setGeradorPdf(GeradorPdf gerador) { geradorPdf_ = std::move(gerador); }

    void AtualizaListaProdutos(bool MantemFiltrosDinamicos);
    void localizaProdutoInsercao(double sequencialProduto, const std::string& situacaoAprovacao);
    std::string retornaSituacaoAprovacao(double codigoMaterial) { return regras_->retornaSituacaoAprovacao(codigoMaterial); }
    void atualizaNumeroRevisaoFichaTecnica(double SequencialProduto);
    void validaTabelasFilhasProduto() { regras_->validaTabelasFilhasProduto(Q_Produto()); }
    void ReabreProdutos();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void btnCopiarClick();
    // Blocks or unblocks the current product, or asks for its unblock.
    void b_bloquearClick();
    void btnLocalizarClick() { AtualizaListaProdutos(false); }

    // Search bar, situation, tabs and the grid.
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QComboBox* cmbSituacao = nullptr;
    QCheckBox* ckbFiltrosDinamicos = nullptr;
    QTabBar* TabControl = nullptr;
    ui::DataGrid* grdMaterial = nullptr;
    QWidget* pnlAguarde = nullptr;
    QLabel* lblAguarde = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QToolButton* b_bloquear = nullptr;
    QToolButton* btnCopiar = nullptr;
    QToolButton* btnLocalizar = nullptr;

protected:
    void FormShow() override;

private:
    void FormCreate();
    void montaBarraPesquisa();
    void montaGrade();
    void montaBotoes();
    void leituraPermissoes();
    void Q_ProdutoAfterScroll();
    void mostraSolicitacao(bool visivel);
    void progresso(int valor);
    FiltroProdutos filtroAtual() const;
    bool recusaSemPermissao(const char* acao);

    std::unique_ptr<DadosProdutos> dados_;
    std::unique_ptr<TF_ProdutosDetalhe> detalhe_;
    std::unique_ptr<RegrasProduto> regras_;
    // The block operation's technical-sheet PDFs; tests put their own.
    GeradorPdf geradorPdf_ = fichaTecnicaDoSetor;
    bool atualizando_ = false;
    bool primeiraExibicao_ = true;
};

// The product workbench's entry: the clock check and the two roads.
// Server and local clocks more than 0.125 day apart refuse the modal list.
bool relogiosProximos(double servidorDias, double localDias);
extern TF_Produtos* F_Produtos;
void Ex_F_Produtos(bool modal);
void ExibeFormProdutos(TF_Produtos* form, bool modal);

} // namespace orbelan::products
