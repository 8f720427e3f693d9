/*
 * Sets up a test database with the product list shown over it, and lets a test drive the product
 * editor through queued actions. noEditor queues the test's action and then runs the list's alter
 * handler, which opens the editor and the action within it. Inside that action, edita queues the
 * filling and saving of the next row editor, so it has to come before the click that opens that
 * window.
 */
#include "tests/products/EditorProdutoFixture.h"

#include "tests/products/ProdutoFixture.h"

#include <QApplication>

namespace orbelan::products::testing {

EditorProdutoFixture::EditorProdutoFixture(const char* extra)
{
    garanteAplicacao();
    banco.exec(Cadastro);
    banco.exec(extra);
    // Needs the config_zorpa row that Cadastro inserts above.
    banco.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1");
    conexao = banco.connect();
    database.attach(conexao);
    database.setParams({"SERVER NAME=" + banco.name(), "USER NAME=ORBUSER", "PASSWORD=senha-do-host",
                        "DEFAULT COMPANY=1"});
    anterior = technical_sheet::instalaPesquisa([this](const std::string& sql, int) {
        pesquisas.push_back(sql);
        if (escolhas.empty())
            return db::Value();
        db::Value v = escolhas.front();
        escolhas.erase(escolhas.begin());
        return v;
    });
    lista = std::make_unique<TF_Produtos>();
    lista->show();
    QApplication::processEvents();
}

EditorProdutoFixture::~EditorProdutoFixture()
{
    // The installed lookup captures this fixture, so the earlier one goes back first. The list
    // then goes before its database, and the database before its connection.
    technical_sheet::instalaPesquisa(anterior);
    lista.reset();
    database.close();
    PQfinish(conexao);
}

void EditorProdutoFixture::noEditor(int codigo, std::function<void(TF_ProdutosDetalhe&)> acao)
{
    ASSERT_TRUE(lista->Q_Produto().locate("CODIGO_PRODUTO", db::Value(codigo)));
    modais->then([&](QDialog&) { acao(*lista->F_ProdutosDetalhe()); });
    lista->B_AlteraClick();
    EXPECT_EQ(modais->unused(), 0u) << "every scripted window was shown: "
                                    << modais->shown().join(QStringLiteral(",")).toStdString();
}

void EditorProdutoFixture::edita(std::function<void(QDialog&)> preenche)
{
    // Holds its own copy of `preenche`, since it runs after edita has returned.
    modais->then([preenche](QDialog& d) {
        preenche(d);
        d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
    });
}

std::string EditorProdutoFixture::valor(const std::string& sql)
{
    return banco.firstValue(sql);
}

std::vector<std::string> EditorProdutoFixture::mensagens() const
{
    std::vector<std::string> m;
    for (const auto& d : dialogs->shown())
        m.push_back(d.text.toStdString());
    return m;
}

} // namespace orbelan::products::testing
