/*
 * Keeps one generated database at a time, with its open connection, and measures two ways of
 * reading the product list's first screen from it. cadastro fills the database or hands back the
 * one it holds, and encerraCadastros drops it. lePrimeiraTela reads through an opened db::Query.
 * CursorSemCamada takes the query's text and values once, in its constructor, and primeiraTela
 * then replays them on bare libpq as often as asked.
 */
#include "benchmarks/products/ProductListFixture.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace orbelan::bench {

namespace {

// 1 + g % 8 gives each family three groups: groups 8, 16 and 24 go to family 1.
const char* const Referencias = R"SQL(
INSERT INTO zorpa_mat.familia SELECT f, 'FAMILIA ' || f FROM generate_series(1, 8) f;
INSERT INTO zorpa_mat.grupo SELECT g, 'GRUPO ' || g, 1 + g % 8 FROM generate_series(1, 24) g;
INSERT INTO zorpa_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'), ('CX', 'CAIXA');
INSERT INTO zorpa_mat.almoxarifado VALUES (1, 'CAMARA FRIA');
INSERT INTO zorpa_ven.layout_exp VALUES (1, 'ETIQUETA');
)SQL";

std::unique_ptr<Cadastro>& cadastroAtual()
{
    static std::unique_ptr<Cadastro> atual;
    return atual;
}

} // namespace

Cadastro::Cadastro(long produtos, const std::vector<std::string>& preparo)
{
    banco.exec(Referencias);
    banco.exec("SELECT zorpa_ven.gera_produtos(" + std::to_string(produtos) + ")");
    for (const std::string& sql : preparo)
        banco.exec(sql);
    banco.exec("ANALYZE");
    conexao = banco.connect();
    database.attach(conexao);
}

Cadastro::~Cadastro()
{
    // Closed while the connection attached to it is still valid; banco, the first member declared,
    // is destroyed last.
    database.close();
    PQfinish(conexao);
}

Cadastro& cadastro(long produtos, const std::vector<std::string>& preparo)
{
    static long tamanho = 0;
    auto& atual = cadastroAtual();
    // Only the size is compared: `preparo` has no effect when the database held already has that
    // size. A change of size invalidates references returned earlier.
    if (!atual || tamanho != produtos) {
        atual.reset();
        atual = std::make_unique<Cadastro>(produtos, preparo);
        tamanho = produtos;
    }
    return *atual;
}

void encerraCadastros()
{
    cadastroAtual().reset();
}

void lePrimeiraTela(db::Query& lista)
{
    for (int linha = 0; linha < PrimeiraTela && linha < lista.fetchedCount(); ++linha)
        for (int campo = 0; campo < lista.fieldCount(); ++campo)
            benchmark::DoNotOptimize(lista.valueAt(linha, campo));
}

CursorSemCamada::CursorSemCamada(products::DadosProdutos& dados, const products::FiltroProdutos& filtro)
{
    // The query is not opened here, so its beforeOpen handler is called by hand before the text
    // and parameters are read.
    dados.prepara(filtro);
    dados.Q_Produto.events().beforeOpen(dados.Q_Produto);
    const db::TranslatedStep passo = db::translate(dados.Q_Produto.sql().text())->steps.at(0);
    valores_ = db::bind(passo, dados.Q_Produto.params());
    for (std::size_t i = 0; i < valores_.values.size(); ++i) {
        // These pointers look into valores_, which must stay unchanged afterwards; a null pointer
        // is how libpq takes SQL NULL.
        ponteiros_.push_back(valores_.nulls[i] ? nullptr : valores_.values[i].c_str());
        tamanhos_.push_back(static_cast<int>(valores_.values[i].size()));
    }
    declara_ = "DECLARE lista NO SCROLL CURSOR FOR " + passo.sql;
}

void CursorSemCamada::primeiraTela(PGconn* conexao, int limiteJuncoes) const
{
    // SELECT 1 stands in for the setting, so five commands are sent either way, as the loop below
    // expects.
    const std::string ajuste =
        limiteJuncoes > 0 ? "SET LOCAL join_collapse_limit = " + std::to_string(limiteJuncoes) : std::string("SELECT 1");
    auto envia = [conexao](const char* sql) {
        PQsendQueryParams(conexao, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    };
    PQenterPipelineMode(conexao);
    envia("BEGIN");
    envia("SET LOCAL jit = off");
    envia(ajuste.c_str());
    PQsendQueryParams(conexao, declara_.c_str(), static_cast<int>(ponteiros_.size()), valores_.types.data(),
                      ponteiros_.data(), tamanhos_.data(), valores_.formats.data(), 0);
    envia("FETCH 100 FROM lista");
    PQpipelineSync(conexao);
    for (int comando = 0; comando < 5; ++comando) {
        PGresult* resultado = PQgetResult(conexao);
        for (int linha = 0; linha < PrimeiraTela && linha < PQntuples(resultado); ++linha)
            for (int campo = 0; campo < PQnfields(resultado); ++campo)
                benchmark::DoNotOptimize(PQgetvalue(resultado, linha, campo));
        PQclear(resultado);
        // Takes the null that ends each command's results; without it the next command's result
        // would not be reached.
        PQgetResult(conexao);
    }
    PQclear(PQgetResult(conexao)); // sync
    PQexitPipelineMode(conexao);
    // Ends the transaction, and with it the cursor and the SET LOCAL settings, so the next run
    // starts afresh.
    PQclear(PQexec(conexao, "COMMIT"));
}

} // namespace orbelan::bench
