/*
 * Times the translation of Oracle statements, both parsed anew and answered from the cache, and
 * checks how time and memory grow with nesting depth. The global operator new and delete are
 * replaced for the whole program, so that two shared counters follow the heap bytes held and their
 * peak. Each nested pass resets the peak, translates, and takes the difference from what was held
 * before. The counters see allocations from everything in the process, so only such differences
 * mean anything, and the counting itself adds a little to the measured times.
 */
#include "platform/db/Translator.h"
#include "platform/db/oracle/Statements.h"
#include "tests/platform/db/EntryNoteQueries.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

// Bytes held on the heap, and the most held since the last reset: the
// memory one translation needs at its peak.
namespace {
// Counts the usable size of each block, which can exceed the size asked for. It is atomic because
// allocations may come from several threads, and constant-initialized, so it is already valid when
// static constructors elsewhere allocate.
std::atomic<long> heldBytes{0};
// Only rises between two calls of resetPeak, so freeing memory leaves the mark in place.
std::atomic<long> peakBytes{0};

// Starts the peak at the bytes held now rather than at zero, so that peak minus held is the growth
// from this point and is zero if nothing is allocated. The load and the store are two steps, so no
// other thread should be allocating meanwhile.
void resetPeak()
{
    peakBytes = heldBytes.load();
}
} // namespace

// The default array and nothrow forms of new end up here too and are counted. Over-aligned
// allocations and direct calls of malloc do not, so they are absent from the figures.
void* operator new(std::size_t size)
{
    // malloc(0) may return null, which would be taken for exhausted memory below, while new must
    // give a valid pointer for size zero.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    // The atomic += returns the total including this block, so this thread compares a value that
    // really occurred. A separate load afterwards could already reflect another thread's change.
    long held = heldBytes += static_cast<long>(malloc_usable_size(p));
    long peak = peakBytes.load();
    // A failed exchange reloads peak with the current mark, so the test is made again with fresh
    // values. With held 900 and peak 700, if another thread stores 950 first, the exchange fails,
    // peak becomes 950 and the loop ends without lowering the mark.
    while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
    }
    return p;
}

// Pairs with the operator new above, which takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    if (!p)
        return;
    // The size has to be read before free, since the block may not be examined afterwards. It is
    // the same measure that operator new added, so the two cancel exactly.
    heldBytes -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
#pragma GCC diagnostic pop

// The compiler may call this form when it knows the size. That size is ignored: subtracting the
// requested size, where the usable one was added, would let heldBytes drift upwards.
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

