#pragma once

#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "technical_sheet/CampoPesquisa.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QToolButton>

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbelan::products::testing {

// The product list shown on the test products (Cadastro) and `extra` rows,
// the product editor opened on one of them, the lookups scripted (each
// returns the next of `escolhas`, null when none is left) and recorded.
class EditorProdutoFixture : public ::testing::Test {
protected:
    explicit EditorProdutoFixture(const char* extra);
    ~EditorProdutoFixture() override;

    // Opens the editor on a product and runs `acao` inside it.
    void noEditor(int codigo, std::function<void(TF_ProdutosDetalhe&)> acao);
    static QToolButton* botao(TF_ProdutosDetalhe& e, const char* painel, int indice)
    {
        return e.controle(painel)->findChildren<QToolButton*>().at(indice);
    }
    // The next row editor: `preenche` fills it, then its save runs.
    void edita(std::function<void(QDialog&)> preenche);
    // The first value of a statement on a connection of its own ("<none>" without rows).
    std::string valor(const std::string& sql);
    std::vector<std::string> mensagens() const;
    static void poe(db::Query& q, const char* campo, const db::Value& v) { q.fieldByName(campo).setValue(v); }

    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modais;
    std::unique_ptr<TF_Produtos> lista;
    technical_sheet::FuncaoPesquisa anterior;
    std::vector<db::Value> escolhas;
    std::vector<std::string> pesquisas;
};

} // namespace orbelan::products::testing
