#pragma once

#include "platform/db/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {
class Database;
class Query;
class SqlError;
} // namespace orbelan::db

namespace orbelan::products {

// The product editor's state that the list's save checks read and set
// (the editor's public fields).
struct EdicaoProduto {
    double v_codigo_produto_old = 0;
    double codigoProposto = 0; // the code a new product was given, not typed
    bool V_ALTERANDO_ESTOQUE = false;
    int IncluiOrigemCombustivel = 0;
};

// The product list's state the checks use.
struct EstadoListaProdutos {
    bool vPermissaoProdutoPD = false;
    bool vPermissaoProdutoFISCAL = false;
    bool vUtilizaAprovacaoWorkflow = false;
    bool ValidarTabelasFilhasProduto = false;
    double cod_almoxarifado = 0;
};

// What the checks ask of the product editor's window.
class EditorProduto {
public:
    virtual ~EditorProduto() = default;
    // Brings a control of the editor into view and focuses it (by object name).
    virtual void focaControle(std::string_view nome) = 0;
    // The suite's required-field check with the editor as container: shows
    // its message, focuses the control and aborts silently.
    virtual void verificaCamposObrigatorios(db::Query& produto, const std::vector<std::string>& campos) = 0;
    virtual bool visivel() const = 0;
    virtual bool abaVisivel(std::string_view aba) const = 0;
    // The language rows and the GTIN rows of the product.
    virtual db::Query& Q_Descricao() = 0;
    virtual db::Query& Q_EAN13() = 0;
    // Shows the technical sheet's general page.
    virtual void mostraFichaTecnicaGeral() = 0;
    // Fuel taxation of the product.
    virtual bool ProdutoComTributacaoMonofasica() = 0;
    virtual bool origemCombustivelVazia() = 0;
    virtual int OrigemCombustivelTributacaoMonofasica() = 0;
    virtual bool CombustivelTributacaoMonofasicaPercentualOrigemUF() = 0;
};

// New-product defaults, code assignment and the save checks of the product
// list's query. Refusals show their message, focus the control and end with
// SilentAbort.
class RegrasProduto {
public:
    RegrasProduto(db::Database& database, EstadoListaProdutos& lista, EdicaoProduto& edicao, EditorProduto& editor);

    void Q_ProdutoAfterInsert(db::Query& produto);
    void Q_ProdutoBeforePost(db::Query& produto);
    // The editor's own check before its save: shipping by bar code needs the
    // bar-code pattern chosen.
    void checaPadraoCodigoBarras(const db::Query& produto, bool padraoEscolhido);

    bool validaCodigoProduto(db::Query& produto, double ASequencialProduto, double ACodigoProduto);
    void validaTabelasFilhasProduto(db::Query& produto);
    bool validarEstoqueProduto(db::Query& produto);
    double ProximoCodigoProduto();
    // A new product whose proposed code another save took meanwhile gets the
    // next free code, and the user is told to save again. False when the
    // error is anything else (a typed code, another constraint).
    bool propoeOutroCodigo(db::Query& produto, const db::SqlError& erro);
    // 'A' approved (also without the workflow or a request), 'P' pending, 'R' rejected.
    std::string retornaSituacaoAprovacao(double codigoMaterial);

private:
    db::Value primeiroValor(std::vector<std::string> sql, const std::vector<std::pair<std::string, db::Value>>& params);
    double codigoDaFaixa();
    // The code a new product is given: the range's next one or the sequence's.
    double codigoNovo();
    // A new product's code that was proposed rather than typed.
    bool codigoFoiProposto(const db::Query& produto, double codigo) const;
    // Gives the product the next free code and tells the user to save again.
    void trocaCodigoProposto(db::Query& produto, double codigo);
    void recusa(db::Query& produto, const std::string& texto);
    void checaPesquisaDesenvolvimento(db::Query& produto);
    void checaCamara(db::Query& produto);
    void checaCategoriaSif(db::Query& produto);
    void checaCodigoBarra(db::Query& produto);
    void releSituacao(db::Query& produto);
    void checaOpcoesEtiqueta(db::Query& produto);
    void checaFormaMovimentacao(db::Query& produto);
    void checaFaixa(db::Query& produto);
    void checaCombustivel(db::Query& produto);
    bool exigeLinhas(db::Query& produto, db::Query& filhas, std::string_view aba, const char* texto);

    db::Database& database_;
    EstadoListaProdutos& lista_;
    EdicaoProduto& edicao_;
    EditorProduto& editor_;
};

// Rounds `valor` to `decimais` places, a tie to the even digit, on the
// value's 15 significant digits: 0.125 gives 0.12, 100.005 gives 100.
// The composition and certificate checks judge their sums by it.
double ArredondaValor(int decimais, double valor);

} // namespace orbelan::products