// The product list: the product view outer-joined to twelve tables (one of
// them five times), with the view's columns, the computed texts and the
// situation and workflow conditions.
const char* const productListQuery =
    "SELECT V.SEQUENCIAL_PRODUTO,\n"
    "       TO_NUMBER(V.CODIGO_PRODUTO) CODIGO_PRODUTO,\n"
    "       V.ALIQUOTA_ICMS, V.ALIQUOTA_ICMS_INTERNO, V.ALIQUOTA_IPI, V.ALIQUOTA_RETENCAO, V.ALTERADO,\n"
    "       V.ALTERADO2, V.ANP_PERCENTUAL_MIXGN, V.APURACAO_QUANTIDADE_EXPEDIDA, V.ATIVO,\n"
    "       V.CALCULA_VALIDADE_SOBRE, V.CARACTERISTICA_PRODUTO, V.CLASSIFICACAO_FISCAL,\n"
    "       V.CODIGO_ALMOXARIFADO, V.CODIGO_ANVISA, V.CODIGO_BARRA, V.CODIGO_EMBALAGEM_INDEA,\n"
    "       V.CODIGO_EX_IPI, V.CODIGO_FAMILIA, V.CODIGO_GRUPO, V.CODIGO_IDENTIFICACAO, V.CODIGO_INAC,\n"
    "       V.CODIGO_LST, V.CODIGO_MARCA, V.CODIGO_MATERIAL, V.CODIGO_PRODUTO_ANP,\n"
    "       V.CODIGO_SITUACAO_TRIBUTARIA, V.CODIGO_TIPO_EMBALAGEM, V.CODIGO_UNIDADE_MEDIDA,\n"
    "       V.CODIGO_UNIDADE_PESO, V.COMESTIVEL, V.CONVERTE_CAIXA, V.CPE, V.CREDITO_PRESUMIDO,\n"
    "       V.CUSTO_PRECO_VENDA, V.DESCONTA_DIFERENCA_ICMS, V.DESCRICAO, V.DESCRICAO_CERTIFICADO,\n"
    "       V.DESCRICAO_ETIQUETA, V.DESCRICAO_EXPORTACAO, V.DESCRICAO_FATURAMENTO, V.DESCRICAO_MINISTERIO,\n"
    "       V.DESCRICAO_PRODUTO_ANP, V.DESCRITIVO_EMBALAGEM_PRIMARIA, V.DESCRITIVO_EMB_SECUNDARIA,\n"
    "       V.DESTACA_IPI_BASE_CALCULO_ICMS, V.DIAS_INCUBACAO, V.DIAS_VALIDADE, V.EMBALAGEM,\n"
    "       V.EMBALAGEM_COLETIVA, V.EMBALAGEM_INDIVIDUAL, V.EMITIR_ETIQUETA, V.ENDERECAR_AUTOMATICAMENTE,\n"
    "       V.EPDV_QUANTIDADE_SECUNDARIA, V.ESPECIE_VOLUME, V.EXIGE_ETIQUETA_INTERNA,\n"
    "       V.EXIGE_EXPEDIR_TODAS_ETIQUETAS, V.FATOR_RASTREABILIDADE_DESOSSA, V.FORMATO_PADRAO_DATA,\n"
    "       V.FORMA_COMPRA, V.FORMA_EXPEDICAO, V.FORMA_EXPEDICAO_PADRAO, V.FORMA_MOVIMENTACAO,\n"
    "       V.FORMA_RECEBIMENTO, V.HAM, V.ID_CAMARA, V.ID_CATEGORIA_SIF, V.ID_CLASSIFICACAO_FISCAL,\n"
    "       V.ID_CLASSIFICACAO_ITEM_NFE, V.ID_EMBALAGEM, V.ID_ENDERECO_ALMOXARIFADO, V.ID_FICHA_TECNICA,\n"
    "       V.ID_GENERO_ITEM, V.ID_GRUPO, V.ID_GRUPO_PICKING, V.ID_IDIOMA_ETIQUETA, V.ID_INSPECAO_FEDERAL,\n"
    "       V.ID_LAYOUT_ETQ_INTERNA, V.ID_LAYOUT_ETQ_INTERNA_SEC, V.ID_LAYOUT_ETQ_PALLET,\n"
    "       V.ID_LAYOUT_TEST_PADRAO, V.ID_LAYOUT_TEST_SECUNDARIO, V.ID_PRODUTO_EAN, V.ID_TAMANHO,\n"
    "       V.ID_TIPO_CONSERVACAO, V.ID_TIPO_EMBALAGEM_PRIMARIA, V.ID_TIPO_ITEM_EFD,\n"
    "       V.IMPRIMIR_ETIQUETA_PRODUCAO, V.IMPRIMIR_ETIQUETA_PRODUTO, V.INDICE_MISTURA,\n"
    "       V.INF_ADICIONAIS_FICHA, V.INF_PESO_BRUTO_FECHA_ROMANEIO, V.INGREDIENTES, V.LIMITE_PESO_MAXIMO,\n"
    "       V.LIMITE_PESO_MINIMO, V.MARCA, V.METODO_CONVERSAO_UNIDADE, V.MOVIMENTACAO_PRODUCAO,\n"
    "       V.MULTIPLAS_ETQ_EXPEDICAO, V.MULTIPLAS_ETQ_EXPEDICAO_IMP, V.NATUREZA, V.NBM, V.NUMERO_RECOPI,\n"
    "       V.OBSERVACAO, V.OBS_ADIC_EMBALAGEM_PRIMARIA, V.OBS_ADIC_EMB_SECUNDARIA, V.PADRAO_CODIGO_BARRA,\n"
    "       V.PALETIZACAO_OBRIGATORIA, V.PAPEL_IMUNE, V.PERCENTUAL_LIMITE_PESO,\n"
    "       V.PERMITE_CARREGAR_PRODUCAO_DIA, V.PERMITE_CORTE_MENOR, V.PERMITE_PEDIDO_SEM_LEITOR,\n"
    "       V.PERMITE_PESO_PADRAO, V.PERMITE_QUARTEIO, V.PERMITE_TENDAL, V.PERTENCE_VARIAS_FAMILIAS,\n"
    "       V.PESO_BRUTO, V.PESO_EXPED_MAXIMO, V.PESO_EXPED_MINIMO, V.PESO_LIQUIDO, V.PESO_PECA_MAXIMO,\n"
    "       V.PESO_PECA_MINIMO, V.PRECO_VENDA, V.PRINCIPAL, V.QUANTIDADE_CAIXA, V.QUANTIDADE_CAIXA_PALLET,\n"
    "       V.QUANTIDADE_EMBALAGEM, V.QUANTIDADE_MAXIMA_PECAS, V.QUANTIDADE_MINIMA_PECAS, V.QUARTO_TRASEIRO,\n"
    "       V.REGISTRO_MINISTERIO, V.REGISTRO_ROTULO, V.REGRA_SAIDA, V.RENDIMENTO_COMPOSTO,\n"
    "       V.RENDIMENTO_PADRAO, V.ROMANEIO_COMPOSICAO, V.SEQUENCIAL_GRUPO_ICMS, V.SEQUENCIAL_LINHA, V.SEXO,\n"
    "       V.SIF, V.SITUACAO, V.SUBSTITUICAO_PIS_COFINS, V.SUBSTITUICAO_RETENCAO,\n"
    "       V.SUGESTAO_REGRA_SAIDA_MANUAL, V.TARA_BALANCIM, V.TARA_CARRETILHA, V.TARA_GANCHEIRA,\n"
    "       V.TARA_PRODUCAO, V.TARA_VARA, V.TEMPERATURA_CONSERVACAO, V.TEMPO_INCUBACAO, V.TIPO,\n"
    "       V.TIPO_CLASSIFICACAO, V.TIPO_EMBALAGEM_PRIMARIA, V.TIPO_FRETE, V.TIPO_LIMITE_PESO, V.TIPO_LINHA,\n"
    "       V.TIPO_PECA, V.TIPO_PESO_PADRAO, V.TIPO_UNIDADE_EXPEDICAO, V.TRIBUTA_IPI, V.UNIDADE_MEDIDA_INDEA,\n"
    "       V.USUARIO_APROVACAO, V.UTILIZA_ATUALIZACAO_ETQ_RECP, V.UTILIZA_ETQ_PESO_PREFIXO2,\n"
    "       V.UTILIZA_GANCHEIRA, V.UTILIZA_PAGAMENTO_ICMS, V.UTILIZA_PRE_PESAGEM,\n"
    "       V.UTILIZA_RECIPIENTE_INDUSTRIAL, V.VALIDAR_LIMITE_PESO, V.VALIDA_PRODUCAO_PESO_PADRAO,\n"
    "       V.VALOR_UNITARIO_RETENCAO, V.VARIACAO_PESO_PADRAO_MAXIMO, V.VARIACAO_PESO_PADRAO_MINIMO,\n"
    "       V.VOLUME, V.DATA_CRIACAO, V.USUARIO_CRIACAO, V.DATA_ALTERACAO, V.USUARIO_ALTERACAO,\n"
    "       V.DESCRICAO_PRODUTO, V.DESCRICAO_ALMOXARIFADO, V.DESCRICAO_MATERIAL, V.CODIGO_LINHA,\n"
    "       V.DESCRICAO_LINHA, V.CODIGO_GRUPO_ICMS, V.DESCRICAO_GRUPO_ICMS, V.DESCRICAO_SITUACAO_TRIBUTARIA,\n"
    "       V.DESCRICAO_TAMANHO, V.CODIGO_TAMANHO, V.SIGLA_TAMANHO, V.DESCRICAO_EMBALAGEM, V.PESO_EMBALAGEM,\n"
    "       V.DESCRICAO_PESO_EMBALAGEM, V.DESCRICAO_CLASSIFICACAO, V.CODIGO_CLASSIFICACAO_FISCAL,\n"
    "       V.CODIGO_NCM, V.DESCRICAO_TIPO_EMBALAGEM, V.CODIGO_GRUPO_RENDIMENTO,\n"
    "       V.DESCRICAO_GRUPO_RENDIMENTO, V.CODIGO_FAMILIA_RENDIMENTO, V.DESCRICAO_FAMILIA_RENDIMENTO,\n"
    "       V.DESCRICAO_INDEA, V.DESCRICAO_FICHA_TECNICA, V.CODIGO_FICHA_TECNICA, V.CAMINHO_DOCUMENTO,\n"
    "       V.DESCRICAO_TIPO_PECA, V.CODIGO_TIPO_EFD, V.CODIGO_GENERO, V.CODIGO_CLASSIFICACAO,\n"
    "       V.DESCRICAO_IDENTIFICACAO, V.FAMILIA, V.GRUPO, V.DESCRICAO_MARCA, V.DESC_TIPO_EFD, V.DESC_GENERO,\n"
    "       V.DESC_CLASSIFICACAO, V.NUMERO_REVISAO, V.DATA_REVISAO, V.ID_HISTORICO_BLOQUEIO_MATERIAL,\n"
    "       V.SITUACAO_APROVACAO_HISTORICO, V.USUARIO_APROVACAO_HISTORICO, V.DATA_APROVACAO_HISTORICO,\n"
    "       V.POSSUI_SOLICITACAO_WORKFLOW, V.TIPO_MATERIAL,\n"
    "       DECODE(V.ATIVO, 'D', 'Desbloqueado', 'Bloqueado') DESCRICAO_SITUACAO,\n"
    "       DECODE(V.POSSUI_SOLICITACAO_WORKFLOW, 1, 'Sim', 'Não') DESCRICAO_SOLICITACAO_WORKFLOW,\n"
    "       DECODE(V.SITUACAO_APROVACAO_HISTORICO, 'A', 'Aprovado', 'R', 'Reprovado', 'P', 'Pendente') "
    "DESCRICAO_SITUACAO_APROVACAO,\n"
    "       V.CODIGO_FAMILIA_RENDIMENTO || ' - ' || V.DESCRICAO_FAMILIA_RENDIMENTO DESC_FAMILIA_RENDIMENTO,\n"
    "       DECODE(V.CODIGO_PRODUTO, V.CODIGO_MATERIAL, NULL, 'Código Material (Interno): ' || V.CODIGO_MATERIAL) "
    "DESCRICAO_CODIGO_MATERIAL,\n"
    "       DECODE(EAN.PADRAO, '8', 'GTIN-8', '12', 'GTIN-12', '13', 'GTIN-13', '14', 'GTIN-14', 'Uso Interno') "
    "descricao_padrao,\n"
    "       I.CODIGO_INSPECAO, I.DESCRICAO DESCRICAO_CERTIFICADO_INSPECAO, LE.DESCRICAO DESCRICAO_LAYOUT_ETQ_INTERNA,\n"
    "       C.CODIGO_CAMARA, C.DESCRICAO DESCRICAO_CAMARA, E.DESCRICAO DESCRICAO_ENDERECO, E.BUSCA CODIGO_ENDERECO,\n"
    "       L_TP.DESCRICAO DESCRICAO_TESTEIRA_PADRAO, L_TS.DESCRICAO DESCRICAO_TESTEIRA_SECUND,\n"
    "       L_TI.DESCRICAO DESCRICAO_TESTEIRA_INTERNA, L_P.DESCRICAO DESCRICAO_TESTEIRA_PALLET,\n"
    "       IDI.DESCRICAO DESCRICAO_IDIOMA, C_SIF.DESCRICAO DESCRICAO_CATEGORIA_SIF, GP.DESCRICAO DESCRICAO_GRUPO_PICKING\n"
    "  FROM ZORPA_VEN.V_PRODUTO V, ZORPA_PEC.INSPECAO_FEDERAL I, ZORPA_VEN.LAYOUT_EXP LE, ZORPA_VEN.LAYOUT_EXP L_TP,\n"
    "       ZORPA_VEN.LAYOUT_EXP L_TS, ZORPA_VEN.LAYOUT_EXP L_TI, ZORPA_VEN.LAYOUT_EXP L_P, ZORPA_MAT.CAMARA C,\n"
    "       ZORPA_MAT.ENDERECO_ALMOXARIFADO E, ZORPA_PCP.IDIOMA IDI, ZORPA_VEN.V_CATEGORIA_SIF C_SIF,\n"
    "       ZORPA_VEN.GRUPO_PICKING GP, ZORPA_VEN.PRODUTO_EAN EAN\n"
    " WHERE V.ID_INSPECAO_FEDERAL = I.ID_INSPECAO_FEDERAL(+)\n"
    "   AND V.ID_LAYOUT_ETQ_INTERNA = LE.ID_LAYOUT_EXP(+)\n"
    "   AND V.ID_LAYOUT_TEST_PADRAO = L_TP.ID_LAYOUT_EXP(+)\n"
    "   AND V.ID_LAYOUT_TEST_SECUNDARIO = L_TS.ID_LAYOUT_EXP(+)\n"
    "   AND V.ID_LAYOUT_ETQ_INTERNA_SEC = L_TI.ID_LAYOUT_EXP(+)\n"
    "   AND V.ID_LAYOUT_ETQ_PALLET = L_P.ID_LAYOUT_EXP(+)\n"
    "   AND V.ID_CAMARA = C.ID_CAMARA(+)\n"
    "   AND V.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO(+)\n"
    "   AND V.ID_IDIOMA_ETIQUETA = IDI.ID_IDIOMA(+)\n"
    "   AND V.ID_CATEGORIA_SIF = C_SIF.ID_CATEGORIA_SIF(+)\n"
    "   AND V.ID_GRUPO_PICKING = GP.ID_GRUPO_PICKING(+)\n"
    "   AND V.ID_PRODUTO_EAN = EAN.ID_PRODUTO_EAN(+)\n"
    "   AND V.ATIVO = DECODE(:ATIVO, 'T', V.ATIVO, :ATIVO)\n"
    "   AND ((:UTILIZA_WORKFLOW = 0) OR (V.SITUACAO_APROVACAO_HISTORICO = :SITUACAO_APROVACAO_HISTORICO "
    "AND :UTILIZA_WORKFLOW = 1))\n"
    " ORDER BY TO_NUMBER(V.CODIGO_PRODUTO)\n";

