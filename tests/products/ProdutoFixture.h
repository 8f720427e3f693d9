#pragma once

#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "products/list_and_editor/DadosProdutos.h"
#include "products/list_and_editor/RegrasProduto.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace orbelan::products::testing {

// Products 10 (PICANHA), 20 (FIGADO, blocked) and 30 (LINGUICA) with their
// materials, language and GTIN rows, and the references they use.
extern const char* const Cadastro;

// An editor without a window: records the focus, checks required fields the
// way the suite's routine does and holds the language and GTIN rows.
class EditorFalso : public EditorProduto {
public:
    explicit EditorFalso(db::Database& database);

    void focaControle(std::string_view nome) override { focos.emplace_back(nome); }
    void verificaCamposObrigatorios(db::Query& produto, const std::vector<std::string>& campos) override;
    bool visivel() const override { return true; }
    bool abaVisivel(std::string_view) const override { return true; }
    db::Query& Q_Descricao() override { return descricao; }
    db::Query& Q_EAN13() override { return ean13; }
    void mostraFichaTecnicaGeral() override { focos.emplace_back("TabGeral"); }
    bool ProdutoComTributacaoMonofasica() override { return monofasica; }
    bool origemCombustivelVazia() override { return origemVazia; }
    int OrigemCombustivelTributacaoMonofasica() override { return 0; }
    bool CombustivelTributacaoMonofasicaPercentualOrigemUF() override { return false; }

    std::vector<std::string> focos;
    bool monofasica = false;
    bool origemVazia = false;
    db::Query descricao;
    db::Query ean13;
    QWidget janela;
};

// The process's QApplication, made before the first widget; true.
bool garanteAplicacao();

// Three products in a fresh database, the list's query and its rules.
class ProdutoFixture : public ::testing::Test {
protected:
    ProdutoFixture();
    ~ProdutoFixture() override;

    // Opens the list on every product.
    void abreLista(const FiltroProdutos& filtro = {});
    // The list row of a product code (positions the query).
    void vaiPara(int codigo);
    // Posts the current row, returning the message shown ("" when none).
    std::string grava();
    std::vector<int> codigosListados();

    bool aplicacaoCriada = garanteAplicacao();
    orbelan::testing::TestDatabase testDatabase;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    EstadoListaProdutos lista;
    EdicaoProduto edicao;
    EditorFalso editor{database};
    DadosProdutos dados{database};
    RegrasProduto regras{database, lista, edicao, editor};
};

} // namespace orbelan::products::testing
