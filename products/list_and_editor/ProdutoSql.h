#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {
class UpdateSql;
}

namespace orbelan::products {

// The statements of the product list and what its search bar, situation
// list and approval tabs turn into.
namespace ProdutoSql {

// Q_Produto as designed: one line per clause, the order on a line of its own.
std::vector<std::string> listaProdutos();
inline constexpr std::string_view OrdemCodigo = "ORDER BY TO_NUMBER(V.CODIGO_PRODUTO)";

// The next product code of the configured range: the highest code of the
// list's view within it, plus 1.
std::vector<std::string> proximoCodigoDaFaixa();

// Fills the INSERT, UPDATE and DELETE of Upd_Produto.
void preencheUpdProduto(db::UpdateSql& update);
// Columns of ZORPA_VEN.PRODUTO written from the row of the same name.
const std::vector<std::string>& colunasGravadas();

// Search bar: the captions of ComboBox1 and the operators of ComboBox2.
const std::vector<std::string>& camposPesquisa();
const std::vector<std::string>& operadoresPesquisa();
// Column of the view for a caption; any unknown caption gives the last one.
std::string NomeCampo(std::string_view campo);

// The list's joins (some thirty tables with the view's) are planned in
// groups of four: the planner orders the joins within a group, without
// searching the orders of them all. Enough for a search on a joined
// table's column (the family's or the group's name, the NCM or code of the
// fiscal classification), which the view joins among its first, to start
// from that table.
inline constexpr int JuncoesPlanejadasJuntas = 4;

// The comparison of a search operator and the value bound to :ValorPesquisa.
struct Comparacao {
    std::string sql;   // e.g. "LIKE :ValorPesquisa"
    std::string valor; // e.g. "%ABC%"
};
Comparacao Predicado(std::string_view operador, std::string_view valor);
// Whether the search compares a date column with the value, which must then
// be a date (a LIKE compares the column's text).
bool comparaData(std::string_view campo, std::string_view operador);
// The search's condition said again, after it, in forms the server answers
// from an index: a code is first looked for among the codes the products use
// (none found, no product is read); "<>" is also asked as below or above the
// value. No line when the condition needs none.
std::vector<std::string> condicoesIndexadas(std::string_view campo, std::string_view operador);
// The searched text as the list binds it: trimmed, upper case.
std::string valorPesquisa(std::string_view texto);

// :ATIVO for the situation list ("Todos", "Bloqueados", "Desbloqueados").
std::string parametroAtivo(std::string_view situacao);
// :SITUACAO_APROVACAO_HISTORICO for an approval tab (-1: no tabs).
std::string situacaoDaAba(int aba);
// Whether the "Solicitação" column shows on that tab.
bool mostraSolicitacao(int aba);
// Tab of a product after the editor closes, by its approval state.
int abaDaSituacao(std::string_view situacaoAprovacao);

// Colour of a row's text: white on the selection, red for a blocked product.
enum class CorLinha { Normal, Bloqueado, Selecionado };
CorLinha corLinha(bool selecionado, std::string_view ativo);

// Caption and hint of the block button for the current row.
struct BotaoBloqueio {
    std::string caption;
    std::string hint;
};
BotaoBloqueio botaoBloqueio(std::string_view ativo, bool workflow);

} // namespace ProdutoSql
} // namespace orbelan::products