// Cold: every pass parses and rewrites the text (what the first prepare of a
// text costs). Cached: the lookup a later prepare of the same text costs.
void coldTranslation(benchmark::State& state, const char* sql)
{
    // Calls the rewriting step directly, because translate would answer repeated passes from its
    // cache.
    for (auto _ : state)
        benchmark::DoNotOptimize(orbelan::db::oracle::translateStatement(sql));
}

void cachedTranslation(benchmark::State& state, const char* sql)
{
    // Fills the cache before timing starts, so that even the first timed pass is a lookup.
    orbelan::db::translate(sql);
    for (auto _ : state)
        benchmark::DoNotOptimize(orbelan::db::translate(sql));
}

BENCHMARK_CAPTURE(coldTranslation, ProductList, productListQuery);
BENCHMARK_CAPTURE(cachedTranslation, ProductList, productListQuery);
BENCHMARK_CAPTURE(coldTranslation, EntryNoteHeader, orbelan::testing::entryNoteHeaderQuery);
BENCHMARK_CAPTURE(cachedTranslation, EntryNoteHeader, orbelan::testing::entryNoteHeaderQuery);

// Repeats open, then core once, then close as often as open. With "NVL(", "A", ", 0)" and 2 levels
// the result is NVL(NVL(A, 0), 0); with 0 levels it is just the core.
std::string nested(const std::string& open, const std::string& core, const std::string& close, long levels)
{
    std::string out;
    for (long i = 0; i < levels; ++i)
        out += open;
    out += core;
    for (long i = 0; i < levels; ++i)
        out += close;
    return out;
}

