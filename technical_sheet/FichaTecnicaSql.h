#pragma once

#include <string>
#include <vector>

// The statements of the technical sheets, as the suite writes them.
namespace orbelan::technical_sheet::sql {

using Linhas = std::vector<std::string>;

// Items of :id_ficha_tecnica as a hierarchy, by level, kind and sequence.
const Linhas& Q_Item();
// Items of the component sheet :id_ficha_tecnica, levels offset by :parametro_level.
const Linhas& Q_ItemComponente();
// One saved item (:id_ficha_tecnica_item) with its display texts.
const Linhas& Q_LocalizaEstrutura();
// The item statements of Q_Item (insert, modify, delete).
const Linhas& insereItem();
const Linhas& alteraItem();
const Linhas& excluiItemCache();

const Linhas& excluiItem();           // :id_ficha_tecnica_item
const Linhas& existeSubstituto();     // :id_ficha_tecnica_item
const Linhas& contaSubpasta();        // :origem, :destino
const Linhas& tipoItem();             // :id_ficha_tecnica_item
const Linhas& fichaDoItem();          // :id_ficha_tecnica_item
const Linhas& moveItem();             // :origem, :destino
// Count of sheets reached from :componente through component items that are :ficha.
const Linhas& alcancaFicha();

// The sheet list (MainTable) and its statements.
const Linhas& fichas();
const Linhas& insereFicha();
const Linhas& alteraFicha();
const Linhas& excluiFicha();

// Sheet editor.
const Linhas& Q_Processo();          // :id_ficha_tecnica
const Linhas& insereProcesso();
const Linhas& alteraProcesso();
const Linhas& excluiProcesso();
const Linhas& proximaOrdem();        // :id_ficha_tecnica
const Linhas& Q_Unidade();           // :id_ficha_tecnica
const Linhas& insereUnidade();
const Linhas& alteraUnidade();
const Linhas& excluiUnidade();
std::string pesquisaUnidadeFicha();
const Linhas& gravaArquivoPdf();     // :ARQUIVO_PDF, :ID_FICHA_TECNICA
const Linhas& limpaArquivoPdf();     // :ID_FICHA_TECNICA

// The list's print.
const Linhas& insereClausulaArvore(); // :numero, :caracter
const Linhas& Q_Relatorio();
const Linhas& Q_RelatorioProdutos();  // :id_ficha_tecnica
const Linhas& Q_RelatorioItens();

// Copy and bulk replacement.
const Linhas& chaveDoCodigo();       // :codigo_ficha_tecnica
const Linhas& copiaFicha();          // :p_id_ficha_tecnica_origem, :p_descricao_nova_ficha
const Linhas& Q_Fichas();            // :id_ficha_tecnica, :codigo_material
const Linhas& substituiComponente(); // :codigo_destino, :codigo_origem, :id_ficha_tecnica
const Linhas& substituiMaterial();   // the same
const Linhas& leComponenteTipoC();   // :id_ficha_tecnica
std::string pesquisaFichaCopia();
std::string pesquisaComponentes();

// Item editor.
const Linhas& leMaterial();          // :codigo_material
const Linhas& leComponente();        // :id_ficha_tecnica
const Linhas& proximaSequencia();    // :id_ficha_tecnica
const Linhas& componenteValido();    // :id_ficha_tecnica (check 4)
const Linhas& unidadeDoComponente(); // :id_ficha_tecnica, :codigo_unidade_medida (check 5)
const Linhas& corDaFicha();          // :id_ficha_tecnica, :id_cor (check 10)
const Linhas& excluiItemCor();       // :id_ficha_tecnica_item
const Linhas& Q_Item_substituto();   // :id_ficha_tecnica_item
const Linhas& insereSubstituto();
const Linhas& excluiSubstituto();
std::string pesquisaMaterial();
std::string pesquisaComponente(const std::string& fichaEditada);
std::string pesquisaUnidadeComponente(const std::string& componente);
std::string pesquisaUnidade();
std::string pesquisaProcesso();
std::string pesquisaSubstituto(const std::string& item, const std::string& material);

// The product technical-sheet report.
const Linhas& Q_ProdutoPrincipal();      // :CODIGO_EMPRESA, :SEQUENCIAL_PRODUTO
const Linhas& Q_Produto();               // :CODIGO_EMPRESA, :SEQUENCIAL_PRODUTO
const Linhas& Q_Padrao();                // :SEQUENCIAL_PRODUTO, :TIPO_PADRAO
const Linhas& Q_DescricaoIdiomas();      // :SEQUENCIAL_PRODUTO
const Linhas& Q_InformacaoNutricional(); // :SEQUENCIAL_PRODUTO
const Linhas& Q_Imagens();               // :SEQUENCIAL_PRODUTO, :TIPO_IMAGEM
const Linhas& Q_Embalagem();             // :ID_FICHA_TECNICA, :TIPO_EMBALAGEM
const Linhas& Q_Revisao();               // :SEQUENCIAL_PRODUTO
const Linhas& Q_ProdutoFiscal();         // :SEQUENCIAL_PRODUTO
const Linhas& Q_ProdutoFiscalLog();      // :SEQUENCIAL_PRODUTO
const Linhas& leProdutoPorCodigo();      // :CODIGO_PRODUTO
std::string pesquisaProduto();

} // namespace orbelan::technical_sheet::sql
