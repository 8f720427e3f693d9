/*
 * Holds the data side of the family editor: the joined query with its write statements, the
 * defaults of a new row, the checks before saving, the lookups behind each reference field and the
 * change notice. Field exits turn a typed code into the stored key or description on the current
 * row of Q_Familia. Inserting a family or changing its name marks the shared aviso_ with "S", and
 * enviaAvisoFamilia sends the notice and resets the mark, so validation has to run before the
 * sending.
 */
#include "products/families/DadosFamilia.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "webhooks/Familia.h"

#include <cmath>

namespace orbelan::products {

namespace {

// Drives both the INSERT and the UPDATE, with parameters named after the columns. CODIGO_FAMILIA
// is left out because it is the key, and joined columns such as CODIGO_LINHA because they belong
// to other tables; their keys, such as SEQUENCIAL_LINHA, are here instead.
const std::vector<std::string> colunasGravadas{
    "NOME", "CODIGO_ALMOXARIFADO", "CLASSIFICACAO_XYZ", "CODIGO_IDENTIFICACAO", "APLICACAO_DIRETA", "LEAD_TIME",
    "CODIGO_UNIDADE_MEDIDA", "FORMA_COMPRA", "CODIGO_MARCA", "TIPO_PRODUTO", "UTILIZA_PRODUTO", "SEQUENCIAL_LINHA",
    "MARGEM_VENDA", "METODO_CONVERSAO_UNIDADE", "OBRIGATORIO_CONTROLE_COTA", "IMPRIME_INVENTARIO",
    "LOTE_VALIDADE_COMPRA", "SEQUENCIAL_GRUPO_ICMS", "ESPECIE_VOLUME", "ID_TIPO_ITEM_EFD"};

// Joins the items with commas, each behind the prefix: NOME and LEAD_TIME with ":" give ":NOME,
// :LEAD_TIME". The separator depends on the text so far being empty, so the first item gets none.
std::string juntas(const std::vector<std::string>& itens, const std::string& prefixo)
{
    std::string texto;
    for (const auto& item : itens)
        texto += (texto.empty() ? "" : ", ") + prefixo + item;
    return texto;
}

// The code is inserted but is not among the assignments of the UPDATE, so saving an edited family
// leaves its key alone.
void preencheUpdFamilia(db::UpdateSql& update)
{
    update.insertSql().assign({"INSERT INTO ZORPA_MAT.FAMILIA (CODIGO_FAMILIA, " + juntas(colunasGravadas, "") + ")",
                               "VALUES (:CODIGO_FAMILIA, " + juntas(colunasGravadas, ":") + ")"});
    std::vector<std::string> atribuicoes;
    for (const auto& c : colunasGravadas)
        atribuicoes.push_back(c + " = :" + c);
    update.modifySql().assign(
        {"UPDATE ZORPA_MAT.FAMILIA SET " + juntas(atribuicoes, ""), "WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA"});
    update.deleteSql().assign({"DELETE FROM ZORPA_MAT.FAMILIA WHERE CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA"});
}

// Null and empty text both count as missing; the text "0" counts as filled.
bool vazio(const db::Field& campo)
{
    return campo.isNull() || campo.asString().empty();
}

// The field list must name the key column first and the description second, because the row is
// read by position. No matching row gives nullopt.
std::optional<FamiliaSql::Referencia> referencia(const QString& tabela, const QString& campos, const QString& chave,
                                                 const std::string& codigo)
{
    const auto linha = frame::RetornaValoresCampos(tabela, campos, chave, db::Value(codigo));
    if (!linha)
        return std::nullopt;
    return FamiliaSql::Referencia{(*linha)[0].value(), (*linha)[1].value()};
}

} // namespace

// The order here is the order in which missing fields are reported. For EFD type, line and ICMS
// group the joined code is tested instead of the stored key, so a key without a matching row also
// counts as missing.
const std::vector<CampoObrigatorioFamilia>& camposObrigatoriosFamilia()
{
    static const std::vector<CampoObrigatorioFamilia> campos{
        {"CODIGO_IDENTIFICACAO", "Atenção! É Obrigatório informar a Identificação. Por favor verifique!", "DBEdit4"},
        {"CODIGO_MARCA", "Atenção! É Obrigatório informar a Marca. Por favor verifique!", "DBEdit1"},
        {"CODIGO_UNIDADE_MEDIDA", "Atenção! É Obrigatório informar a Unidade Medida. Por favor verifique!", "DBEdit6"},
        {"CODIGO_ALMOXARIFADO", "Atenção! É Obrigatório informar o Almoxarifado. Por favor verifique!", "DBEdit5"},
        {"CODIGO_TIPO_EFD", "Atenção! É Obrigatório informar o Tipo EFD. Por favor verifique!", "edtTipoEFD"},
        {"CODIGO_LINHA", "Atenção! É Obrigatório informar a Linha Por favor verifique!", "edtLinha"},
        {"CODIGO_GRUPO_ICMS", "Atenção! É Obrigatório informar o Grupo ICMS. Por favor verifique!", "edtGrupoICMS"},
        {"ESPECIE_VOLUME", "Atenção! É Obrigatório informar a Espécie Volume. Por favor verifique!", "edtEspecieVolume"},
    };
    return campos;
}

// The outer joins keep a family in the result when a reference is absent, with null in the joined
// columns. The statement is kept in sqlFamilia_ because abreParaCompletar wraps it again.
DadosFamilia::DadosFamilia(db::Database& database, AvisoFamilia& aviso)
    : Q_Familia(database), database_(database), aviso_(aviso),
      sqlFamilia_{"SELECT F.*, A.NOME NOME_ALMOXARIFADO, I.DESCRICAO DESCRICAO_IDENTIFICACAO,",
                  "       U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA, M.DESCRICAO DESCRICAO_MARCA,",
                  "       L.CODIGO_LINHA, L.DESCRICAO DESCRICAO_LINHA, G.CODIGO_GRUPO_ICMS, G.DESCRICAO DESCRICAO_GRUPO_ICMS,",
                  "       T.CODIGO_TIPO_EFD, T.DESCRICAO DESCRICAO_TIPO_ITEM_EFD",
                  "  FROM ZORPA_MAT.FAMILIA F, ZORPA_MAT.ALMOXARIFADO A, ZORPA_MAT.IDENTIFICACAO I, "
                  "ZORPA_MAT.UNIDADE_MEDIDA U,",
                  "       ZORPA_MAT.MARCA M, ZORPA_VEN.LINHA L, ZORPA_VEN.GRUPO_ICMS G, ZORPA_FIS.TIPO_ITEM_EFD T",
                  " WHERE A.CODIGO_ALMOXARIFADO(+) = F.CODIGO_ALMOXARIFADO",
                  "   AND I.CODIGO_IDENTIFICACAO(+) = F.CODIGO_IDENTIFICACAO",
                  "   AND U.CODIGO_UNIDADE_MEDIDA(+) = F.CODIGO_UNIDADE_MEDIDA",
                  "   AND M.CODIGO_MARCA(+) = F.CODIGO_MARCA",
                  "   AND L.SEQUENCIAL_LINHA(+) = F.SEQUENCIAL_LINHA",
                  "   AND G.SEQUENCIAL_GRUPO_ICMS(+) = F.SEQUENCIAL_GRUPO_ICMS",
                  "   AND T.ID_TIPO_ITEM_EFD(+) = F.ID_TIPO_ITEM_EFD",
                  " ORDER BY L.CODIGO_LINHA"}
{
    Q_Familia.setObjectName("Q_Familia");
    Q_Familia.sql().assign(sqlFamilia_);
    // The select joins eight tables, so the writes go through the explicit statements of
    // Upd_Familia, which touch FAMILIA alone.
    Q_Familia.setCachedUpdates(true);
    Q_Familia.setUpdateObject(&Upd_Familia);
    preencheUpdFamilia(Upd_Familia);
    // The handler captures this, so the object must stay at its address for as long as the query
    // can insert.
    Q_Familia.events().afterInsert = [this](db::Query& q) { novaFamilia(q); };
}

// Runs after each insert into Q_Familia. The code is drawn at this point and not at saving, so the
// row has its key while it is still being edited.
void DadosFamilia::novaFamilia(db::Query& familia)
{
    familia.fieldByName("CODIGO_FAMILIA").setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_mat.sq_familia")));
    familia.fieldByName("CLASSIFICACAO_XYZ").setString("X");
    familia.fieldByName("APLICACAO_DIRETA").setInteger(0);
    familia.fieldByName("FORMA_COMPRA").setString("PC");
    familia.fieldByName("LEAD_TIME").setInteger(0);
    familia.fieldByName("METODO_CONVERSAO_UNIDADE").setString("E");
    familia.fieldByName("UTILIZA_PRODUTO").setInteger(0);
    familia.fieldByName("OBRIGATORIO_CONTROLE_COTA").setInteger(0);
    familia.fieldByName("IMPRIME_INVENTARIO").setInteger(1);
    familia.fieldByName("LOTE_VALIDADE_COMPRA").setInteger(0);
    // A new family calls for a notice whatever its name, so the mark is set here without waiting
    // for validaFamilia.
    aviso_.EnviaWebHooks = "S";
}

// Stops at the first missing field: shows its message, passes the edit's name to foca and aborts,
// so the name comparison below is not reached. The required fields are checked only when the
// configuration value is 1.
void DadosFamilia::validaFamilia(db::Query& familia, const std::function<void(const char* edit)>& foca)
{
    if (frame::RetornaConfiguracao(QStringLiteral("ATIVA_CAD_PRODUTO_SUPRIMENTO")).toInteger() == 1)
        for (const auto& c : camposObrigatoriosFamilia())
            if (vazio(familia.fieldByName(c.campo))) {
                ui::showMessage(QString::fromUtf8(c.mensagem), ui::MessageKind::Information);
                foca(c.edit);
                throw SilentAbort();
            }
    const auto& nome = familia.fieldByName("NOME");
    // For an existing family only a changed name asks for a notice; a change of LEAD_TIME alone
    // does not. The mark is raised here but never lowered, so one set by an insert survives.
    if (nome.value() != nome.oldValue())
        aviso_.EnviaWebHooks = "S";
}

// Loads one family and tells whether it still lacks a required field. False covers both an unknown
// code and a complete family. Unlike validaFamilia, it does not look at the configuration.
// Q_Familia stays open on the result, so the caller can go on to edit that row.
bool DadosFamilia::abreParaCompletar(double codigoFamilia)
{
    Q_Familia.close();
    // The base statement ends in ORDER BY, so a condition cannot simply be appended; wrapping it
    // as a subquery lets the filter apply to its result. Q_Familia keeps this narrowed statement
    // afterwards.
    std::vector<std::string> sql{"SELECT * FROM ("};
    sql.insert(sql.end(), sqlFamilia_.begin(), sqlFamilia_.end());
    sql.emplace_back(") WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA");
    Q_Familia.sql().assign(sql);
    Q_Familia.paramByName("CODIGO_FAMILIA").setFloat(codigoFamilia);
    Q_Familia.open();
    if (Q_Familia.isEmpty())
        return false;
    for (const auto& c : camposObrigatoriosFamilia())
        if (vazio(Q_Familia.fieldByName(c.campo)))
            return true;
    return false;
}

// Sends the notice only for an insert or update marked "S"; a deletion returns at once.
void DadosFamilia::enviaAvisoFamilia(bool excluindo)
{
    if (excluindo || (aviso_.Tipo_Operacao != "I" && aviso_.Tipo_Operacao != "U") || aviso_.EnviaWebHooks != "S")
        return;
    // A carriage return, the reason on the next line of the error window.
    webhooks::sendForSave("\r", [&] {
        // Rounding to a whole number first gives the text "12"; std::to_string on the double would
        // give "12.000000".
        return webhooks::TFamilia().Post_Familia(
            std::to_string(std::llround(Q_Familia.fieldByName("CODIGO_FAMILIA").asFloat())), aviso_.Tipo_Operacao, "N");
    });
    // Reset only after the sending returned normally. An exception leaves the mark at "S", and a
    // later save without a new reason sends nothing.
    aviso_.EnviaWebHooks = "N";
}

namespace {

void limpa(db::Query& familia, std::initializer_list<const char*> campos)
{
    for (const char* campo : campos)
        familia.fieldByName(campo).clear();
}

// Never returns, which is what lets the callers use the lookup result afterwards without testing
// it again.
[[noreturn]] void recusaSaida(const char* texto)
{
    ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Information);
    throw SilentAbort();
}

} // namespace

