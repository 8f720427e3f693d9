/*
 * Builds the SQL text of the product list and the product editor, and makes the small choices
 * their screens need: tab, row colour, button caption. One list of written columns feeds the list
 * query, the insert and the update, so a name added there must exist both in the view V_PRODUTO
 * and in the table PRODUTO. A search starts from a caption, which gives a column, and an operator,
 * which gives a comparison against the bind :ValorPesquisa. No statement runs here: the functions
 * return text or values, or fill the UpdateSql they are given, and the tables they share are
 * constant.
 */
#include "products/list_and_editor/ProdutoSql.h"

#include "platform/db/UpdateSql.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include <QString>

namespace orbelan::products::ProdutoSql {

namespace {

// Written from the row's column of the same name.
const std::vector<std::string> gravadas{
    "CODIGO_FAMILIA",
    "CODIGO_GRUPO",
    "CODIGO_IDENTIFICACAO",
    "CODIGO_MARCA",
    "CODIGO_UNIDADE_MEDIDA",
    "CODIGO_UNIDADE_PESO",
    "CODIGO_ALMOXARIFADO",
    "PESO_BRUTO",
    "PESO_LIQUIDO",
    "ESPECIE_VOLUME",
    "ID_TIPO_CONSERVACAO",
    "DIAS_VALIDADE",
    "DIAS_INCUBACAO",
    "CODIGO_BARRA",
    "PESO_PECA_MINIMO",
    "PESO_PECA_MAXIMO",
    "ID_CAMARA",
    "ID_ENDERECO_ALMOXARIFADO",
    "ID_CATEGORIA_SIF",
    "ID_PRODUTO_EAN",
    "ID_CLASSIFICACAO_FISCAL",
    "ALIQUOTA_ICMS",
    "CREDITO_PRESUMIDO",
    "QUANTIDADE_CAIXA",
    "SUBSTITUICAO_PIS_COFINS",
    "SUBSTITUICAO_RETENCAO",
    "VALOR_UNITARIO_RETENCAO",
    "ALIQUOTA_RETENCAO",
    "VOLUME",
    "CONVERTE_CAIXA",
    "ROMANEIO_COMPOSICAO",
    "METODO_CONVERSAO_UNIDADE",
    "DESCONTA_DIFERENCA_ICMS",
    "COMESTIVEL",
    "EMBALAGEM_INDIVIDUAL",
    "EMBALAGEM_COLETIVA",
    "ID_EMBALAGEM",
    "TIPO_FRETE",
    "TIPO_CLASSIFICACAO",
    "UTILIZA_PAGAMENTO_ICMS",
    "PERMITE_CARREGAR_PRODUCAO_DIA",
    "TARA_PRODUCAO",
    "PRINCIPAL",
    "NATUREZA",
    "QUANTIDADE_MINIMA_PECAS",
    "QUANTIDADE_MAXIMA_PECAS",
    "DESTACA_IPI_BASE_CALCULO_ICMS",
    "RENDIMENTO_PADRAO",
    "PERMITE_PESO_PADRAO",
    "EMITIR_ETIQUETA",
    "SEXO",
    "PERMITE_PEDIDO_SEM_LEITOR",
    "TIPO_UNIDADE_EXPEDICAO",
    "TARA_GANCHEIRA",
    "TARA_CARRETILHA",
    "TARA_VARA",
    "TARA_BALANCIM",
    "APURACAO_QUANTIDADE_EXPEDIDA",
    "RENDIMENTO_COMPOSTO",
    "FATOR_RASTREABILIDADE_DESOSSA",
    "UTILIZA_GANCHEIRA",
    "VALIDA_PRODUCAO_PESO_PADRAO",
    "VARIACAO_PESO_PADRAO_MINIMO",
    "VARIACAO_PESO_PADRAO_MAXIMO",
    "PERCENTUAL_LIMITE_PESO",
    "TIPO_PESO_PADRAO",
    "PERTENCE_VARIAS_FAMILIAS",
    "FORMA_EXPEDICAO_PADRAO",
    "EXIGE_EXPEDIR_TODAS_ETIQUETAS",
    "MULTIPLAS_ETQ_EXPEDICAO",
    "IMPRIMIR_ETIQUETA_PRODUCAO",
    "EPDV_QUANTIDADE_SECUNDARIA",
    "FORMA_MOVIMENTACAO",
    "ENDERECAR_AUTOMATICAMENTE",
    "VALIDAR_LIMITE_PESO",
    "TIPO_LIMITE_PESO",
    "LIMITE_PESO_MINIMO",
    "LIMITE_PESO_MAXIMO",
    "UTILIZA_RECIPIENTE_INDUSTRIAL",
    "MULTIPLAS_ETQ_EXPEDICAO_IMP",
    "EXIGE_ETIQUETA_INTERNA",
    "PAPEL_IMUNE",
    "TIPO_EMBALAGEM_PRIMARIA",
    "ID_TIPO_EMBALAGEM_PRIMARIA",
    "TIPO_LINHA",
    "FORMA_COMPRA",
    "UTILIZA_ATUALIZACAO_ETQ_RECP",
    "MOVIMENTACAO_PRODUCAO",
    "UTILIZA_PRE_PESAGEM",
    "CALCULA_VALIDADE_SOBRE",
    "UTILIZA_ETQ_PESO_PREFIXO2",
    "FORMA_RECEBIMENTO",
    "REGRA_SAIDA",
    "PADRAO_CODIGO_BARRA",
    "IMPRIMIR_ETIQUETA_PRODUTO",
    "PALETIZACAO_OBRIGATORIA",
    "SUGESTAO_REGRA_SAIDA_MANUAL",
    "INDICE_MISTURA",
    "PESO_EXPED_MINIMO",
    "PESO_EXPED_MAXIMO",
    "TIPO_PECA",
    "FORMATO_PADRAO_DATA",
    "OBSERVACAO",
    "REGISTRO_ROTULO",
    "ID_FICHA_TECNICA",
    "ID_INSPECAO_FEDERAL",
    "ID_LAYOUT_ETQ_INTERNA",
    "ID_LAYOUT_TEST_PADRAO",
    "ID_LAYOUT_TEST_SECUNDARIO",
    "ID_LAYOUT_ETQ_INTERNA_SEC",
    "ID_LAYOUT_ETQ_PALLET",
    "ID_IDIOMA_ETIQUETA",
    "ID_GRUPO_PICKING",
    "DESCRICAO_EXPORTACAO",
    "QUANTIDADE_ESTOQUE_SECUNDARIO",
    "NUMERO_RECOPI",
    "TEMPERATURA_CONSERVACAO",
    "INFORMACAO_ADICIONAL",
    "CARACTERISTICA_PRODUTO",
    "DESCRITIVO_EMBALAGEM_PRIMARIA",
    "OBS_ADIC_EMBALAGEM_PRIMARIA",
    "DESCRITIVO_EMB_SECUNDARIA",
    "OBS_ADIC_EMB_SECUNDARIA",
    "HORAS_BLOQUEIO_PRODUCAO",
    "ID_GRUPO_SIF",
    "CODIGO_PRODUTO_ANP",
    "DESCRICAO_PRODUTO_ANP",
    "PERCENTUAL_GLP",
    "ANP_PERCENTUAL_MIXGN",
    "SITUACAO_TRIBUTARIA",
    "EX_IPI",
    "CODIGO_LST",
    "CPE",
    // the keys of the line, ICMS group, EFD codes and yield group, and the brand's name
    "SEQUENCIAL_LINHA",
    "SEQUENCIAL_GRUPO_ICMS",
    "ID_TIPO_ITEM_EFD",
    "ID_GENERO_ITEM",
    "ID_CLASSIFICACAO_ITEM_NFE",
    "ID_GRUPO",
    "MARCA",
};

// Read by the list, written by other programs of the suite or by the view.
const std::vector<std::string> somenteLeitura{
    "ALIQUOTA_IPI",
    "DATA_CRIACAO",
    "USUARIO_CRIACAO",
    "DATA_ALTERACAO",
    "USUARIO_ALTERACAO",
    "TRIBUTA_IPI",
    "PRECO_VENDA",
    "ALTERADO",
    "FORMA_EXPEDICAO",
    "CUSTO_PRECO_VENDA",
    "ALTERADO2",
    "RENDIMENTO_REPROCESSO",
    "DESCRICAO_ALMOXARIFADO",
    "DESCRICAO_MATERIAL",
    "CODIGO_LINHA",
    "DESCRICAO_LINHA",
    "CODIGO_GRUPO_ICMS",
    "DESCRICAO_GRUPO_ICMS",
    "DESCRICAO_SITUACAO_TRIBUTARIA",
    "DESCRICAO_TAMANHO",
    "CODIGO_TAMANHO",
    "SIGLA_TAMANHO",
    "DESCRICAO_EMBALAGEM",
    "PESO_EMBALAGEM",
    "DESCRICAO_PESO_EMBALAGEM",
    "DESCRICAO_CLASSIFICACAO",
    "CODIGO_CLASSIFICACAO_FISCAL",
    "CODIGO_NCM",
    "DESCRICAO_TIPO_EMBALAGEM",
    "CODIGO_GRUPO_RENDIMENTO",
    "DESCRICAO_GRUPO_RENDIMENTO",
    "CODIGO_FAMILIA_RENDIMENTO",
    "DESCRICAO_FAMILIA_RENDIMENTO",
    "DESCRICAO_INDEA",
    "DESCRICAO_FICHA_TECNICA",
    "CODIGO_FICHA_TECNICA",
    "CAMINHO_DOCUMENTO",
    "DESCRICAO_TIPO_PECA",
    "CODIGO_TIPO_EFD",
    "CODIGO_GENERO",
    "CODIGO_CLASSIFICACAO",
    "DESCRICAO_IDENTIFICACAO",
    "FAMILIA",
    "GRUPO",
    "DESCRICAO_MARCA",
    "ATIVO",
    "DESC_TIPO_EFD",
    "DESC_GENERO",
    "DESC_CLASSIFICACAO",
    "NUMERO_REVISAO",
    "DATA_REVISAO",
    "ID_HISTORICO_BLOQUEIO_MATERIAL",
    "SITUACAO_APROVACAO_HISTORICO",
    "USUARIO_APROVACAO_HISTORICO",
    "DATA_APROVACAO_HISTORICO",
    "POSSUI_SOLICITACAO_WORKFLOW",
    "TIPO_MATERIAL",
};

// Zero when null: the table keeps these filled.
const std::array<std::string_view, 3> zeroQuandoNulo{"ALIQUOTA_ICMS", "DIAS_VALIDADE", "DIAS_INCUBACAO"};

// Gives the right-hand side for one column: SEXO becomes ":SEXO", while DIAS_VALIDADE becomes
// "DECODE(:DIAS_VALIDADE, NULL, 0, :DIAS_VALIDADE)". This works because DECODE, unlike "=", takes
// two nulls as equal. Such a bind appears twice in the text, and both places need the value.
std::string valorGravado(const std::string& coluna)
{
    bool zero = std::find(zeroQuandoNulo.begin(), zeroQuandoNulo.end(), coluna) != zeroQuandoNulo.end();
    return zero ? "DECODE(:" + coluna + ", NULL, 0, :" + coluna + ")" : ":" + coluna;
}

// Joins the items from inicio up to, but not including, fim, which must not exceed the size of
// partes. The comma depends on the end of the whole list, not of the line: with 7 items the first
// line ends in a comma after the sixth, and the seventh stands alone without one.
std::string juntaLinha(const std::vector<std::string>& partes, std::size_t inicio, std::size_t fim)
{
    std::string linha = "  ";
    for (std::size_t i = inicio; i < fim; ++i)
        linha += partes[i] + (i + 1 < partes.size() ? ", " : "");
    return linha;
}

// Lines of a few items each, so the statement stays readable in a log.
void adicionaEmLinhas(std::vector<std::string>& linhas, const std::vector<std::string>& partes)
{
    // The std::min cuts the last line short when the count is no multiple of six: 8 items give the
    // ranges 0 to 6 and 6 to 8. An empty list adds no line.
    for (std::size_t i = 0; i < partes.size(); i += 6)
        linhas.push_back(juntaLinha(partes, i, std::min(partes.size(), i + 6)));
}

// A caption of the search bar, its column and, for a code, the view of the
// codes the products use (in a column of the same name); whether the column
// holds dates.
struct CampoPesquisa {
    // Compared exactly, accents and case included, with what the caller passes.
    std::string legenda;
    // Goes into the SQL as plain text, since a column name cannot be a bind.
    std::string coluna;
    // Empty when the field has no such view; condicoesIndexadas then leaves out its EXISTS
    // condition.
    std::string codigosDosProdutos;
    bool data = false;
};

// The order matters twice: camposPesquisa offers the captions in this order, and the last entry
// also serves unknown captions, so an entry added at the end changes that fallback.
const std::vector<CampoPesquisa> campos{
    {"Código Produto", "codigo_produto", ""},
    {"Produto", "descricao_produto", ""},
    {"Código Familia", "codigo_familia", "ZORPA_VEN.V_FAMILIAS_DOS_PRODUTOS"},
    {"Familia", "familia", ""},
    {"Código Grupo", "codigo_grupo", "ZORPA_VEN.V_GRUPOS_DOS_PRODUTOS"},
    {"Grupo", "grupo", ""},
    {"NCM", "codigo_ncm", ""},
    {"Código Barra Produto", "codigo_barra_produto", ""},
    {"Classificação Fiscal Produto", "Classificacao_Fiscal_Produto", ""},
    {"Data Criação", "data_criacao_produto", "", true},
    {"Usuário Criação", "usuario_criacao_produto", ""},
    {"Data Alteração", "data_alteracao_produto", "", true},
    {"Usuário Alteração", "usuario_alteracao_produto", ""},
};

// The caption's entry; any unknown caption gives the last one.
const CampoPesquisa& campoPesquisa(std::string_view legenda)
{
    for (const CampoPesquisa& campo : campos)
        if (campo.legenda == legenda)
            return campo;
    // An unknown caption therefore searches usuario_alteracao_produto and raises no error. The
    // table must never be empty, or back() has nothing to return.
    return campos.back();
}

} // namespace

// Leaves out the columns that preencheUpdProduto adds by itself, such as the key, the two codes
// and the description. The reference is to the shared list, not to a copy.
const std::vector<std::string>& colunasGravadas()
{
    return gravadas;
}

std::vector<std::string> listaProdutos()
{
    // TO_NUMBER makes the product code a number in the result, so that it compares and sorts as
    // one; it needs codes that are numeric text.
    std::vector<std::string> colunas{"V.SEQUENCIAL_PRODUTO", "TO_NUMBER(V.CODIGO_PRODUTO) CODIGO_PRODUTO",
                                     "V.CODIGO_MATERIAL", "V.DESCRICAO_PRODUTO"};
    // The written columns are read under their own names, the same names the insert and update use
    // for their binds.
    for (const auto& c : gravadas)
        colunas.push_back("V." + c);
    for (const auto& c : somenteLeitura)
        colunas.push_back("V." + c);
    // Texts worked out by the server. A DECODE without a final default gives null, as for an
    // approval state other than A, R or P; one with a default takes everything else, so any ATIVO
    // but 'D' reads 'Bloqueado'. The material code is shown when it differs from the product code.
    for (const char* c : {
             "DECODE(V.ATIVO, 'D', 'Desbloqueado', 'Bloqueado') DESCRICAO_SITUACAO",
             "DECODE(V.POSSUI_SOLICITACAO_WORKFLOW, 1, 'Sim', 'Não') DESCRICAO_SOLICITACAO_WORKFLOW",
             "DECODE(V.SITUACAO_APROVACAO_HISTORICO, 'A', 'Aprovado', 'R', 'Reprovado', 'P', 'Pendente') "
             "DESCRICAO_SITUACAO_APROVACAO",
             "V.CODIGO_FAMILIA_RENDIMENTO || ' - ' || V.DESCRICAO_FAMILIA_RENDIMENTO DESC_FAMILIA_RENDIMENTO",
             "DECODE(V.CODIGO_PRODUTO, V.CODIGO_MATERIAL, NULL, 'Código Material (Interno): ' || V.CODIGO_MATERIAL) "
             "DESCRICAO_CODIGO_MATERIAL",
             "DECODE(EAN.PADRAO, '8', 'GTIN-8', '12', 'GTIN-12', '13', 'GTIN-13', '14', 'GTIN-14', 'Uso Interno') "
             "descricao_padrao",
             "I.CODIGO_INSPECAO", "I.DESCRICAO_CERTIFICADO DESCRICAO_CERTIFICADO_INSPECAO",
             "LE.DESCRICAO DESCRICAO_LAYOUT_ETQ_INTERNA", "C.CODIGO_CAMARA", "C.DESCRICAO DESCRICAO_CAMARA",
             "E.DESCRICAO DESCRICAO_ENDERECO", "E.BUSCA CODIGO_ENDERECO",
             "L_TP.DESCRICAO DESCRICAO_TESTEIRA_PADRAO", "L_TS.DESCRICAO DESCRICAO_TESTEIRA_SECUND",
             "L_TI.DESCRICAO DESCRICAO_TESTEIRA_INTERNA", "L_P.DESCRICAO DESCRICAO_TESTEIRA_PALLET",
             "IDI.DESCRICAO DESCRICAO_IDIOMA", "C_SIF.DESCRICAO DESCRICAO_CATEGORIA_SIF",
             "GP.DESCRICAO DESCRICAO_GRUPO_PICKING"})
        colunas.emplace_back(c);

    std::vector<std::string> linhas{"SELECT"};
    adicionaEmLinhas(linhas, colunas);
    // The (+) joins keep a product that has no chamber, layout, language and so on; without them
    // it would vanish from the list. LAYOUT_EXP appears five times because a product points to
    // five layouts. With :ATIVO = 'T' the column is compared with itself, which passes every row
    // whose ATIVO is filled. With :UTILIZA_WORKFLOW = 0 the approval state is not looked at.
    for (const char* l : {
             "FROM ZORPA_VEN.V_PRODUTO V, ZORPA_PEC.INSPECAO_FEDERAL I, ZORPA_VEN.LAYOUT_EXP LE,",
             "     ZORPA_VEN.LAYOUT_EXP L_TP, ZORPA_VEN.LAYOUT_EXP L_TS, ZORPA_VEN.LAYOUT_EXP L_TI,",
             "     ZORPA_VEN.LAYOUT_EXP L_P, ZORPA_MAT.CAMARA C, ZORPA_MAT.ENDERECO_ALMOXARIFADO E,",
             "     ZORPA_PCP.IDIOMA IDI, ZORPA_VEN.V_CATEGORIA_SIF C_SIF, ZORPA_VEN.GRUPO_PICKING GP,",
             "     ZORPA_VEN.PRODUTO_EAN EAN",
             "WHERE V.ID_INSPECAO_FEDERAL = I.ID_INSPECAO_FEDERAL(+)",
             "  AND V.ID_LAYOUT_ETQ_INTERNA = LE.ID_LAYOUT_EXP(+)",
             "  AND V.ID_LAYOUT_TEST_PADRAO = L_TP.ID_LAYOUT_EXP(+)",
             "  AND V.ID_LAYOUT_TEST_SECUNDARIO = L_TS.ID_LAYOUT_EXP(+)",
             "  AND V.ID_LAYOUT_ETQ_INTERNA_SEC = L_TI.ID_LAYOUT_EXP(+)",
             "  AND V.ID_LAYOUT_ETQ_PALLET = L_P.ID_LAYOUT_EXP(+)",
             "  AND V.ID_CAMARA = C.ID_CAMARA(+)",
             "  AND V.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO(+)",
             "  AND V.ID_IDIOMA_ETIQUETA = IDI.ID_IDIOMA(+)",
             "  AND V.ID_CATEGORIA_SIF = C_SIF.ID_CATEGORIA_SIF(+)",
             "  AND V.ID_GRUPO_PICKING = GP.ID_GRUPO_PICKING(+)",
             "  AND V.ID_PRODUTO_EAN = EAN.ID_PRODUTO_EAN(+)",
             "  AND V.ATIVO = DECODE(:ATIVO, 'T', V.ATIVO, :ATIVO)",
             "  AND ((:UTILIZA_WORKFLOW = 0) OR",
             "       (V.SITUACAO_APROVACAO_HISTORICO = :SITUACAO_APROVACAO_HISTORICO AND :UTILIZA_WORKFLOW = 1))"})
        linhas.emplace_back(l);
    // A product awaiting approval or rejected has a request in that state:
    // said again in a form the server reads from the requests, so that these
    // tabs skip every other product and, when no request is in that state,
    // answer without reading any.
    for (const char* l : {
             "  AND ((:UTILIZA_WORKFLOW = 0) OR (:SITUACAO_APROVACAO_HISTORICO = 'A') OR",
             "       (EXISTS (SELECT 1 FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H",
             "                 WHERE H.SITUACAO_APROVACAO = :SITUACAO_APROVACAO_HISTORICO) AND",
             "        V.CODIGO_MATERIAL IN (SELECT H.CODIGO_MATERIAL FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H",
             "                               WHERE H.SITUACAO_APROVACAO = :SITUACAO_APROVACAO_HISTORICO)))"})
        linhas.emplace_back(l);
    linhas.emplace_back(OrdemCodigo);
    return linhas;
}

// Fills the insert, update and delete statements. Columns and values are held in two vectors
// matched by position, so whatever is added to one must be added to the other at the same place.
void preencheUpdProduto(db::UpdateSql& update)
{
    std::vector<std::string> colunas{"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO",
                                     "TIPO", "SITUACAO", "USUARIO_APROVACAO"};
    // The description is the one field whose bind has another name than its column: DESCRICAO
    // takes :DESCRICAO_PRODUTO. The constants go into the update as well, so saving a change sets
    // SITUACAO and USUARIO_APROVACAO to 0 again.
    std::vector<std::string> valores{":SEQUENCIAL_PRODUTO", ":CODIGO_PRODUTO", ":CODIGO_MATERIAL",
                                     ":DESCRICAO_PRODUTO", "'P'", "0", "0"};
    for (const auto& c : gravadas) {
        colunas.push_back(c);
        valores.push_back(valorGravado(c));
    }
    // Both lists have the same length and break every six items, so each line of columns has its
    // matching line of values.
    std::vector<std::string> insert{"insert into ZORPA_VEN.PRODUTO", "("};
    adicionaEmLinhas(insert, colunas);
    insert.insert(insert.end(), {")", "values", "("});
    adicionaEmLinhas(insert, valores);
    insert.emplace_back(")");
    update.insertSql().assign(insert);

    // An update never changes the material code.
    std::vector<std::string> atribuicoes;
    // The assignments are gathered before being joined, so the column left out cannot leave a
    // stray comma behind.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i] != "CODIGO_MATERIAL")
            atribuicoes.push_back(colunas[i] + " = " + valores[i]);
    std::vector<std::string> modify{"update ZORPA_VEN.PRODUTO", "set"};
    adicionaEmLinhas(modify, atribuicoes);
    // The set list writes SEQUENCIAL_PRODUTO too, so the row is found through a separate bind,
    // :OLD_SEQUENCIAL_PRODUTO.
    modify.emplace_back("where SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO");
    update.modifySql().assign(modify);

    update.deleteSql().assign({"delete /*PRG# 1733*/ from ZORPA_VEN.PRODUTO where SEQUENCIAL_PRODUTO = "
                               ":OLD_SEQUENCIAL_PRODUTO"});
}

const std::vector<std::string>& camposPesquisa()
{
    // Built on the first call and kept, so the returned reference stays valid. These are the very
    // texts that NomeCampo and comparaData look up.
    static const std::vector<std::string> captions = [] {
        std::vector<std::string> c;
        for (const CampoPesquisa& campo : campos)
            c.push_back(campo.legenda);
        return c;
    }();
    return captions;
}

const std::vector<std::string>& operadoresPesquisa()
{
    // The first three are words that Predicado turns into LIKE; the others are SQL operators used
    // as they stand. A new word here needs its own case there.
    static const std::vector<std::string> operadores{"Contendo", "Iniciado", "Finalizado", "=", "<",
                                                     "<=", ">", ">=", "<>"};
    return operadores;
}

std::string NomeCampo(std::string_view campo)
{
    return campoPesquisa(campo).coluna;
}

// True when a date column meets a true comparison: "Data Criação" with ">=" gives true, with
// "Contendo" false, because LIKE works on text. The empty value passed to Predicado does not
// matter, as its SQL part does not depend on it.
bool comparaData(std::string_view campo, std::string_view operador)
{
    return campoPesquisa(campo).data && Predicado(operador, "").sql.find("LIKE") == std::string::npos;
}

// Returns the comparison and the value to bind to it. The percent signs go into the value, not
// into the SQL: "Iniciado" with "BOI" gives "LIKE :ValorPesquisa" and "BOI%".
Comparacao Predicado(std::string_view operador, std::string_view valor)
{
    const std::string v(valor);
    if (operador == "Contendo")
        return {"LIKE :ValorPesquisa", "%" + v + "%"};
    if (operador == "Iniciado")
        return {"LIKE :ValorPesquisa", v + "%"};
    if (operador == "Finalizado")
        return {"LIKE :ValorPesquisa", "%" + v};
    // The operator becomes part of the statement itself, so it must be one of those in
    // operadoresPesquisa.
    return {std::string(operador) + " :ValorPesquisa", v};
}

// Gives further conditions for a search, or none. They begin with AND, so they can only follow an
// existing condition, and they use :ValorPesquisa again, so every occurrence needs the value that
// Predicado returned.
std::vector<std::string> condicoesIndexadas(std::string_view campo, std::string_view operador)
{
    const CampoPesquisa& c = campoPesquisa(campo);
    const std::string comparacao = Predicado(operador, {}).sql;
    std::vector<std::string> linhas;
    // Not tied to the outer row: it is true or false for the whole query. "Código Grupo" with "="
    // asks whether V_GRUPOS_DOS_PRODUTOS holds that codigo_grupo at all; if not, no product can
    // match.
    if (!c.codigosDosProdutos.empty())
        linhas.push_back(" AND EXISTS (SELECT 1 FROM " + c.codigosDosProdutos + " CP WHERE CP." + c.coluna + " " +
                         comparacao + ")");
    // Two ranges pick the same rows as "<>", since a null fails both forms, and an index can serve
    // ranges.
    if (operador == "<>")
        linhas.push_back(" AND (" + c.coluna + " < :ValorPesquisa OR " + c.coluna + " > :ValorPesquisa)");
    return linhas;
}

std::string valorPesquisa(std::string_view texto)
{
    auto inicio = texto.find_first_not_of(" \t\r\n");
    // Text made up of blanks alone gives an empty value. Past this point a last non-blank
    // character surely exists, so fim needs no check.
    if (inicio == std::string_view::npos)
        return {};
    auto fim = texto.find_last_not_of(" \t\r\n");
    // QString raises accented letters as well, which a byte by byte conversion of UTF-8 would not:
    // " maçã " gives "MAÇÃ".
    return QString::fromUtf8(texto.substr(inicio, fim - inicio + 1)).toUpper().toStdString();
}

std::string parametroAtivo(std::string_view situacao)
{
    if (situacao == "Bloqueados")
        return "B";
    if (situacao == "Desbloqueados")
        return "D";
    // Any other text means no filter, the 'T' that listaProdutos tests for.
    return "T";
}

// Gives the value for :SITUACAO_APROVACAO_HISTORICO. abaDaSituacao is its inverse for the tabs 0
// to 2, so the two must change together.
std::string situacaoDaAba(int aba)
{
    switch (aba) {
    case 1: return "P";
    case 2: return "R";
    default: return "A";
    }
}

// Tab 1 is the one situacaoDaAba maps to 'P', pending.
bool mostraSolicitacao(int aba)
{
    return aba == 1;
}

int abaDaSituacao(std::string_view situacaoAprovacao)
{
    if (situacaoAprovacao == "A")
        return 0;
    if (situacaoAprovacao == "P")
        return 1;
    // Takes 'R' and also every other state, an empty one included.
    return 2;
}

CorLinha corLinha(bool selecionado, std::string_view ativo)
{
    // Tested first, so a blocked row that is selected shows the selection colour.
    if (selecionado)
        return CorLinha::Selecionado;
    return ativo == "B" ? CorLinha::Bloqueado : CorLinha::Normal;
}

// The button offers the step away from the present state. An unblocked product can be blocked
// whether or not workflow is in use; with any other ATIVO, workflow decides between asking for
// approval and unblocking at once. The & marks the shortcut letter.
BotaoBloqueio botaoBloqueio(std::string_view ativo, bool workflow)
{
    if (ativo == "D")
        return {"&Bloquear", "Bloquear Produto Selecionado."};
    if (workflow)
        return {"S&olicitar Aprovação", "Solicita Aprovação Produto Selecionado."};
    return {"&Desbloquear", "Desbloquear Produto Selecionado."};
}

// Adds one to the highest code in the configured range: with 1000 to 1999 and 1204 as the highest,
// it gives 1205. Gaps below the highest are not filled. With no code in the range, max still
// returns one row, holding null.
std::vector<std::string> proximoCodigoDaFaixa()
{
    return {" select max(p.CODIGO_PRODUTO)+1 as CODIGO_PRODUTO from ZORPA_VEN.V_PRODUTO p ", "      , zorpa.config_zorpa c ",
            "  where p.CODIGO_PRODUTO between c.faixa_numerica_produto_ini and c.faixa_numerica_produto_fim "};
}

} // namespace orbelan::products::ProdutoSql
