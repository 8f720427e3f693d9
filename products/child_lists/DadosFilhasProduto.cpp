/*
 * Runs the SQL behind the product editor's child lists: checks, language texts, stored documents
 * and pictures, copies between products, and the text of lookup statements. Each method that
 * reaches the database builds a local Consulta on the shared database_, binds values by name with
 * com, then opens it, tests it with temLinha or runs it with executa. The two copies and criaFicha
 * are PL/SQL blocks that end in their own COMMIT, while the plain UPDATE statements contain none.
 * The pesquisa functions run nothing; they return statement text for a lookup, with keys written
 * in through chaveNumerica.
 */
#include "products/child_lists/DadosFilhasProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "products/shared/ConsultaProduto.h"

namespace orbelan::products {


// Reads one language row together with its language's UNICODE flag. The flag is returned with the
// texts so that gravaTextosIdioma can store them in the same form they were read in.
DadosFilhasProduto::TextosIdioma DadosFilhasProduto::textosIdioma(const db::Value& sequencialProduto,
                                                                  const db::Value& idProdutoPcp,
                                                                  const db::Value& idIdioma)
{
    Consulta c(database_, {"SELECT P.DESCRICAO , P.DESCRICAO_MINISTERIO,I.UNICODE",
                           "  FROM ZORPA_VEN.PRODUTO_PCP P, ZORPA_PCP.IDIOMA I", " WHERE I.ID_IDIOMA = P.ID_IDIOMA",
                           "   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", "   AND P.ID_PRODUTO_PCP = :ID_PRODUTO_PCP",
                           "   AND P.ID_IDIOMA = :ID_IDIOMA"});
    db::Query& q = c.com("SEQUENCIAL_PRODUTO", sequencialProduto)
                       .com("ID_PRODUTO_PCP", idProdutoPcp)
                       .com("ID_IDIOMA", idIdioma)
                       .aberta();
    TextosIdioma textos;
    // A missing row gives two empty texts and unicode false, which callers cannot tell apart from
    // a stored row with empty texts in an ordinary language.
    if (q.isEmpty())
        return textos;
    textos.unicode = q.fieldByName("UNICODE").asInteger() == 1;
    textos.descricao = QString::fromStdString(q.fieldByName("DESCRICAO").asString());
    textos.descricaoMinisterio = QString::fromStdString(q.fieldByName("DESCRICAO_MINISTERIO").asString());
    // Both columns hold hexadecimal text for these languages, so both are decoded; for other
    // languages the stored text is returned unchanged.
    if (textos.unicode) {
        textos.descricao = frame::HexaParaString(textos.descricao);
        textos.descricaoMinisterio = frame::HexaParaString(textos.descricaoMinisterio);
    }
    return textos;
}

// Reads the flag from the language alone, so it also works before a product has a row in that
// language. An unknown language counts as not Unicode.
bool DadosFilhasProduto::idiomaUnicode(const db::Value& idIdioma)
{
    Consulta c(database_, {"SELECT UNICODE ", "  FROM ZORPA_PCP.IDIOMA ", " WHERE ID_IDIOMA = :ID_IDIOMA"});
    db::Query& q = c.com("ID_IDIOMA", idIdioma).aberta();
    return !q.isEmpty() && q.field(0).asInteger() == 1;
}

// Updates an existing language row only; when the three keys match nothing, no row is created. The
// encoding follows textos.unicode and is not checked against the language, so the caller must set
// that flag correctly, or textosIdioma will later decode the texts wrongly.
void DadosFilhasProduto::gravaTextosIdioma(const db::Value& sequencialProduto, const db::Value& idProdutoPcp,
                                           const db::Value& idIdioma, const TextosIdioma& textos)
{
    // Applied to both texts, the reverse of the decoding in textosIdioma.
    const auto grava = [&](const QString& texto) {
        return (textos.unicode ? frame::StringParaHexa(texto) : texto).toStdString();
    };
    Consulta c(database_, {"UPDATE ZORPA_VEN.PRODUTO_PCP ",
                           "   SET DESCRICAO = :DESCRICAO,DESCRICAO_MINISTERIO = :DESCRICAO_MINISTERIO",
                           " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", "   AND ID_PRODUTO_PCP     = :ID_PRODUTO_PCP",
                           "   AND ID_IDIOMA = :ID_IDIOMA"});
    c.com("DESCRICAO", grava(textos.descricao))
        .com("DESCRICAO_MINISTERIO", grava(textos.descricaoMinisterio))
        .com("SEQUENCIAL_PRODUTO", sequencialProduto)
        .com("ID_PRODUTO_PCP", idProdutoPcp)
        .com("ID_IDIOMA", idIdioma)
        .executa();
}

// Adds up what the table holds, so percentages still being typed in the editor are not counted.
double DadosFilhasProduto::somaPercentualCertificado(const db::Value& sequencialProduto)
{
    Consulta c(database_, {"SELECT /*PRG# 1737*/ sum(percentual) FROM zorpa_ven.composicao_certificado",
                           " WHERE sequencial_produto = :sequencial_produto"});
    db::Query& q = c.com("sequencial_produto", sequencialProduto).aberta();
    // A sum without GROUP BY returns one row even when the product has no lines; that row then
    // holds NULL.
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

// Takes the highest code of this product plus one. Codes 1, 2 and 5 give 6, so gaps are not
// filled, and a product without lines gets 1 through the nvl.
double DadosFilhasProduto::proximoCodigoNutricional(const db::Value& sequencialProduto)
{
    Consulta c(database_, {"select /*PRG# 1737*/ nvl(max(codigo),0) + 1 from zorpa_ven.tabela_nutricional",
                           " where sequencial_produto = :sequencial_produto"});
    // No empty check is needed, because max without GROUP BY yields exactly one row.
    return c.com("sequencial_produto", sequencialProduto).aberta().field(0).asFloat();
}

// Adds the source lines to whatever destino already has: nothing is deleted and no duplicates are
// looked for, unlike copiaPadroes. Each copy gets a new id from the sequence but keeps its codigo.
void DadosFilhasProduto::copiaTabelaNutricional(const db::Value& origem, const db::Value& destino)
{
    Consulta c(database_,
               {"BEGIN", "  INSERT /*PRG# 1737*/ INTO zorpa_ven.tabela_nutricional",
                "    (id_tabela_nutricional, sequencial_produto, codigo, descricao, quantidade, percentual_diario)",
                "  SELECT zorpa_ven.sq_tabela_nutricional.nextval, :sequencial_produto, codigo, descricao, quantidade,",
                "         percentual_diario", "    FROM zorpa_ven.tabela_nutricional",
                "   WHERE sequencial_produto = :sequencial_produto_origem;", "  COMMIT;", "END;"});
    // The COMMIT in the block ends the session's whole transaction, so other pending work on the
    // same connection becomes permanent too.
    c.com("sequencial_produto", destino).com("sequencial_produto_origem", origem).executa();
}

// Inserts the source lines of one type that destino lacks, so repeating the same copy adds
// nothing. A line counts as present when type, description and reference all match. NVL is needed
// because NULL = NULL is not true in SQL: a source line with description X and no reference
// matches the same line in destino as ' ' = ' ' and is skipped. The check sees the table as it was
// when the INSERT began, so two identical source lines absent from destino are both copied.
void DadosFilhasProduto::copiaPadroes(const db::Value& origem, const db::Value& destino, const std::string& tipo)
{
    Consulta c(database_,
               {"BEGIN", "  INSERT INTO ZORPA_PCP.PADRAO_PRODUTO",
                "    (ID_PADRAO_PRODUTO, SEQUENCIAL_PRODUTO, TIPO_PADRAO, DESCRICAO, REFERENCIA)",
                "  SELECT ZORPA_PCP.SQ_PADRAO_PRODUTO.NEXTVAL, :SEQUENCIAL_PRODUTO, PP.TIPO_PADRAO, PP.DESCRICAO,",
                "         PP.REFERENCIA", "    FROM ZORPA_PCP.PADRAO_PRODUTO PP",
                "   WHERE PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_ORIGEM", "     AND PP.TIPO_PADRAO = :TIPO_PADRAO",
                "     AND NOT EXISTS (SELECT 1 FROM ZORPA_PCP.PADRAO_PRODUTO J",
                "                      WHERE J.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                "                        AND J.TIPO_PADRAO = PP.TIPO_PADRAO",
                "                        AND NVL(J.DESCRICAO, ' ') = NVL(PP.DESCRICAO, ' ')",
                "                        AND NVL(J.REFERENCIA, ' ') = NVL(PP.REFERENCIA, ' '));",
                "  COMMIT;", "END;"});
    // The product key is bound once by name although the block uses it twice, as the inserted
    // value and in the duplicate check. As in copiaTabelaNutricional, the COMMIT covers the whole
    // transaction.
    c.com("SEQUENCIAL_PRODUTO", destino).com("SEQUENCIAL_PRODUTO_ORIGEM", origem).com("TIPO_PADRAO", tipo).executa();
}

// Tells whether the product already has a label registration for the company.
// pesquisaEmpresaRotulo applies the same condition in reverse to offer only companies without one.
bool DadosFilhasProduto::empresaComRegistroRotulo(const db::Value& sequencialProduto, const db::Value& empresa)
{
    Consulta c(database_, {"SELECT 1 FROM ZORPA_VEN.PRODUTO_REGISTRO_ROTULO P ",
                           "WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ", "  AND P.CODIGO_EMPRESA = :EMPRESA"});
    return c.com("SEQUENCIAL_PRODUTO", sequencialProduto).com("EMPRESA", empresa).temLinha();
}

// False covers two cases alike: the warehouse does not exist, or its company is not permitted to
// the user. The permission test is the one in pesquisaAlmoxarifado, so a typed code and a picked
// one follow the same rule.
bool DadosFilhasProduto::almoxarifadoPermitido(const db::Value& almoxarifado)
{
    Consulta c(database_, {"select Nome, codigo_almoxarifado from zorpa_mat.v_almoxarifado",
                           " where zorpa.permissao_empresa(codigo_empresa) = 1", "   and codigo_almoxarifado = :codigo"});
    return c.com("codigo", almoxarifado).temLinha();
}

// Finds an address by its exact description within one warehouse. An inactive address is still
// returned, with ativo false, so a caller can tell it from one that does not exist.
std::optional<DadosFilhasProduto::Endereco> DadosFilhasProduto::endereco(const QString& descricao,
                                                                          const db::Value& almoxarifado)
{
    Consulta c(database_, {"select Descricao \"Descrição\", id_endereco_almoxarifado \"Código\", nvl(ativo,1)Status",
                           "  from ZORPA_mat.endereco_almoxarifado", " where descricao = :enderecamento",
                           "   and codigo_almoxarifado   = :codigo_almoxarifado"});
    db::Query& q = c.com("enderecamento", descricao.toStdString()).com("codigo_almoxarifado", almoxarifado).aberta();
    if (q.isEmpty())
        return std::nullopt;
    // A NULL in the column is read as 1 by the nvl, so it counts as active; only a stored 0 gives
    // false. The unquoted alias Status becomes upper case in Oracle, while the quoted "Código"
    // keeps its spelling.
    return Endereco{q.fieldByName("Código").value(), q.fieldByName("STATUS").asInteger() != 0};
}

// Tells whether a unit other than the given one is already the material's default. The given unit
// is left out so that a row does not conflict with itself: if KG is the default, asking for KG
// gives false and asking for another unit gives true.
bool DadosFilhasProduto::outraUnidadePadrao(const db::Value& material, const db::Value& unidade)
{
    Consulta c(database_, {"SELECT *  FROM ZORPA_MAT.Conversao_Unidade ", " WHERE (codigo_material = :material",
                           "   AND  unidade_medida_conversao <> :unidade ", "   AND  unidade_default = 1)"});
    return c.com("material", material).com("unidade", unidade).temLinha();
}

// Looks for another row with the same material, supplier and supplier's code. The row being
// checked is excluded by its sequential, so saving it again unchanged is not reported as a
// duplicate.
bool DadosFilhasProduto::fornecedorDuplicado(const db::Value& material, const db::Value& fornecedor,
                                             const db::Value& codigoFornecedor, const db::Value& sequencial)
{
    Consulta c(database_, {"select 1 from zorpa_mat.material_fornecedor", " where codigo_material = :codigo_material",
                           "   and codigo_fornecedor = :codigo_fornecedor",
                           "   and codigo_material_fornecedor = :codigo_material_fornecedor",
                           "   and sequencial_material_fornecedor <> :sequencial_material_fornecedor"});
    // A new row has no sequential yet, and comparing with <> NULL would match no row and hide
    // every duplicate. Zero takes its place, so a saved row with sequential 15 passes the test 15
    // <> 0 and is found.
    return c.com("codigo_material", material)
        .com("codigo_fornecedor", fornecedor)
        .com("codigo_material_fornecedor", codigoFornecedor)
        .com("sequencial_material_fornecedor", sequencial.isNull() ? db::Value(0.0) : sequencial)
        .temLinha();
}

namespace {

// Prepares file contents for binding. An empty array becomes a default value instead of a
// zero-length blob, which is how a caller clears the column.
db::Value bytes(const QByteArray& conteudo)
{
    if (conteudo.isEmpty())
        return {};
    return db::Value(db::Blob(conteudo.begin(), conteudo.end()));
}

// The QByteArray constructor copies the bytes, so the result stays valid after the local blob is
// destroyed.
QByteArray deBytes(const db::Field& campo)
{
    const db::Blob b = campo.asBlob();
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

} // namespace

// Replaces path and bytes together, so a caller changing only one must pass the current value of
// the other as well. No sheet is created when the id matches nothing.
void DadosFilhasProduto::gravaDocumento(const db::Value& idFicha, const QString& caminho, const QByteArray& conteudo)
{
    Consulta c(database_, {"UPDATE ZORPA_PCP.FICHA_TECNICA", "   SET CAMINHO_DOCUMENTO = :CAMINHO_DOCUMENTO,",
                           "       ARQUIVO_PDF = :ARQUIVO_PDF", " WHERE ID_FICHA_TECNICA = :ID_FICHA_TECNICA"});
    c.com("CAMINHO_DOCUMENTO", caminho.toStdString())
        .com("ARQUIVO_PDF", bytes(conteudo))
        .com("ID_FICHA_TECNICA", idFicha)
        .executa();
}

QByteArray DadosFilhasProduto::documento(const db::Value& idFicha)
{
    Consulta c(database_, {"SELECT ARQUIVO_PDF FROM ZORPA_PCP.FICHA_TECNICA WHERE ID_FICHA_TECNICA = :ID_FICHA_TECNICA"});
    db::Query& q = c.com("ID_FICHA_TECNICA", idFicha).aberta();
    // An unknown sheet and a sheet without a stored document both give an empty array.
    return q.isEmpty() ? QByteArray() : deBytes(q.field(0));
}

// Sets only the picture's bytes; the photo row must already exist, and its NOME_ARQUIVO is left
// alone.
void DadosFilhasProduto::gravaImagem(const db::Value& idImagem, const QByteArray& conteudo)
{
    Consulta c(database_, {" UPDATE ZORPA_PCP.IMAGENS_FICHA_TECNICA ", "    SET ARQUIVO = :ARQUIVO ",
                           "  WHERE ID_IMAGENS_FICHA_TECNICA = :ID_IMAGENS_FICHA_TECNICA "});
    c.com("ARQUIVO", bytes(conteudo)).com("ID_IMAGENS_FICHA_TECNICA", idImagem).executa();
}

// Returns nothing only when the row is missing. A row whose picture has not been stored yet still
// gives an Imagem, with its name and empty contents.
std::optional<DadosFilhasProduto::Imagem> DadosFilhasProduto::imagem(const db::Value& idImagem)
{
    Consulta c(database_, {"SELECT NOME_ARQUIVO, ARQUIVO FROM ZORPA_PCP.IMAGENS_FICHA_TECNICA WHERE "
                           "ID_IMAGENS_FICHA_TECNICA = :ID_IMAGENS_FICHA_TECNICA"});
    db::Query& q = c.com("ID_IMAGENS_FICHA_TECNICA", idImagem).aberta();
    if (q.isEmpty())
        return std::nullopt;
    return Imagem{QString::fromStdString(q.field(0).asString()), deBytes(q.field(1))};
}

// Restricted to type 'P': a code used only by a sheet of another type gives no result here,
// although existeFicha answers true for it.
std::optional<DadosFilhasProduto::Ficha> DadosFilhasProduto::fichaProduto(const db::Value& codigo)
{
    Consulta c(database_, {"SELECT ID_FICHA_TECNICA, DESCRICAO, CAMINHO_DOCUMENTO FROM ZORPA_PCP.FICHA_TECNICA",
                           " WHERE CODIGO_FICHA_TECNICA = :CODIGO AND TIPO = 'P'"});
    db::Query& q = c.com("CODIGO", codigo).aberta();
    if (q.isEmpty())
        return std::nullopt;
    return Ficha{q.field(0).value(), q.field(1).value(), q.field(2).value()};
}

// Checks the code across all sheet types, so it tells whether a code is taken, not whether
// fichaProduto would find it.
bool DadosFilhasProduto::existeFicha(const db::Value& codigo)
{
    Consulta c(database_, {"SELECT 1 FROM ZORPA_PCP.FICHA_TECNICA WHERE CODIGO_FICHA_TECNICA = :CODIGO"});
    return c.com("CODIGO", codigo).temLinha();
}

// The caller supplies the id, since the statement draws none from a sequence, and nothing here
// checks whether the code is in use; existeFicha answers that. Type 'P' makes the new sheet
// visible to fichaProduto and pesquisaFichaProduto, and FATOR starts at 1.
void DadosFilhasProduto::criaFicha(const db::Value& id, const db::Value& descricao, const db::Value& unidade,
                                   const db::Value& codigo)
{
    Consulta c(database_, {"BEGIN", "INSERT INTO ZORPA_PCP.FICHA_TECNICA ",
                           "  (ID_FICHA_TECNICA, TIPO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, FATOR, CODIGO_FICHA_TECNICA)",
                           "VALUES (:ID_FICHA_TECNICA, 'P', :DESCRICAO, :CODIGO_UNIDADE_MEDIDA, 1, :CODIGO_FICHA_TECNICA);",
                           "   COMMIT; ", "END;"});
    c.com("ID_FICHA_TECNICA", id)
        .com("DESCRICAO", descricao)
        .com("CODIGO_UNIDADE_MEDIDA", unidade)
        .com("CODIGO_FICHA_TECNICA", codigo)
        .executa();
}

// Offers the code, not the id, as the result column, which is the value fichaProduto takes.
std::string DadosFilhasProduto::pesquisaFichaProduto()
{
    return "SELECT /*PRG# 1737*/ Codigo_Ficha_Tecnica \"Código\", Descricao \"Descrição\" FROM ZORPA_PCP.ficha_tecnica "
           "WHERE tipo = 'P' ";
}

std::string DadosFilhasProduto::pesquisaIdioma()
{
    return "SELECT Id_Idioma \"Código\", descricao \"Descrição\" FROM ZORPA_PCP.IDIOMA ";
}

// Leaves out companies that already have a registration for this product, so a picked company
// passes empresaComRegistroRotulo.
std::string DadosFilhasProduto::pesquisaEmpresaRotulo(const db::Value& sequencialProduto)
{
    return "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM ZORPA_FIS.EMPRESA E "
           "WHERE NOT EXISTS (SELECT 1 FROM ZORPA_VEN.PRODUTO_REGISTRO_ROTULO P WHERE P.CODIGO_EMPRESA = "
           "E.CODIGO_EMPRESA AND P.SEQUENCIAL_PRODUTO = " +
           chaveNumerica(sequencialProduto) + ")";
}

std::string DadosFilhasProduto::pesquisaAlmoxarifado()
{
    return "SELECT codigo_almoxarifado \"Código\", Nome \"Nome\" FROM ZORPA_mat.v_almoxarifado "
           "WHERE ZORPA.permissao_empresa(codigo_empresa) = 1";
}

// Limited to one warehouse and to addresses with ativo = 1. Its first column is the description,
// which is what endereco searches by, not the address id.
std::string DadosFilhasProduto::pesquisaEndereco(const db::Value& almoxarifado)
{
    return "SELECT Descricao \"Descrição\", busca \"Busca\" FROM ZORPA_mat.endereco_almoxarifado "
           "where codigo_almoxarifado = " +
           chaveNumerica(almoxarifado) + " and ativo = 1 ";
}

std::string DadosFilhasProduto::pesquisaUnidade()
{
    return "SELECT codigo_unidade_medida \"Código\", descricao \"Descrição\" FROM ZORPA_mat.unidade_medida ";
}

std::string DadosFilhasProduto::pesquisaIdentificacao()
{
    return "SELECT codigo_identificacao \"Código\", descricao \"Descrição\" FROM ZORPA_mat.identificacao ";
}

std::string DadosFilhasProduto::pesquisaFornecedor()
{
    return "SELECT codigo_fornecedor \"Código\", razao_social \"Razão Social\", cgc \"CGC\", nome_fantasia "
           "\"Fantasia\" FROM ZORPA_MAT.Fornecedor ";
}

// Leaves out the product itself, because copiaTabelaNutricional has no duplicate check and copying
// a product onto itself would double its lines.
std::string DadosFilhasProduto::pesquisaProdutoNutricional(const db::Value& sequencialProduto)
{
    return "SELECT /*PRG# 1737*/ p.sequencial_produto \"Sequencial\", p.descricao \"Descrição\", p.codigo_produto "
           "\"Código\" FROM zorpa_ven.produto p WHERE p.sequencial_produto <> " +
           chaveNumerica(sequencialProduto);
}

// Offers other products that have at least one standard of the requested type, so a chosen source
// has something to copy.
std::string DadosFilhasProduto::pesquisaProdutoPadrao(const db::Value& sequencialProduto, const std::string& tipo)
{
    return "SELECT P.SEQUENCIAL_PRODUTO \"Sequencial\", P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" "
           "FROM ZORPA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO <> " +
           chaveNumerica(sequencialProduto) +
           " AND EXISTS (SELECT 1 FROM ZORPA_PCP.PADRAO_PRODUTO PP WHERE PP.SEQUENCIAL_PRODUTO = "
           "P.SEQUENCIAL_PRODUTO AND PP.TIPO_PADRAO = '" +
           (tipo == "Q" ? "Q" : "M") + "')";
}

} // namespace orbelan::products