// Takes over whatever the lookup returns, without a message or a refusal; the typed code stays in
// the row. The unit and brand exits work the same way.
void DadosFamilia::saidaIdentificacao(const std::string& codigo)
{
    Q_Familia.fieldByName("DESCRICAO_IDENTIFICACAO").setValue(FamiliaSql::descricaoIdentificacao(db::Value(codigo)));
}

// An empty code or "0" is neither looked up nor refused. A code without a name is refused, and
// both fields are emptied before that because recusaSaida throws.
void DadosFamilia::saidaAlmoxarifado(const std::string& codigo)
{
    if (codigo.empty() || codigo == "0")
        return;
    const db::Value nome = FamiliaSql::nomeAlmoxarifado(db::Value(codigo));
    Q_Familia.fieldByName("NOME_ALMOXARIFADO").setValue(nome);
    if (!nome.isNull())
        return;
    limpa(Q_Familia, {"NOME_ALMOXARIFADO", "CODIGO_ALMOXARIFADO"});
    recusaSaida("Almoxarifado não cadastrado ou inativo no Sistema!");
}

void DadosFamilia::saidaUnidade(const std::string& codigo)
{
    Q_Familia.fieldByName("DESCRICAO_UNIDADE_MEDIDA").setValue(FamiliaSql::descricaoUnidade(db::Value(codigo)));
}

