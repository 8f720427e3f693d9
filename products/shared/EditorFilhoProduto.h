#pragma once

#include "framework/C_DetailGrid2.h"
#include "platform/ui/DataSource.h"

#include <functional>
#include <string>

class QFormLayout;
class QLineEdit;

namespace orbelan::ui {
class DataCheckBox;
class DataEdit;
} // namespace orbelan::ui

namespace orbelan::technical_sheet {
class CampoPesquisa;
}

namespace orbelan::products {

class DadosFilhasProduto;

// What a row editor of the product editor works with: the product row
// (the list's current row) and the child lists' reads.
struct ContextoFilho {
    db::Query& produto;
    DadosFilhasProduto& dados;
};

// A modal row editor of one of the product editor's child lists: edits the
// list's current row in place; its controls are rows of a form built by
// the helpers below, bound to the list's query.
class EditorFilhoProduto : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    EditorFilhoProduto(const char* nome, const char* legenda, db::Query& linhas, ContextoFilho contexto,
                       QWidget* parent);

protected:
    ui::DataEdit* campo(const char* nome, const char* legenda, const char* coluna, bool maiusculas = false);
    ui::DataCheckBox* caixa(const char* nome, const char* legenda, const char* coluna);
    QLineEdit* texto(const char* nome, const char* legenda);
    // A code edit with its lookup button and the description field beside
    // it; a chosen value goes into the row's column and `saida` runs, as it
    // does when the edit is left.
    technical_sheet::CampoPesquisa* pesquisa(const char* nome, const char* legenda, const char* coluna,
                                             const char* descricao, std::function<std::string()> sql,
                                             std::function<void()> saida);
    void adicionaLinha(const char* legenda, QWidget* controle);
    // The description of a code: `campos` of `tabela` by `chave` = the row's `coluna`.
    db::Value descricaoDe(const char* tabela, const char* campos, const char* chave, const char* coluna,
                          const char* condicao = "");

    db::Query& linhas_;
    ContextoFilho contexto_;
    ui::DataSource fonte_;

private:
    QFormLayout* form_;
};

} // namespace orbelan::products
