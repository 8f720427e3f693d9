/*
 * Reads everything the entry-note forms print from an Oracle database, and writes back the printed
 * mark and the producer numbers. Each method builds its own query, binds the parameters and turns
 * the row into a plain structure through the small conversion helpers. The header and item
 * statements come in several shapes, but their column aliases let one reader serve each kind. Most
 * methods stand alone; the producer numbering is a sequence of lock, next number and write, which
 * belongs in one transaction.
 */
#include "entry_note_printing/SqlEntryNoteSource.h"

#include "entry_note_printing/PrintFormats.h"
#include "platform/db/Query.h"

namespace orbelan::entry_note_printing {

namespace {

// Every query in this source is built on this one name, so changing it moves the reads, the table
// lock and the updates together.
constexpr const char* DatabaseName = "Data_Base";

// The program tag after the first keyword, with its blank; none when empty.
std::string tagged(const char* keyword, const QString& tag)
{
    return std::string(keyword) + (tag.isEmpty() ? std::string(" ") : " " + tag.toStdString() + " ");
}

// A column as the database layer gives it as text: a number in its
// shortest form, a date and time in the library's short format.
QString text(const db::Query& query, const std::string& name)
{
    const db::Field& field = query.fieldByName(name);
    // Null is settled before any typed read, so an empty column of whatever type prints as
    // nothing.
    if (field.isNull())
        return QString();
    if (field.isNumeric())
        return numberText(field.asDecimal());
    // Only columns selected as raw dates come this way, as in the window's header. The other
    // header and the titles convert their dates with TO_CHAR, so theirs arrive as strings and
    // leave unchanged at the last line.
    if (field.type() == db::FieldType::DateTime || field.type() == db::FieldType::Date) {
        const db::DateTime value = field.asDateTime();
        return dateTimeText(QDateTime(QDate(value.year(), static_cast<int>(value.month()), static_cast<int>(value.day())),
                                      QTime(value.hour(), value.minute(), value.second())));
    }
    return QString::fromStdString(field.asString());
}

// Keys, codes and note numbers.
double number(const db::Query& query, const std::string& name)
{
    const db::Field& field = query.fieldByName(name);
    // Null and a stored 0 look the same to the caller. Methods that must tell them apart, such as
    // printedNumber and nextProducerNumber, test isNull before calling this.
    return field.isNull() ? 0 : field.asFloat();
}

// Amounts, quantities and rates, as the server wrote them.
db::Decimal amount(const db::Query& query, const std::string& name)
{
    // Unlike the two helpers above, this one makes no null test of its own. Where a null has a
    // meaning, as with the tax rates in readItems, the caller asks the field itself.
    return query.fieldByName(name).asDecimal();
}

// The header of the layouts that take the client and the default carrier
// from the host's entry-note window. The carrier is an outer join: a note
// without a carrier of its own, printed while the window names none, prints
// "O Mesmo".
void addWindowHeaderLines(db::SqlLines& sql, const HeaderVariant& variant)
{
    // The client is not joined to the note: the bound code alone picks the row, so a wrong code
    // prints another party and an unknown one gives no header at all.
    sql.add(tagged("SELECT", variant.tag) + "NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,");
    // The aliases are a contract with readHeader, which looks for observacoes_corpo, BASE_ICMS and
    // the _CLIENTE names only for this statement. For a client whose UF is 'EX', registration,
    // postal code and state become '', which Oracle treats as null. The volumes are summed in a
    // subquery so that the items do not multiply the note's single row.
    for (const char* line : {
             "       NOTA_ENTRADA.NOTA_ENTRADA,", "       NOTA_ENTRADA.CODIGO_FORNECEDOR,",
             "       NOTA_ENTRADA.CODIGO_EMPRESA,", "       NOTA_ENTRADA.ESPECIE,", "       NOTA_ENTRADA.SERIE,",
             "       NOTA_ENTRADA.DATA_EMISSAO,", "       NOTA_ENTRADA.DATA_ENTRADA,",
             "       NOTA_ENTRADA.TOTAL_PRODUTOS,", "       NOTA_ENTRADA.VALOR_TOTAL,", "       NOTA_ENTRADA.FRETE,",
             "       NOTA_ENTRADA.DESCONTOS,", "       NOTA_ENTRADA.DESPESAS_ACESSORIAS,",
             "       NOTA_ENTRADA.SITUACAO,", "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,",
             "       NOTA_ENTRADA.USO_INTERNO,", "       NOTA_ENTRADA.OBSERVACOES observacoes_corpo,",
             "       NOTA_ENTRADA.ESPECIE_VOLUMES,", "       NOTA_ENTRADA.PESO_BRUTO,",
             "       NOTA_ENTRADA.PESO_LIQUIDO,",
             "       DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) "
             "RAZAO_SOCIAL_TRANSPORTADORA,",
             "       TRANSPORTADORA.UF UF_TRANSPORTADORA,", "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
             "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
             "       TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,",
             "       TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
             "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,",
             "       (select sum(quantidade_und) from zorpa_mat.item_entrada where sequencial_nota_entrada = "
             "nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,",
             "       '2' TIPO_FRETE,", "       CLIENTE.CODIGO_CLIENTE,",
             "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,", "       CLIENTE.NOME_FANTAZIA,",
             "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, ",
             "       CLIENTE.BAIRRO BAIRRO_CLIENTE,", "       CLIENTE.CIDADE CIDADE_CLIENTE,",
             "       CLIENTE.FONE FONE_CLIENTE,", "       CLIENTE.FAX,", "       CLIENTE.TIPO_PESSOA,",
             "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) IE_CLIENTE, ",
             "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
             "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, ", "       CLIENTE.CGC    CGC_CLIENTE,",
             "       ZORPA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,",
             "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,",
             "       ZORPA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,",
             "       ZORPA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,",
             "       ZORPA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI,",
             "       ZORPA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS",
             "  FROM ZORPA_MAT.NOTA_ENTRADA NOTA_ENTRADA,", "       ZORPA_FIN.CLIENTE CLIENTE,",
             "       ZORPA_MAT.NATUREZA_OPERACAO NATUREZA_OPERACAO,",
             "       ZORPA_VEN.TRANSPORTADORA TRANSPORTADORA",
             " WHERE CLIENTE.CODIGO_CLIENTE =  :CODIGO_CLIENTE",
             "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
             "ZORPA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
             "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada ",
             "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = "
             "NVL(NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA, :TRANSPORTADORA)"})
        sql.add(line);
}

// Builds the header for a supplier's or a client's note. Both reach the same ENTIDADE row through
// different tables, and the party's columns are named _FORNECEDOR in both cases, so readHeader
// needs no distinction between them.
void addHeaderLines(db::SqlLines& sql, const HeaderVariant& variant)
{
    const bool client = variant.party == Party::Client;
    sql.add(tagged("SELECT", variant.tag) + "NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,");
    for (const char* line : {
             "NOTA_ENTRADA.NOTA_ENTRADA,", "NOTA_ENTRADA.CODIGO_FORNECEDOR,", "NOTA_ENTRADA.CODIGO_EMPRESA,",
             "NOTA_ENTRADA.ESPECIE,", "NOTA_ENTRADA.SERIE,",
             "TO_CHAR(NOTA_ENTRADA.DATA_EMISSAO,'DD/MM/YYYY') DATA_EMISSAO,",
             "TO_CHAR(NOTA_ENTRADA.DATA_ENTRADA,'DD/MM/YYYY') DATA_ENTRADA,"})
        sql.add(line);
    // The time is the server's clock when the statement runs, not a value stored with the note.
    // readHeader looks for the column before reading it, so leaving it out is allowed.
    if (variant.entryTime)
        sql.add("TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,");
    // A rural property's registration, address and city go before the entity's own, field by
    // field, through NVL. TRANSLATE drops the punctuation it has no counterpart for: 11.222/33-4
    // becomes 11222334. The entity code is padded to eight digits with a blank for the sign, so
    // 123 gives " 00000123 - " before the name. The plate is the carrier's, else the note's, else
    // 'DVS'; the freight type is 1 only for a carrier named 'PROPRIO', and 2 also when there is
    // none.
    for (const char* line : {
             "NOTA_ENTRADA.TOTAL_PRODUTOS,", "NOTA_ENTRADA.VALOR_TOTAL,", "NOTA_ENTRADA.FRETE,",
             "NOTA_ENTRADA.OBSERVACOES,", "NOTA_ENTRADA.DESPESAS_ACESSORIAS,", "NOTA_ENTRADA.USO_INTERNO,",
             "NOTA_ENTRADA.DESCONTOS DESCONTO,", "E.TIPO_ENTIDADE TIPO_PESSOA,", "E.ID_ENTIDADE,",
             "E.REGIME_ESPECIAL,",
             "TO_CHAR(E.CODIGO_ENTIDADE, '00000000') ||' - '|| E.NOME RAZAO_SOCIAL_FORNECEDOR,",
             "TRANSLATE(E.CPF_CNPJ,'0123456789.-/','0123456789') CGC_FORNECEDOR,",
             "NVL(PR.INSCRICAO_PRODUTOR, E.RG_INSCRICAO) IE_FORNECEDOR,",
             "NVL(PR.DESCRICAO, E.ENDERECO ||' '|| E.NUMERO) ENDERECO_FORNECEDOR,",
             "NVL(PR.BAIRRO, E.BAIRRO) BAIRRO_FORNECEDOR,", "NVL(C.DESCRICAO, E.CIDADE) CIDADE_FORNECEDOR,",
             "NVL(PR.CEP, E.CEP) CEP_FORNECEDOR,", "E.FONE FONE_FORNECEDOR,", "NVL(C.UF, E.UF) UF_FORNECEDOR,",
             "EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
             "SUBSTR(CATEGORIA_NOTA_ENTRADA.DESCRICAO,0,40) NOME_CATEGORIA,",
             "CATEGORIA_NOTA_ENTRADA.FRETE EH_FRETE,",
             "DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo', TRANSPORTADORA.RAZAO_SOCIAL) RAZAO_SOCIAL_TRANSPORTADORA,",
             "TRANSPORTADORA.CGC CGC_TRANSPORTADORA,", "TRANSPORTADORA.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,",
             "TRANSPORTADORA.ENDERECO ||' '||TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
             "TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA,", "TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
             "TRANSPORTADORA.UF UF_TRANSPORTADORA,",
             "(select sum(quantidade_und) from zorpa_mat.item_entrada where sequencial_nota_entrada = "
             "nota_entrada.sequencial_nota_entrada ) QUANTIDADE_VOLUMES,",
             "DECODE(TRANSPORTADORA.PLACA_VEICULO,NULL,DECODE(NOTA_ENTRADA.PLACA_VEICULO,NULL,'DVS', "
             "NOTA_ENTRADA.PLACA_VEICULO),TRANSPORTADORA.PLACA_VEICULO) PLACA_CAMINHAO,",
             "NOTA_ENTRADA.ESPECIE_VOLUMES,", "NOTA_ENTRADA.PESO_BRUTO,", "NOTA_ENTRADA.PESO_LIQUIDO,",
             "DECODE(TRANSPORTADORA.RAZAO_SOCIAL,'PROPRIO', 1, 2) TIPO_FRETE,",
             "ZORPA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,",
             "NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,",
             "ZORPA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_CALCULO_ICMS,",
             "ZORPA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_ICMS,",
             "ZORPA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_IPI",
             "FROM ZORPA_MAT.NOTA_ENTRADA NOTA_ENTRADA,", "ZORPA_FIS.EMPRESA EMPRESA,",
             "ZORPA_MAT.CATEGORIA_NOTA_ENTRADA CATEGORIA_NOTA_ENTRADA,"})
        sql.add(line);
    // This table and the joins chosen by the same flag further down must change together, since
    // those conditions use the alias declared here.
    sql.add(client ? "ZORPA_FIN.CLIENTE CL," : "ZORPA_MAT.FORNECEDOR F,");
    for (const char* line : {
             "ZORPA_VEN.ENTIDADE E,", "ZORPA_PEC.PROPRIEDADE_RURAL PR,", "ZORPA_FIN.CEP CEP,",
             "ZORPA_FIN.CIDADE C,", "ZORPA_VEN.TRANSPORTADORA TRANSPORTADORA,",
             "ZORPA_MAT.NATUREZA_OPERACAO NATUREZA_OPERACAO",
             "WHERE EMPRESA.CODIGO_EMPRESA = NOTA_ENTRADA.CODIGO_EMPRESA",
             "AND CATEGORIA_NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_CATEGORIA_ENTRADA"})
        sql.add(line);
    // These are inner joins: a note without a matching client or supplier, or whose party has no
    // entity, yields no row, and header then returns nothing.
    if (client) {
        sql.add("AND NOTA_ENTRADA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE");
        sql.add("AND CL.ID_ENTIDADE = E.ID_ENTIDADE");
    } else {
        sql.add("AND NOTA_ENTRADA.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR");
        sql.add("AND F.ID_ENTIDADE = E.ID_ENTIDADE");
    }
    // Property, postal code and city form a chain, and every link is an outer join. If one were
    // made inner, every note without a rural property would lose its header. The carrier and the
    // nature of operation are optional in the same way.
    for (const char* line : {
             "AND NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = PR.ID_PROPRIEDADE_RURAL(+)", "AND PR.CEP = CEP.CEP(+)",
             "AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+)",
             "AND NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA = TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+)",
             "AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = "
             "ZORPA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
             "AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"})
        sql.add(line);
}

// Tells the statements built by addProducerItemsLines from those items builds itself. A new
// producer kind has to be listed here, or it would get the ordinary statement.
bool producerItems(ItemsQuery query)
{
    return query == ItemsQuery::Producer || query == ItemsQuery::ProducerState || query == ItemsQuery::ProducerStateIpi;
}

// The producer notes' items, each described by the material's name.
void addProducerItemsLines(db::SqlLines& sql, const ItemsVariant& variant)
{
    // The kinds build on each other: Producer sets neither flag, ProducerState only this one, and
    // ProducerStateIpi both.
    const bool state = variant.query != ItemsQuery::Producer;
    const bool ipi = variant.query == ItemsQuery::ProducerStateIpi;
    sql.add(tagged("SELECT", variant.tag) + "I.QUANTIDADE_UND,");
    for (const char* line : {"       I.UNIDADE_ENTRADA,", "       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,",
                             "       I.VALOR_TOTAL,", "       M.CODIGO_MATERIAL,", "       M.NOME,",
                             "       C.CODIGO_NCM,", "       I.CODIGO_SITUACAO_TRIBUTARIA,", "       0 DESCONTO,"})
        sql.add(line);
    // The branches differ in the comma after the ICMS rate as well, because the last column before
    // FROM must not have one. Selecting ALIQUOTA_IPI is also what makes readItems look for the IPI
    // value, so the two columns go together.
    if (ipi) {
        sql.add("       I.ICMS ALIQUOTA_ICMS,");
        sql.add("       I.IPI ALIQUOTA_IPI,");
        sql.add("       I.VALOR_IPI");
    } else {
        sql.add("       I.ICMS ALIQUOTA_ICMS ");
    }
    sql.add("  FROM ZORPA_MAT.ITEM_ENTRADA I,");
    sql.add("       ZORPA_MAT.MATERIAL M,");
    if (state)
        sql.add("       ZORPA_MAT.ESTADO ES, ");
    sql.add("       ZORPA_FIS.CLASSIFICACAO_FISCAL C ");
    sql.add(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL ");
    sql.add("   AND I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada ");
    // This line brings in the :UF parameter, which items binds for exactly the kinds that set this
    // flag. The outer join keeps the items when no state matches.
    if (state)
        sql.add("   AND ES.UF (+) = :UF ");
    sql.add("   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL ");
    sql.add(" ORDER BY M.NOME ");
}

// One reader for every item statement of this source. It opens the query itself, so callers hand
// it over with all parameters bound and not yet open. Columns are found by name, which leaves
// their order in the statements free; a note without items gives an empty vector.
std::vector<NoteItem> readItems(db::Query& query)
{
    std::vector<NoteItem> items;
    for (query.open(); !query.eof(); query.next()) {
        NoteItem item;
        item.QUANTIDADE_UND = amount(query, "QUANTIDADE_UND");
        item.UNIDADE_ENTRADA = text(query, "UNIDADE_ENTRADA");
        item.VALOR_UNITARIO = amount(query, "VALOR_UNITARIO");
        item.VALOR_TOTAL = amount(query, "VALOR_TOTAL");
        item.CODIGO_MATERIAL = text(query, "CODIGO_MATERIAL");
        // The producer statements select only NOME, while the others offer DESCRICAO, which may
        // hold the item's own details.
        item.DESCRICAO = text(query, query.findField("DESCRICAO") ? "DESCRICAO" : "NOME");
        item.CODIGO_NCM = text(query, "CODIGO_NCM");
        // Only the two classification statements and groupItems select this column; for the rest
        // the member keeps its initial value.
        if (query.findField("CODIGO_CLASSIFICACAO"))
            item.CODIGO_CLASSIFICACAO = text(query, "CODIGO_CLASSIFICACAO");
        item.CODIGO_SITUACAO_TRIBUTARIA = text(query, "CODIGO_SITUACAO_TRIBUTARIA");
        item.ALIQUOTA_ICMS = amount(query, "ALIQUOTA_ICMS");
        // Records whether the rate was null in the database, so a form can tell a missing rate
        // from a rate of zero.
        item.ALIQUOTA_ICMS_empty = query.fieldByName("ALIQUOTA_ICMS").isNull();
        // Present only in the ProducerStateIpi statement. A null rate leaves the member at its
        // initial value, whereas the IPI value is read whenever the column pair exists.
        if (query.findField("ALIQUOTA_IPI")) {
            if (!query.fieldByName("ALIQUOTA_IPI").isNull())
                item.ALIQUOTA_IPI = amount(query, "ALIQUOTA_IPI");
            item.VALOR_IPI = amount(query, "VALOR_IPI");
        }
        items.push_back(item);
    }
    return items;
}

// Fills one structure from either header statement, so the forms need not know which one ran. The
// query must already be open on its row; the party decides which aliases are read and must be the
// one the statement was built with.
NoteHeader readHeader(const db::Query& q, Party party)
{
    // The window's header names the party's columns after the client.
    const bool window = party == Party::Window;
    // "CGC" becomes CGC_CLIENTE for the window and CGC_FORNECEDOR otherwise. Party::Client also
    // takes the second form, because addHeaderLines uses the supplier names for both of its
    // parties.
    const auto partyColumn = [window](const char* field) {
        return std::string(field) + (window ? "_CLIENTE" : "_FORNECEDOR");
    };
    NoteHeader h;
    h.NOTA_ENTRADA = number(q, "NOTA_ENTRADA");
    // Only the window's statement selects the client code.
    if (window)
        h.CODIGO_CLIENTE = text(q, "CODIGO_CLIENTE");
    h.CODIGO_EMPRESA = number(q, "CODIGO_EMPRESA");
    h.DATA_EMISSAO = text(q, "DATA_EMISSAO");
    h.DATA_ENTRADA = text(q, "DATA_ENTRADA");
    if (q.findField("HORA_ENTRADA"))
        h.HORA_ENTRADA = text(q, "HORA_ENTRADA");
    h.TOTAL_PRODUTOS = amount(q, "TOTAL_PRODUTOS");
    h.VALOR_TOTAL = amount(q, "VALOR_TOTAL");
    h.FRETE = amount(q, "FRETE");
    // Both names lead to the same note column; the window's statement merely gives it an alias.
    h.OBSERVACOES = text(q, window ? "observacoes_corpo" : "OBSERVACOES");
    h.USO_INTERNO = text(q, "USO_INTERNO");
    h.RAZAO_SOCIAL_FORNECEDOR = text(q, partyColumn("RAZAO_SOCIAL"));
    h.CGC_FORNECEDOR = text(q, partyColumn("CGC"));
    h.IE_FORNECEDOR = text(q, partyColumn("IE"));
    h.ENDERECO_FORNECEDOR = text(q, partyColumn("ENDERECO"));
    h.BAIRRO_FORNECEDOR = text(q, partyColumn("BAIRRO"));
    h.CIDADE_FORNECEDOR = text(q, partyColumn("CIDADE"));
    h.CEP_FORNECEDOR = text(q, partyColumn("CEP"));
    h.FONE_FORNECEDOR = text(q, partyColumn("FONE"));
    h.UF_FORNECEDOR = text(q, partyColumn("UF"));
    h.RAZAO_SOCIAL_TRANSPORTADORA = text(q, "RAZAO_SOCIAL_TRANSPORTADORA");
    h.CGC_TRANSPORTADORA = text(q, "CGC_TRANSPORTADORA");
    h.IE_TRANSPORTADORA = text(q, "IE_TRANSPORTADORA");
    h.ENDERECO_TRANSPORTADORA = text(q, "ENDERECO_TRANSPORTADORA");
    h.CIDADE_TRANSPORTADORA = text(q, "CIDADE_TRANSPORTADORA");
    h.UF_TRANSPORTADORA = text(q, "UF_TRANSPORTADORA");
    h.QUANTIDADE_VOLUMES = text(q, "QUANTIDADE_VOLUMES");
    // The window's statement has no plate column, so asking for it there would be a read of a
    // field that does not exist. The member keeps its initial value.
    if (!window)
        h.PLACA_CAMINHAO = text(q, "PLACA_CAMINHAO");
    h.ESPECIE_VOLUMES = text(q, "ESPECIE_VOLUMES");
    h.PESO_BRUTO = amount(q, "PESO_BRUTO");
    h.PESO_LIQUIDO = amount(q, "PESO_LIQUIDO");
    h.TIPO_FRETE = text(q, "TIPO_FRETE");
    h.CODIGO_NATUREZA_OPERACAO = text(q, "CODIGO_NATUREZA_OPERACAO");
    h.DESCRICAO_NATUREZA_OPERACAO = text(q, "DESCRICAO_NATUREZA_OPERACAO");
    // The taxable base is the result of the same database function under two aliases.
    h.BASE_CALCULO_ICMS = amount(q, window ? "BASE_ICMS" : "BASE_CALCULO_ICMS");
    h.VALOR_ICMS = amount(q, "VALOR_ICMS");
    h.VALOR_IPI = amount(q, "VALOR_IPI");
    return h;
}

} // namespace

// Folds three cases into 0: no such note, a note with a null company, and a stored 0. Use
// noteCompany where a missing note has to be recognised.
double SqlEntryNoteSource::company(double key)
{
    return noteCompany(key, QString()).value_or(0);
}

std::optional<double> SqlEntryNoteSource::noteCompany(double key, const QString& tag)
{
    db::Query query(DatabaseName);
    query.sql().assign({tagged(" SELECT", tag) + "codigo_empresa", "   FROM zorpa_mat.nota_entrada",
                        "  WHERE sequencial_nota_entrada = :nota_entrada"});
    query.paramByName("nota_entrada").setFloat(key);
    query.open();
    // Only a missing note gives no value; a note whose company is null still gives 0 through
    // number.
    if (query.isEmpty())
        return std::nullopt;
    return number(query, "CODIGO_EMPRESA");
}

// Runs one of the two header statements and returns its first row, or no value when the note or a
// row it requires is absent. The variant governs both the text and the binding, so the same one
// goes to each step.
std::optional<NoteHeader> SqlEntryNoteSource::header(double key, const HeaderVariant& variant)
{
    db::Query query(DatabaseName);
    // These two parameters exist only in the window's statement, hence their binding inside the
    // branch that builds it.
    if (variant.party == Party::Window) {
        addWindowHeaderLines(query.sql(), variant);
        query.paramByName("CODIGO_CLIENTE").setFloat(variant.client);
        query.paramByName("TRANSPORTADORA").setFloat(variant.carrier);
    } else {
        addHeaderLines(query.sql(), variant);
    }
    // One binding serves both statements, although the window's writes the name in lower case; it
    // relies on parameter names matching without regard to case.
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return readHeader(query, variant.party);
}

std::vector<PayableTitle> SqlEntryNoteSource::titles(double key, const QString& tag)
{
    db::Query query(DatabaseName);
    // The sort names the table's column, so it follows the real date and not the formatted text:
    // 15/12/2024 comes before 02/01/2025, which as text would be the other way round. The title
    // number settles equal dates. Only titles of species 'TIT' are taken.
    query.sql().assign({tagged("SELECT", tag) + "TITULO_PAGAR.NUMERO_TITULO,",
                        "TO_CHAR(TITULO_PAGAR.DATA_VENCIMENTO, 'DD/MM/YYYY') DATA_VENCIMENTO,",
                        "TITULO_PAGAR.VALOR",
                        "FROM ZORPA_FIN.TITULO_PAGAR, ZORPA_MAT.NOTA_ENTRADA, ZORPA_FIN.ESPECIE_TITULO",
                        "WHERE TITULO_PAGAR.SEQUENCIAL_NOTA_ENTRADA = NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA",
                        "AND TITULO_PAGAR.SEQUENCIAL_ESPECIE_TITULO = ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO",
                        "AND ESPECIE_TITULO.CODIGO_ESPECIE = 'TIT'",
                        "AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        // A defined order: the forms keep only the first titles.
                        "ORDER BY TITULO_PAGAR.DATA_VENCIMENTO, TITULO_PAGAR.NUMERO_TITULO"});
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    std::vector<PayableTitle> titles;
    for (query.open(); !query.eof(); query.next())
        titles.push_back({text(query, "numero_titulo"), text(query, "data_vencimento"), amount(query, "valor")});
    return titles;
}

// Chooses the item statement for the variant and leaves the reading to readItems. Producer kinds
// return early with their own statement; the remaining kinds share one text that varies in unit
// value, classification column and the route to the classification.
std::vector<NoteItem> SqlEntryNoteSource::items(double key, const ItemsVariant& variant)
{
    if (producerItems(variant.query)) {
        db::Query query(DatabaseName);
        addProducerItemsLines(query.sql(), variant);
        query.paramByName("sequencial_nota_entrada").setFloat(key);
        // The parameter is in the text only for the kinds with the state join, so the condition
        // repeats the one in addProducerItemsLines.
        if (variant.query != ItemsQuery::Producer)
            query.paramByName("UF").setText(variant.uf.toStdString());
        return readItems(query);
    }
    // For this kind the fiscal classification is taken from the product tied to the material, for
    // all others from the material itself.
    const bool product = variant.query == ItemsQuery::ProductClassification;
    db::Query query(DatabaseName);
    db::SqlLines& sql = query.sql();
    sql.add(tagged("SELECT", variant.tag) + "I.QUANTIDADE_UND,");
    sql.add("       I.UNIDADE_ENTRADA,");
    // ItemUnitValue reads another column of the item, but either choice comes out under the name
    // VALOR_UNITARIO, which readItems expects.
    sql.add(variant.query == ItemsQuery::ItemUnitValue ? "       I.VALOR_UNITARIO,"
                                                        : "       I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,");
    // An item's own details replace the material's name in print, yet the rows are still sorted by
    // the material's name, so the printed descriptions may not look alphabetical.
    for (const char* line : {"       I.VALOR_TOTAL,", "       M.CODIGO_MATERIAL,",
                             "       DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,", "       C.CODIGO_NCM,"})
        sql.add(line);
    if (product)
        sql.add("       C.CODIGO_CLASSIFICACAO,");
    sql.add("       I.CODIGO_SITUACAO_TRIBUTARIA,");
    // Its condition and the one for the product kind exclude each other, so the column is selected
    // at most once. Its different place in the list does not matter to a reader that works by
    // name.
    if (variant.query == ItemsQuery::Classification)
        sql.add("       C.CODIGO_CLASSIFICACAO,");
    for (const char* line : {"       0 DESCONTO,", "       I.ICMS ALIQUOTA_ICMS", "  FROM ZORPA_MAT.ITEM_ENTRADA I,",
                             "       ZORPA_MAT.MATERIAL M,"})
        sql.add(line);
    // Each branch supplies the rest of FROM together with its WHERE, since the joins depend on the
    // tables. Both product and classification are outer joins, so an item lacking either still
    // prints. The product join expects at most one product per material; each further one would
    // repeat the item.
    if (product) {
        for (const char* line : {"       ZORPA_VEN.PRODUTO P, ", "       ZORPA_FIS.CLASSIFICACAO_FISCAL C ",
                                 " WHERE M.CODIGO_MATERIAL             = I.CODIGO_MATERIAL",
                                 "   AND I.SEQUENCIAL_NOTA_ENTRADA     = :SEQUENCIAL_NOTA_ENTRADA",
                                 "   AND P.CODIGO_MATERIAL(+)          = M.CODIGO_MATERIAL",
                                 "   AND C.ID_CLASSIFICACAO_FISCAL(+)  = P.ID_CLASSIFICACAO_FISCAL "})
            sql.add(line);
    } else {
        for (const char* line : {"       ZORPA_FIS.CLASSIFICACAO_FISCAL C", " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
                                 "   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                                 "   AND C.ID_CLASSIFICACAO_FISCAL (+) = M.ID_CLASSIFICACAO_FISCAL"})
            sql.add(line);
    }
    sql.add(" ORDER BY M.NOME");
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    return readItems(query);
}

// Splits a note's items by material type: 'S' for services, 'P' and 'M' for the other group. An
// item whose material has any other type appears in neither.
std::vector<NoteItem> SqlEntryNoteSource::groupItems(double key, MaterialGroup group, const QString& tag)
{
    const bool services = group == MaterialGroup::Services;
    db::Query query(DatabaseName);
    // Services are described by the material's name alone, while the other group prefers the
    // item's details. The description and the type condition hang on the same flag.
    query.sql().assign({tagged("SELECT", tag) + "I.QUANTIDADE_UND,", "I.UNIDADE_ENTRADA,",
                        "I.VALOR_UNITARIO_ITEM VALOR_UNITARIO,", "I.VALOR_TOTAL,", "M.CODIGO_MATERIAL,",
                        services ? "M.NOME DESCRICAO," : "DECODE(I.DETALHES,NULL,M.NOME,I.DETALHES) DESCRICAO,",
                        "C.CODIGO_NCM,", "I.CODIGO_SITUACAO_TRIBUTARIA,", "0 DESCONTO,", "I.ICMS ALIQUOTA_ICMS,",
                        "M.TIPO_MATERIAL,", "C.CODIGO_CLASSIFICACAO", "FROM ZORPA_MAT.ITEM_ENTRADA I,",
                        "ZORPA_MAT.MATERIAL M,", "ZORPA_VEN.PRODUTO P,", "ZORPA_FIS.CLASSIFICACAO_FISCAL C",
                        "WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
                        "AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        "AND P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL",
                        "AND C.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL",
                        services ? "AND M.TIPO_MATERIAL = 'S'" : "AND M.TIPO_MATERIAL IN ('P', 'M')",
                        " ORDER BY M.NOME"});
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    return readItems(query);
}

// Adds up the items that groupItems returns as services, using the same type 'S'.
db::Decimal SqlEntryNoteSource::servicesTotal(double key, const QString& tag)
{
    db::Query query(DatabaseName);
    query.sql().assign({tagged("SELECT", tag) + "SUM(I.VALOR_TOTAL) TOTAL_SERVICO",
                        "FROM ZORPA_MAT.ITEM_ENTRADA I, ZORPA_MAT.MATERIAL M",
                        "WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL", "AND M.TIPO_MATERIAL = 'S'",
                        "AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"});
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    // A SUM without grouping gives one row even when nothing matches, so no test for an empty
    // result is needed; for a note without services that row holds null.
    query.open();
    return amount(query, "TOTAL_SERVICO");
}

db::Decimal SqlEntryNoteSource::creditedIss(double key, const QString& tag)
{
    db::Query query(DatabaseName);
    // NVL covers single rows with a null credit. It does not cover a note without rows of this tax
    // type, for which the sum itself is null.
    query.sql().assign({tagged("SELECT", tag) + "SUM(NVL(T.IMPOSTO_CREDITADO,0)) VALOR_ISS",
                        "FROM ZORPA_MAT.TRIBUTACAO_ENTRADA T", "WHERE T.CODIGO_TIPO_IMPOSTO = 11",
                        "AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"});
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    query.open();
    return amount(query, "VALOR_ISS");
}

// Computes the number after the highest one in use for the company; nothing is stored or reserved
// here. Two candidates are worked out in the statement, and the company's parameters choose
// between them.
double SqlEntryNoteSource::nextNoteNumber(double company)
{
    db::Query query(DatabaseName);
    // With controla_numeracao_nota at 1 the highest number is sought within the species and series
    // set in the parameters, otherwise among all notes of species 'NF'. If the chosen highest is
    // 41 the result is 42; with no notes at all NVL makes it 1. Notes of origin 'D' do not count,
    // nor do those with a null origin, since comparing null with <> is never true.
    query.sql().assign({
        " SELECT /*PRG #7591*/ DECODE(p.controla_numeracao_nota, 1, b_nota_entrada, a_nota_entrada ) nota_entrada",
        "   FROM zorpa_ven.parametros p,",
        "        (SELECT (nvl(MAX(a.nota_entrada),0) + 1 ) a_nota_entrada",
        "           FROM (SELECT ns.nota_entrada",
        "                   FROM zorpa_mat.nota_entrada ns",
        "                  WHERE ns.codigo_empresa    = :empresa ",
        "                    AND ns.especie        = 'NF' ",
        "                    AND ns.origem         <> 'D' ) a ) na,",
        "        (SELECT (nvl(MAX(b.nota_entrada),0) + 1 ) b_nota_entrada",
        "           FROM (SELECT ns1.nota_entrada",
        "                   FROM zorpa_mat.nota_entrada ns1,",
        "                        zorpa_ven.parametros r",
        "                  WHERE r.codigo_empresa   = ns1.codigo_empresa ",
        "                    AND ns1.codigo_empresa   = :empresa ",
        "                    AND ns1.especie        = r.especie ",
        "                    AND ns1.serie          = r.serie ",
        "                    AND ns1.origem         <> 'D' ) b ) nb",
        "  WHERE p.codigo_empresa = :empresa ",
    });
    // The statement names this parameter three times, and the single binding is meant for all of
    // them.
    query.paramByName("empresa").setFloat(company);
    query.open();
    // Each MAX subquery yields one row, so an empty result means the company has no parameters
    // row. It is reported as 0, which cannot be confused with the computed numbers as long as
    // stored ones are not negative.
    return query.isEmpty() ? 0 : number(query, "nota_entrada");
}

double SqlEntryNoteSource::noteTypeSetting(double company)
{
    db::Query query(DatabaseName);
    query.sql().assign({"SELECT * FROM ZORPA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    query.paramByName("CODIGO_EMPRESA").setFloat(company);
    query.open();
    // A company without parameters and one with a null setting both read as 0.
    return query.isEmpty() ? 0 : number(query, "IMPRIME_TIPO_NOTA");
}

// Sets the printed mark that printedNumber later tests for. Marking a note twice leaves the same
// value.
void SqlEntryNoteSource::markPrinted(double key, const QString& tag)
{
    db::Query query(DatabaseName);
    // The block commits by itself, and a commit ends the whole transaction of its session: earlier
    // pending changes become permanent and table locks are released. It must therefore not run
    // between lockNoteSequence and the end of the producer numbering.
    query.sql().assign({"BEGIN", tagged(" UPDATE", tag) + "ZORPA_MAT.NOTA_ENTRADA ", "    SET USO_INTERNO = 'I' ",
                        "  WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA; ", " COMMIT; ", "END; "});
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    query.execute();
}

std::optional<RuralProperty> SqlEntryNoteSource::ruralProperty(double id, const QString& tag)
{
    db::Query query(DatabaseName);
    // For district, city and state a null comes back as the word "null", not as empty text, so
    // callers have to compare with that word. The producer registration is used only when there is
    // no state registration.
    query.sql().assign({tagged("select", tag) + "endereco, ", " nvl(bairro,'null') bairro, ",
                        " DECODE(INSCRICAO_ESTADUAL, NULL, INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL) INSCRICAO_PRODUTOR, ",
                        " CNPJ, ", " nvl(cidade, 'null') cidade, ", " cep, ", " nvl(uf, 'null') uf, ",
                        " id_propriedade_rural ", " from zorpa_coop.propriedade_rural",
                        " where id_propriedade_rural  = :propriedade"});
    query.paramByName("propriedade").setFloat(id);
    query.open();
    // An unknown property gives no value, as distinct from a property with blank fields.
    if (query.isEmpty())
        return std::nullopt;
    RuralProperty property;
    property.id_propriedade_rural = number(query, "id_propriedade_rural");
    property.endereco = text(query, "endereco");
    property.bairro = text(query, "bairro");
    property.inscricao_produtor = text(query, "INSCRICAO_PRODUTOR");
    property.CNPJ = text(query, "CNPJ");
    property.cidade = text(query, "cidade");
    property.cep = text(query, "cep");
    property.uf = text(query, "uf");
    return property;
}

// First step of the producer numbering: call it before nextProducerNumber so that no other session
// can change the sequence until writeProducerNumber has stored the new value. Oracle holds the
// lock until the transaction commits or rolls back, so the steps need one transaction around them.
// Other sessions can still read the table.
void SqlEntryNoteSource::lockNoteSequence()
{
    db::Query query(DatabaseName);
    query.sql().assign({"Begin ", "lock table zorpa_mat.nota_saida_sequencia in exclusive mode; ", "End; "});
    query.execute();
}

// Returns the note's number only once the note carries a mark, which lets a caller reuse the
// number instead of drawing a new one.
std::optional<double> SqlEntryNoteSource::printedNumber(double key, const QString& tag)
{
    db::Query query(DatabaseName);
    query.sql().assign({tagged("SELECT", tag) + "USO_INTERNO, NOTA_ENTRADA ", "  FROM ZORPA_MAT.NOTA_ENTRADA ",
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "});
    query.paramByName("SEQUENCIAL_NOTA_ENTRADA").setFloat(key);
    query.open();
    // Any value in USO_INTERNO counts as printed, not just the 'I' written here. A marked note
    // with a null number would give 0.
    if (query.isEmpty() || query.fieldByName("USO_INTERNO").isNull())
        return std::nullopt;
    return number(query, "NOTA_ENTRADA");
}

// Reads the company's next number without storing it; the number is taken only when
// writeProducerNumber runs. A highest value of 57 gives 58.
std::optional<double> SqlEntryNoteSource::nextProducerNumber(double company, const QString& tag)
{
    db::Query query(DatabaseName);
    query.sql().assign({tagged("Select", tag) + "Max(sequencia_nota) + 1 proxima_nota ",
                        "  from zorpa_mat.nota_saida_sequencia ", " where codigo_empresa = :empresa "});
    query.paramByName("empresa").setFloat(company);
    query.open();
    // MAX returns a row even for a company without a sequence, and null plus 1 stays null. The
    // null test is thus what catches that case; without it the caller would receive number 0.
    if (query.isEmpty() || query.fieldByName("proxima_nota").isNull())
        return std::nullopt;
    return number(query, "proxima_nota");
}

// Stores a producer number in three places in one block: the company's sequence, the note, which
// is also marked as printed, and the stock entries of its items. Unlike markPrinted it does not
// commit, so the caller ends the transaction and with it the lock.
void SqlEntryNoteSource::writeProducerNumber(const ProducerNumber& number, const QString& tag)
{
    db::Query query(DatabaseName);
    db::SqlLines& sql = query.sql();
    for (const std::string& line :
         {std::string(" BEGIN  "), tagged(" UPDATE", tag) + "ZORPA_MAT.NOTA_SAIDA_SEQUENCIA ",
          std::string("    SET SEQUENCIA_NOTA = :nota     "), std::string("  WHERE CODIGO_EMPRESA = :empresa; "),
          std::string(" UPDATE ZORPA_MAT.NOTA_ENTRADA "), std::string("    SET USO_INTERNO  = 'I',  "),
          std::string("        NOTA_ENTRADA = :nota   ")})
        sql.add(line);
    // The clause is added only when there is a property, so without one the note keeps the
    // property it already has. The leading comma continues the SET list begun above.
    if (number.property)
        sql.add("     , ID_PROPRIEDADE_RURAL = :id_propriedade_rural");
    // The stock entries are found through the item rows of the note, and their document takes the
    // new number. The note's key appears in two of the updates under one parameter name.
    for (const char* line :
         {"  WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada; ", " UPDATE ZORPA_MAT.CONTA_CORRENTE_ESTOQUE ",
          "    SET DOCUMENTO = :documento ",
          "  WHERE SEQUENCIAL_MATERIAL IN ( SELECT SEQUENCIAL_MATERIAL FROM ZORPA_MAT.ITEM_ENTRADA WHERE "
          "SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada); ",
          " END;          "})
        sql.add(line);
    // The same number is bound under two names: nota for the sequence and the note, documento for
    // the stock entries.
    query.paramByName("nota").setFloat(number.number);
    query.paramByName("empresa").setFloat(number.company);
    query.paramByName("sequencial_nota_entrada").setFloat(number.key);
    query.paramByName("documento").setFloat(number.number);
    // Must follow the condition that added the clause, since otherwise the parameter is not in the
    // statement or stays unbound.
    if (number.property)
        query.paramByName("id_propriedade_rural").setFloat(*number.property);
    // The three updates go to the server as one block, so an error in any of them undoes the
    // others and leaves no half-written number.
    query.execute();
}

} // namespace orbelan::entry_note_printing