void DadosFamilia::saidaMarca(const std::string& codigo)
{
    Q_Familia.fieldByName("DESCRICAO_MARCA").setValue(FamiliaSql::descricaoMarca(db::Value(codigo)));
}

// The typed code is only the way to the row; what gets saved is ID_TIPO_ITEM_EFD. An empty code
// clears key and description quietly, while an unknown one clears them and refuses the exit.
// saidaGrupoIcms follows the same pattern.
void DadosFamilia::saidaTipoEfd(const std::string& codigo)
{
    if (codigo.empty()) {
        limpa(Q_Familia, {"DESCRICAO_TIPO_ITEM_EFD", "ID_TIPO_ITEM_EFD"});
        return;
    }
    const auto tipo = FamiliaSql::tipoEfd(codigo);
    if (!tipo) {
        limpa(Q_Familia, {"ID_TIPO_ITEM_EFD", "DESCRICAO_TIPO_ITEM_EFD"});
        recusaSaida("Tipo EFD não localizado!");
    }
    Q_Familia.fieldByName("ID_TIPO_ITEM_EFD").setValue(tipo->chave);
    Q_Familia.fieldByName("DESCRICAO_TIPO_ITEM_EFD").setValue(tipo->descricao);
}

void DadosFamilia::saidaGrupoIcms(const std::string& codigo)
{
    if (codigo.empty()) {
        limpa(Q_Familia, {"DESCRICAO_GRUPO_ICMS", "SEQUENCIAL_GRUPO_ICMS"});
        return;
    }
    const auto grupo = FamiliaSql::grupoIcms(codigo);
    if (!grupo) {
        limpa(Q_Familia, {"SEQUENCIAL_GRUPO_ICMS", "DESCRICAO_GRUPO_ICMS"});
        recusaSaida("Grupo ICMS não localizado!");
    }
    Q_Familia.fieldByName("SEQUENCIAL_GRUPO_ICMS").setValue(grupo->chave);
    Q_Familia.fieldByName("DESCRICAO_GRUPO_ICMS").setValue(grupo->descricao);
}

