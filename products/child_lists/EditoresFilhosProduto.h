#pragma once

#include "products/shared/EditorFilhoProduto.h"

namespace orbelan::ui {
class DataRadioGroup;
}

namespace orbelan::products {

// "Detalhe Descrição Produto": a language row of Q_Descricao. The texts of
// a language written in its own script are stored as hexadecimal; they are
// written in the save's own transaction.
class TF_ProdutosDetalheDescricao : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheDescricao(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
    technical_sheet::CampoPesquisa* edtIdioma;
    QLineEdit* TntEdit1;
    QLineEdit* TntEdit2;

protected:
    void FormShow() override;
    void B_GravaClick() override;
};

// A certificate-composition row; porcentagem_anterior is the row's
// percentage when the editor was shown.
class TF_ProdutosDetalheComposicaoCertificado : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheComposicaoCertificado(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
    double porcentagem_anterior = 0;

protected:
    void FormShow() override;
};

// A nutrition-table line.
class TF_ProdutosDetalheTabelaNutricional : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheTabelaNutricional(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
};

// "Detalhes Registro Rótulo": one company's label registration.
class TF_ProdutosDetalhe_Rotulo : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalhe_Rotulo(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
    technical_sheet::CampoPesquisa* edtEmpresa;
    ui::DataEdit* edtRegistroRotulo;

    // Refuses a company that already has a registration for the product
    // when the row's company changed or the product is new.
    void ValidaEmpresaRotulo();

protected:
    void B_GravaClick() override;

private:
    void saidaEmpresa();
};

// "Detalhes Endereçamento": the material's stock row in a warehouse.
class TF_ProdutosDetalheEnderecamento : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheEnderecamento(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
    technical_sheet::CampoPesquisa* edtAlmoxarifado;
    technical_sheet::CampoPesquisa* DBEdit2; // the address, by its description

protected:
    void FormShow() override;
    void B_GravaClick() override;

private:
    void saidaEndereco();
};

// A purchase unit of the material and its factor.
class TF_ProdutosDetalheConversaoUnidade : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheConversaoUnidade(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
    technical_sheet::CampoPesquisa* edtUnidade;
    ui::DataEdit* edtFator;
    ui::DataCheckBox* ckPadrao;

protected:
    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

private:
    void checaUnidadePadrao();
};

// "Detalhes Fornecimento": a supplier of the material.
class TF_ProdutosDetalheFornecimento : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheFornecimento(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
};

} // namespace orbelan::products
