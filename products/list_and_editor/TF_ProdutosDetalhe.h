#pragma once

#include "framework/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "products/list_and_editor/ComportamentosProduto.h"
#include "products/list_and_editor/DadosEditorProduto.h"
#include "products/list_and_editor/ExibicaoProduto.h"
#include "products/list_and_editor/RegrasProduto.h"
#include "products/shared/Controles.h"

#include <QLabel>
#include <QTabWidget>

#include <map>
#include <memory>
#include <string>

class QAbstractButton;

namespace orbelan::ui {
class DataSource;
} // namespace orbelan::ui

namespace orbelan::products {

class DadosCombustivel;
class TF_Produtos;

// The product editor: edits the product list's current row in place (every
// control is bound to the list's DSQ_Produto); its pages are built from the
// page table (PaginasProdutoDetalhe); the save runs the list's checks and
// sends the change notice from the commit hook.
class TF_ProdutosDetalhe : public framework::TF_DetailGrid2, public EditorProduto {
    Q_OBJECT
public:
    explicit TF_ProdutosDetalhe(TF_Produtos& lista, QWidget* parent = nullptr);
    ~TF_ProdutosDetalhe() override;

    // Shared with the list's save checks.
    EdicaoProduto edicao;
    double V_PERMITE_ALTERAR_TARA_PRODUTO = 0;
    std::string vSituacaoAprovacao = "A";
    bool vTributacaoMonofasica = false;

    // The commit hook: sends the change notice the save's decision calls for
    // (decideGravacao), inside the save.
    void EnviaWebHooksProduto(bool Excluindo);
    // The save; a new product whose proposed code was taken meanwhile gets
    // the next free one (the user saves again).
    void Grava() override;
    void AplicaSituacaoAprovacao();
    void HabilitaPorPermissao();
    void HabilitaTaraGancheira();

    // EditorProduto
    void focaControle(std::string_view nome) override;
    void verificaCamposObrigatorios(db::Query& produto, const std::vector<std::string>& campos) override;
    bool visivel() const override { return isVisible(); }
    bool abaVisivel(std::string_view aba) const override;
    db::Query& Q_Descricao() override { return dados_.consulta("Q_Descricao"); }
    db::Query& Q_EAN13() override { return dados_.consulta("Q_EAN13"); }
    void mostraFichaTecnicaGeral() override;
    bool ProdutoComTributacaoMonofasica() override;
    bool origemCombustivelVazia() override;
    int OrigemCombustivelTributacaoMonofasica() override;
    bool CombustivelTributacaoMonofasicaPercentualOrigemUF() override;
    DadosCombustivel& combustivel() { return *combustivel_; }

    db::Query& consulta(const std::string& nome) { return dados_.consulta(nome); }
    TF_Produtos& lista() const { return lista_; }
    // A control the page table built, by object name.
    template <class T = QWidget>
    T* controle(const char* nome) const
    {
        return findChild<T*>(QString::fromUtf8(nome));
    }
    // The state the show steps applied, for the lists of controls they touch.
    const EstadoExibicao& estadoExibicao() const { return estado_; }

protected:
    void FormShow() override;
    void B_GravaClick() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The permission areas of the page table, editable or locked.
    void habilitaAreas(bool pd, bool fiscal);
    void reabreConsultas();
    void aplicaPainelSituacao();
    void aplicaExibicao();
    bool FormCloseProduto();
    TF_Produtos& lista_;
    DadosEditorProduto dados_;
    std::unique_ptr<DadosCombustivel> combustivel_;
    std::map<std::string, std::unique_ptr<ui::DataSource>> fontes_;
    std::unique_ptr<MontagemPaginas> montagem_;
    std::vector<std::unique_ptr<ComportamentoProduto>> comportamentos_;
    EstadoExibicao estado_;
    QTabWidget* PageControl2 = nullptr;
    QLabel* pnlSituacao = nullptr;
    QLabel* lblNomeDocumento = nullptr;
    ui::DateEdit* dedtDataInicial = nullptr;
    ui::DateEdit* dedtDataFinal = nullptr;
    QAbstractButton* B_ImprimirFichaTecnica = nullptr;
};

} // namespace orbelan::products
