// The cost of one change notice (second connection, lookups, request, log
// row) against a bare libcurl POST of the same body to the same endpoint.
// Needs the project's database cluster: ORBELAN_PGPORT=... and
// eval "$(database/pg.sh env)".
#include "platform/db/Database.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/TestDatabase.h"
#include "webhooks/Produtos.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>

namespace {

using orbelan::testing::HttpsTestServer;
using orbelan::testing::TestDatabase;

// Two adjacent raw literals that the compiler joins into one JSON text. BM_BareCurlPost passes the
// pointer to CURLOPT_POSTFIELDS, which does not copy the data and, with no size option set,
// measures it up to the terminating zero, so the text must stay alive and hold no embedded zero.
const char* const body = R"({"documento":"Produtos","operacao":"insert","id_integracao":471,"dados":{)"
                         R"("codigo_produto":471,"nome":"Pernil suino","tipo":"P","codigo_unidade_medida":"KG",)"
                         R"("codigo_almoxarifado":3,"codigo_familia":12,"codigo_grupo":5}})";
const char* const okReply = R"({"status":"OK","message":"recebido"})";

// Returning size * count tells libcurl that the whole block was consumed; any other number would
// abort the transfer with a write error. Without a callback libcurl would write the reply to
// standard output.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

void BM_BareCurlPost(benchmark::State& state)
{
    // The server and the strings are set up before the loop, so their cost is not timed.
    HttpsTestServer server;
    server.setReply({200, okReply});
    const std::string url = server.url() + "/produtos";
    const std::string caFile = HttpsTestServer::caFile();
    for (auto _ : state) {
        // A new handle per iteration means a new connection and TLS handshake each time, because
        // libcurl keeps its connection cache in the handle.
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // libcurl verifies the peer certificate by default, so it has to be told which CA file
        // vouches for the test server.
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, "integrador");
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "senha");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discard);
        const CURLcode result = curl_easy_perform(curl);
        // The result is kept and both resources are freed before it is examined, so the break
        // below leaks nothing. The header list goes after the handle, which refers to it without
        // copying it.
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
        if (result != CURLE_OK) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            state.SkipWithError(curl_easy_strerror(result));
            break;
        }
    }
}
// All four benchmarks report in milliseconds, so their figures can be compared directly.
BENCHMARK(BM_BareCurlPost)->Unit(benchmark::kMillisecond);

// The same POST through the project's client, as a notice sends it.
void BM_ClientPost(benchmark::State& state)
{
    HttpsTestServer server;
    server.setReply({200, okReply});
    orbelan::http::ClientSettings settings;
    settings.caFile = HttpsTestServer::caFile();
    // Client and request are built once and reused, so only send() is timed, whereas the bare
    // version also sets up its handle and headers in every iteration.
    const orbelan::http::Client client(settings);
    orbelan::http::Request request;
    request.method = orbelan::http::Method::Post;
    request.url = server.url() + "/produtos";
    request.headers = {"Content-Type: application/json"};
    request.body = body;
    request.user = "integrador";
    request.password = "senha";
    for (auto _ : state) {
        // An exception leaving the benchmark function would end the whole program, so it is turned
        // into a skipped run.
        try {
            client.send(request);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}
BENCHMARK(BM_ClientPost)->Unit(benchmark::kMillisecond);

// Times one whole notice: the rows it needs are inserted first, then every iteration sends the
// notice for the same product.
void BM_ProductNotice(benchmark::State& state)
{
    HttpsTestServer server;
    server.setReply({200, okReply});
    std::unique_ptr<TestDatabase> database;
    // Declared after database, so it is destroyed first and the connection is closed before the
    // test database goes away.
    std::unique_ptr<PGconn, decltype(&PQfinish)> host(nullptr, &PQfinish);
    try {
        database = std::make_unique<TestDatabase>();
        // The product row carries the same values as the body constant, which keeps the payloads
        // comparable. Its key 9001 is the one passed to Post_Produto_Novo below. The url column
        // holds the bare server address, without the /produtos that the other two benchmarks
        // append.
        database->exec("INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, 'OrbelanWebhooks', '" + server.url() +
                       "', 'integrador', 'senha');"
                       "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
                       "nome_recurso, stored_procedure) VALUES (1, 1, 'Produtos', 'produtos');"
                       "INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao, "
                       "codigo_unidade_medida, codigo_almoxarifado, codigo_familia, codigo_grupo) "
                       "VALUES (9001, 471, 'Pernil suino', 'KG', 3, 12, 5);");
        host.reset(database->connect());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    orbelan::db::Database dataBase("Data_Base");
    // The connection is lent: host still owns it and calls PQfinish at the end of the function, so
    // dataBase must not be used beyond that.
    dataBase.attach(host.get());
    dataBase.setParams({"SERVER NAME=" + database->name(), "USER NAME=ORBUSER", "PASSWORD="});
    orbelan::webhooks::ConexaoSettings settings;
    settings.http.caFile = HttpsTestServer::caFile();
    settings.rolePassword = "benchmark";
    orbelan::webhooks::TProdutos produtos(settings);
    for (auto _ : state) {
        const std::string answer = produtos.Post_Produto_Novo("9001", "I", "N").text;
        // Failure arrives as text instead of an exception here, and that text becomes the error
        // message of the skipped run.
        if (answer != "OK") {
            state.SkipWithError(answer.c_str());
            break;
        }
    }
    // Also reached after the break above, while host still holds the connection open.
    dataBase.close();
}
BENCHMARK(BM_ProductNotice)->Unit(benchmark::kMillisecond);

// The part of a notice that opens and role-enables the second connection.
void BM_SecondConnection(benchmark::State& state)
{
    std::unique_ptr<TestDatabase> database;
    try {
        database = std::make_unique<TestDatabase>();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        // Constructed inside the loop, so setting up, opening and destroying the connection object
        // are all part of the measured time.
        orbelan::db::Database conexao;
        conexao.setParams({"SERVER NAME=" + database->name(), "USER NAME=ORBUSER", "PASSWORD="});
        // Has to be set before open(), since the role is enabled as part of connecting.
        conexao.afterConnect = [](orbelan::db::Database& d) { d.execute("SET ROLE ZORPA_USER IDENTIFIED BY benchmark"); };
        conexao.open();
    }
}
BENCHMARK(BM_SecondConnection)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main(), so it must stand outside the anonymous namespace.
BENCHMARK_MAIN();