// Statements nested `range(0)` levels deep, near the translator's limit:
// time and peak memory must grow with the size of the text, not its square.
void nestedTranslation(benchmark::State& state, const char* open, const char* core, const char* close)
{
    // The text grows by a fixed amount per level. For Nvl that is 8 bytes, plus 15 for the rest:
    // 271 bytes at 32 levels and 2015 at 250.
    const std::string sql = "SELECT " + nested(open, core, close, state.range(0)) + " FROM T";
    long peak = 0;
    for (auto _ : state) {
        // The reset and the reading of heldBytes come right before the translation, with no
        // allocation between them, so both start from the same value.
        resetPeak();
        const long before = heldBytes;
        // Through the public entry: a deeply nested statement is translated
        // on the translator's own large stack.
        benchmark::DoNotOptimize(orbelan::db::translateUncached(sql));
        // The returned translation is a temporary and is already freed here, but the peak still
        // includes it. Each pass overwrites the value, so the last one is reported.
        peak = peakBytes - before;
    }
    state.counters["bytes"] = static_cast<double>(sql.size());
    state.counters["peak_memory"] = static_cast<double>(peak);
    // Gives Complexity() its N, which is the nesting depth and not the length in bytes.
    state.SetComplexityN(state.range(0));
}

// The four depths form one family, to whose times Complexity() fits a growth curve. The fit covers
// time only; memory growth is judged by comparing peak_memory with bytes across the depths.
#define NESTED(name, open, core, close) \
    BENCHMARK_CAPTURE(nestedTranslation, name, open, core, close)->Arg(32)->Arg(64)->Arg(128)->Arg(250)->Complexity()
// Nests in the first argument, the value being tested for null.
NESTED(Nvl, "NVL(", "A", ", 0)");
NESTED(Case, "CASE WHEN A = 1 THEN ", "1", " END");
// Nests in a result, so the compared expression stays a plain column at every level.
NESTED(Decode, "DECODE(A, 1, ", "2", ", 3)");
// Nests in the subject, which is compared with two search values, 1 and 3. A rewrite that copied
// the subject for each comparison would double the text per level, giving over four billion copies
// at 32 levels.
NESTED(DecodeSubject, "DECODE(", "A", ", 1, 2, 3, 4, 5)");
// Nests to the right through parentheses: two levels give A || (A || (B)).
NESTED(Concatenation, "A || (", "B", ")");
// Each level adds a whole query block rather than just an expression.
NESTED(SubSelect, "(SELECT ", "1", " FROM DUAL)");
#undef NESTED

} // namespace

BENCHMARK_MAIN();
