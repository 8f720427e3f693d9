#pragma once
// What the product list's benchmarks share: a database of generated
// products, the first screen as the list reads it, and the list's cursor on
// bare libpq to measure it against.
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "products/list_and_editor/DadosProdutos.h"
#include "tests/support/TestDatabase.h"

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace orbelan::bench {

// Rows a grid shows on its first screen.
inline constexpr int PrimeiraTela = 40;

// Products generated over eight families, 24 groups and three units; the
// `preparo` statements run after them, one by one, before the statistics
// are gathered.
struct Cadastro {
    Cadastro(long produtos, const std::vector<std::string>& preparo);
    ~Cadastro();
    Cadastro(const Cadastro&) = delete;
    Cadastro& operator=(const Cadastro&) = delete;

    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
};

// The database of that size, filled once for all the benchmarks that run
// on it one after the other; the previous size's goes first.
Cadastro& cadastro(long produtos, const std::vector<std::string>& preparo = {});
// Drops the last one (before main returns: its Data_Base must go before
// the static objects do).
void encerraCadastros();

// Every value of the first screen's rows, as a grid showing all columns
// reads them.
void lePrimeiraTela(db::Query& lista);

// The list's cursor, with the text and bound values the list sends, on bare
// libpq: BEGIN, JIT off, the joins planned in groups of at most so many
// tables (join_collapse_limit: 1 in the order written, 0 the server's 8),
// DECLARE, FETCH 100 in one pipeline, the first screen's values read, COMMIT.
class CursorSemCamada {
public:
    CursorSemCamada(products::DadosProdutos& dados, const products::FiltroProdutos& filtro);
    CursorSemCamada(const CursorSemCamada&) = delete;
    CursorSemCamada& operator=(const CursorSemCamada&) = delete;

    void primeiraTela(PGconn* conexao, int limiteJuncoes) const;

private:
    std::string declara_;
    db::Binding valores_;
    std::vector<const char*> ponteiros_;
    std::vector<int> tamanhos_;
};

} // namespace orbelan::bench