// Unlike the EFD type and the ICMS group, an unknown line is not refused: description and key
// become null and the exit goes on.
void DadosFamilia::saidaLinha(const std::string& codigo)
{
    if (codigo.empty()) {
        limpa(Q_Familia, {"CODIGO_LINHA", "DESCRICAO_LINHA", "SEQUENCIAL_LINHA"});
        return;
    }
    // A code that names no line leaves no key that names none.
    const auto linha = FamiliaSql::linha(codigo);
    Q_Familia.fieldByName("DESCRICAO_LINHA").setValue(linha ? linha->descricao : db::Value());
    Q_Familia.fieldByName("SEQUENCIAL_LINHA").setValue(linha ? linha->chave : db::Value());
}

namespace FamiliaSql {

// Like the other lookup statements below, it returns the description or name first and the code
// second; keep that order when changing one.
Pesquisa identificacao()
{
    return {{"select descricao \"Descrição\", codigo_identificacao \"Código\" from ZORPA_mat.identificacao "}};
}

// The one statement here with a :wordsearch parameter, and the one that passes true along with its
// text; the two belong together. It reads the same view as nomeAlmoxarifado, so a warehouse picked
// from it is also found when the field is left.
Pesquisa almoxarifado()
{
    return {{"select Nome \"Nome\", codigo_almoxarifado \"Código\" from ZORPA_mat.v_almoxarifado ",
             " WHERE Nome like :wordsearch  "},
            true};
}

Pesquisa unidade()
{
    return {{"select descricao \"Descrição\", codigo_unidade_medida \"Código\" from ZORPA_mat.unidade_medida "}};
}

Pesquisa marca()
{
    return {{"select descricao \"Descrição\", codigo_marca \"Código\" from ZORPA_mat.marca "}};
}

Pesquisa tipoEfd()
{
    return {{"SELECT T.DESCRICAO \"Descrição\", T.CODIGO_TIPO_EFD \"Código\" FROM ZORPA_FIS.TIPO_ITEM_EFD T ORDER BY "
             "T.DESCRICAO ASC"}};
}

Pesquisa linha()
{
    return {{"SELECT descricao \"Descrição\", Codigo_Linha \"Código\" ", "FROM ZORPA_VEN.Linha"}};
}

Pesquisa grupoIcms()
{
    return {{"SELECT G.DESCRICAO \"Descrição\", G.CODIGO_GRUPO_ICMS \"Código\" FROM ZORPA_VEN.GRUPO_ICMS G ORDER BY "
             "DESCRICAO ASC"}};
}

// Finds the stored key and the description for a code the user typed. The key column comes first
// because referencia reads by position; grupoIcms and linha do the same.
std::optional<Referencia> tipoEfd(const std::string& codigo)
{
    return referencia(QStringLiteral("ZORPA_FIS.TIPO_ITEM_EFD"), QStringLiteral("ID_TIPO_ITEM_EFD, DESCRICAO"),
                      QStringLiteral("CODIGO_TIPO_EFD"), codigo);
}

std::optional<Referencia> grupoIcms(const std::string& codigo)
{
    return referencia(QStringLiteral("ZORPA_VEN.GRUPO_ICMS"), QStringLiteral("SEQUENCIAL_GRUPO_ICMS, DESCRICAO"),
                      QStringLiteral("CODIGO_GRUPO_ICMS"), codigo);
}

std::optional<Referencia> linha(const std::string& codigo)
{
    return referencia(QStringLiteral("ZORPA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA, DESCRICAO"),
                      QStringLiteral("CODIGO_LINHA"), codigo);
}

// Reads the view and not the ALMOXARIFADO table that the main query joins, so a stored warehouse
// can show its name there and still be refused here if the view leaves it out.
db::Value nomeAlmoxarifado(const db::Value& codigo)
{
    return frame::RetornaValorCampo(QStringLiteral("ZORPA_Mat.v_Almoxarifado"), QStringLiteral("nome"),
                                    QStringLiteral("codigo_almoxarifado"), codigo);
}

db::Value descricaoIdentificacao(const db::Value& codigo)
{
    return frame::RetornaValorCampo(QStringLiteral("ZORPA_Mat.Identificacao"), QStringLiteral("descricao"),
                                    QStringLiteral("codigo_identificacao"), codigo);
}

db::Value descricaoUnidade(const db::Value& codigo)
{
    // The code is turned into text first, so the comparison gets a text value whatever type the
    // caller passed.
    return frame::RetornaValorCampo(QStringLiteral("ZORPA_Mat.Unidade_Medida"), QStringLiteral("descricao"),
                                    QStringLiteral("codigo_unidade_medida"), db::Value(codigo.toString()));
}

db::Value descricaoMarca(const db::Value& codigo)
{
    return frame::RetornaValorCampo(QStringLiteral("ZORPA_Mat.Marca"), QStringLiteral("descricao"),
                                    QStringLiteral("codigo_marca"), codigo);
}

} // namespace FamiliaSql

} // namespace orbelan::products
