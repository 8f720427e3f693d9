/*
 * Runs the rules behind editing the items of one technical sheet. The constructor hooks them to
 * the events of Q_Item: an insert fills the defaults, an edit refreshes the sheet's factor and
 * unit, and a post is checked, completed and then noted in `gravou`. The field-exit methods fill
 * descriptions and units from lookups while the row is being edited, and the search methods give
 * the lookup texts. `abre` has to come first, because `ficha` is used for the new row's key, the
 * checks and the searches. Substitutes live in a second query tied to the current item, and each
 * change to them is applied at once.
 */
#include "technical_sheet/ItensFicha.h"

#include "frame/GlobalRoutines.h"
#include "platform/db/Database.h"
#include "technical_sheet/ArvoreFicha.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/EstruturaFicha.h"
#include "technical_sheet/FichaTecnicaSql.h"

namespace orbelan::technical_sheet {

// Any kind other than "G" and "C", an empty one included, gets the raw material layout. The
// objects are static, so the returned reference stays valid. The values are positional and must
// follow the order of the fields in LayoutItem.
const LayoutItem& layoutItem(const QString& tipo)
{
    static const LayoutItem materia{true, "Material", "CODIGO_MATERIAL", "DESCRICAO_MATERIAL", true,
                                    {"DESCRICAO", "DESCRICAO_MATERIAL", "DESCRICAO_FICHA_COMPONENTE",
                                     "ID_FICHA_TECNICA_COMPONENTE"},
                                    false, true, true, true, true};
    // A group has no data lookup and no consumption. Its `limpos` list empties the material,
    // component, unit and process fields, and aplicaLayout sets its two consumptions to 0.
    static const LayoutItem grupo{false, "Descrição", "DESCRICAO", nullptr, false,
                                  {"CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "DESCRICAO_FICHA_COMPONENTE",
                                   "ID_FICHA_TECNICA_COMPONENTE", "CODIGO_UNIDADE_MEDIDA", "DESC_UNIDADE_MEDIDA",
                                   "ID_PROCESSO", "DESCRICAO_PROCESSO"},
                                  false, false, false, false, false};
    static const LayoutItem componente{false, "Componente", "ID_FICHA_TECNICA_COMPONENTE",
                                       "DESCRICAO_FICHA_COMPONENTE", true,
                                       {"CODIGO_MATERIAL", "DESCRICAO_MATERIAL", "DESCRICAO"},
                                       true, true, true, true, false};
    if (tipo == QLatin1String("G"))
        return grupo;
    if (tipo == QLatin1String("C"))
        return componente;
    return materia;
}

// The event handlers capture `this`, so the object must stay at one address while the queries
// live; the deleted copy operations in the header keep to that.
ItensFicha::ItensFicha(db::Database& database)
    : Q_Item(database), Q_Item_substituto(database), database_(database)
{
    Q_Item.setObjectName("Q_Item");
    Q_Item.sql().assign(sql::Q_Item());
    UPD_Item.insertSql().assign(sql::insereItem());
    UPD_Item.modifySql().assign(sql::alteraItem());
    UPD_Item.deleteSql().assign(sql::excluiItemCache());
    // With cached updates a post changes only the cached rows. The statements of the update object
    // run when the updates are applied.
    Q_Item.setCachedUpdates(true);
    Q_Item.setUpdateObject(&UPD_Item);
    Q_Item.events().afterInsert = [this](db::Query&) { novoItem(); };
    Q_Item.events().afterEdit = [this](db::Query&) { atualizaFicha(); };
    Q_Item.events().beforePost = [this](db::Query&) { antesDePostar(); };
    Q_Item.events().afterPost = [this](db::Query&) { gravou = true; };

    Q_Item_substituto.setObjectName("Q_Item_substituto");
    Q_Item_substituto.sql().assign(sql::Q_Item_substituto());
    // Substitutes have an insert and a delete statement but no modify one: a substitute is added
    // or removed, not edited.
    UPD_Item_substituto.insertSql().assign(sql::insereSubstituto());
    UPD_Item_substituto.deleteSql().assign(sql::excluiSubstituto());
    Q_Item_substituto.setCachedUpdates(true);
    Q_Item_substituto.setUpdateObject(&UPD_Item_substituto);
}

QString ItensFicha::tipo() const
{
    return QString::fromStdString(campo("TIPO").asString());
}

// The query is closed before its parameter changes and reopened after, so the rows belong to the
// new sheet. `ficha` is kept because novoItem and verifica read it later.
void ItensFicha::abre(double idFicha)
{
    ficha = idFicha;
    Q_Item.close();
    Q_Item.paramByName("id_ficha_tecnica").setValue(idFicha);
    Q_Item.open();
}

void ItensFicha::LocalizaRegistro()
{
    // The key is read before the close, while the row can still be reached. With the query closed
    // or no current row it stays null, and the reopened query is left where it opens.
    const db::Value atual = Q_Item.active() && Q_Item.recNo() >= 0 ? campo("ID_FICHA_TECNICA_ITEM").value() : db::Value();
    Q_Item.close();
    Q_Item.open();
    if (!atual.isNull())
        Q_Item.locate("ID_FICHA_TECNICA_ITEM", atual);
}

// These two values are copied into the row because completaValores builds the consumption
// descriptions from the row's fields, not from `fator` and `unidadeFicha`.
void ItensFicha::atualizaFicha()
{
    campo("FATOR").setFloat(fator);
    campo("DESC_UNIDADE_MEDIDA_FICHA_TEC").setString(unidadeFicha.toStdString());
}

void ItensFicha::novoItem()
{
    // The key is set first because abreSubstitutos, at the end of this method, reads it back from
    // the row.
    campo("ID_FICHA_TECNICA_ITEM").setFloat(frame::ProximoSequencial(QStringLiteral("zorpa_pcp.sq_ficha_tecnica_item")));
    campo("ID_FICHA_TECNICA").setFloat(ficha);
    // A new row starts as a raw material with no material and zero consumptions. verifica refuses
    // that combination, so an untouched row cannot be posted.
    campo("TIPO").setString("M");
    campo("QUANTIDADE").setFloat(0);
    campo("CONSUMO_REAL").setFloat(0);
    campo("TIPO_CONSUMO_REAL").setString("F");
    campo("TIPO_CONSUMO_PREVISTO").setString("F");
    campo("ESPECIE").setString("E");
    campo("FORMA_CONSUMO").setString("R");
    campo("ALTERACAO_PRODUCAO").setFloat(0);
    campo("GERA_ITEM_SUB_OP").setFloat(0);
    campo("TIPO_EMBALAGEM").setString("P");
    atualizaFicha();
    if (paiNovo != 0)
        campo("ID_FICHA_TECNICA_ITEM_PAI").setFloat(paiNovo);
    // The next sequence is given whatever the kind becomes later; completaDescricoes clears it
    // again if the item is posted as a component or a group.
    campo("SEQUENCIA").setValue(primeiroValor(database_, sql::proximaSequencia(), {{"id_ficha_tecnica", ficha}}));
    // Reopening here puts the substitutes on the new item's key, so those of the previously
    // selected item are no longer listed.
    abreSubstitutos();
}

// Works on the current row by its TIPO, so the new kind must already be in the field when this is
// called. Fields that are already null are left untouched.
void ItensFicha::aplicaLayout(bool trocouTipo)
{
    const QString t = tipo();
    const LayoutItem& layout = layoutItem(t);
    for (const char* nome : layout.limpos)
        if (!campo(nome).isNull())
            campo(nome).clear();
    if (t == QLatin1String("G")) {
        campo("QUANTIDADE").setFloat(0);
        campo("CONSUMO_REAL").setFloat(0);
        // Groups may carry a colour: it goes only when the user makes the item a group.
        if (trocouTipo) {
            campo("ID_COR").clear();
            campo("DESCRICAO_COR").clear();
        }
    } else if (campo("DESC_UNIDADE_MEDIDA").asString().empty()) {
        // A raw material or component without a unit description shows "?" until saidaDados or
        // saidaUnidade fills it. Only the description gets the mark: the unit code stays empty,
        // and verifica still refuses a raw material on it.
        campo("DESC_UNIDADE_MEDIDA").setString("?");
    }
}

bool ItensFicha::saidaDados()
{
    // When the row is not being inserted or edited nothing may be written, so the answer comes
    // from the kind's layout alone.
    if (Q_Item.state() != db::DatasetState::Insert && Q_Item.state() != db::DatasetState::Edit)
        return layoutItem(tipo()).unidadeEditavel;
    const QString t = tipo();
    db::Query q(database_);
    if (t == QLatin1String("M")) {
        // The namespace is spelled out because the member `abre` hides the free function of the
        // same name.
        technical_sheet::abre(q, sql::leMaterial(), {{"codigo_material", campo("CODIGO_MATERIAL").value()}});
        const bool achou = !q.eof();
        // When the material is not found, its description and unit are set to null, so nothing of
        // the previous material remains in the row.
        campo("DESCRICAO_MATERIAL").setValue(achou ? q.field(0).value() : db::Value());
        const db::Value unidade = achou ? q.field(1).value() : db::Value();
        campo("CODIGO_UNIDADE_MEDIDA").setValue(unidade);
        campo("DESC_UNIDADE_MEDIDA").setValue(unidade);
        return false;
    }
    if (t != QLatin1String("C"))
        return false;
    technical_sheet::abre(q, sql::leComponente(), {{"id_ficha_tecnica", campo("ID_FICHA_TECNICA_COMPONENTE").value()}});
    const bool achou = !q.eof();
    campo("DESCRICAO_FICHA_COMPONENTE").setValue(achou ? q.field(0).value() : db::Value());
    const db::Value unidade = achou ? q.field(1).value() : db::Value();
    // The third column of leComponente decides whether the user may choose the unit: above 0 he
    // may, otherwise the component's own unit is imposed.
    const bool temConversao = achou && q.field(2).asFloat() > 0;
    // A unit already chosen survives only on an existing item whose component has a conversion. If
    // the third column is 12 and the edited item holds "CX", "CX" stays; if it is 0, or the row is
    // new, the component's unit replaces it.
    if (!temConversao || ehNovo() || campo("CODIGO_UNIDADE_MEDIDA").asString().empty()) {
        campo("CODIGO_UNIDADE_MEDIDA").setValue(unidade);
        campo("DESC_UNIDADE_MEDIDA").setValue(unidade);
    }
    return temConversao;
}

void ItensFicha::saidaUnidade()
{
    // The unit's code also serves as its description, as in saidaDados.
    campo("DESC_UNIDADE_MEDIDA").setValue(campo("CODIGO_UNIDADE_MEDIDA").value());
}

void ItensFicha::saidaProcesso()
{
    campo("DESCRICAO_PROCESSO")
        .setValue(frame::RetornaValorCampo(QStringLiteral("zorpa_pcp.processo"), QStringLiteral("descricao"),
                                           QStringLiteral("id_processo"), campo("ID_PROCESSO").value()));
}

namespace {

bool maiorQueZero(const db::Field& f)
{
    return !f.isNull() && f.asFloat() > 0;
}

const QString kConsumoPrevisto = QStringLiteral("É necessário que o consumo previsto seja maior que zero!");
const QString kConsumoReal = QStringLiteral("É necessário que o consumo Real seja maior que zero!");

} // namespace

// Returns the first refusal found, so the order decides which message the user sees. Checks on the
// row's own values come before those that query the database. A group skips the checks by kind and
// is tested only for its colour.
std::optional<RecusaItem> ItensFicha::verifica()
{
    const QString t = tipo();
    if (t == QLatin1String("C")) {
        const double componente = campo("ID_FICHA_TECNICA_COMPONENTE").asFloat();
        // Catches a sheet that contains itself directly; longer loops are left to fechaCiclo
        // below.
        if (componente == ficha)
            return RecusaItem{QStringLiteral("Componente inválido! O componente não poder ser igual à Ficha Técnica !"), {}};
        if (!maiorQueZero(campo("QUANTIDADE")))
            return RecusaItem{kConsumoPrevisto, foco::ConsumoPrevisto};
        if (!maiorQueZero(campo("CONSUMO_REAL")))
            return RecusaItem{kConsumoReal, foco::ConsumoTeorico};
        db::Query valido(database_);
        technical_sheet::abre(valido, sql::componenteValido(), {{"id_ficha_tecnica", componente}});
        if (valido.eof())
            return RecusaItem{QStringLiteral("Componente inválido !"), foco::Dados};
        const db::Value unidade = valido.field(0).value();
        // Refuses a component that already uses this sheet further down. If sheet 20 contains
        // sheet 10, adding 20 as an item of 10 would make the tree endless.
        if (EstruturaFicha(database_).fechaCiclo(ficha, componente))
            return RecusaItem{QStringLiteral("Componente inválido! O componente utiliza esta Ficha Técnica e "
                                             "formaria um ciclo !"),
                              foco::Dados};
        const db::Value unidadeItem = campo("CODIGO_UNIDADE_MEDIDA").value();
        // The component's own unit is accepted without a query. Another unit passes only if
        // unidadeDoComponente gives a value other than 0 for that component and unit.
        if (unidadeItem.toString() != unidade.toString() &&
            primeiroValor(database_, sql::unidadeDoComponente(),
                          {{"id_ficha_tecnica", componente}, {"codigo_unidade_medida", unidadeItem}})
                    .toFloat() == 0)
            return RecusaItem{QStringLiteral("Unidade medida inválida para este componente !"), foco::Unidade};
    } else if (t == QLatin1String("M")) {
        if (campo("CODIGO_MATERIAL").isNull())
            return RecusaItem{QStringLiteral("É necessário informar o material!"), foco::Dados};
        // A raw material takes its material's unit (the unit field is read-only
        // for it): the clerk mends a missing unit by the material.
        if (campo("CODIGO_UNIDADE_MEDIDA").asString().empty())
            return RecusaItem{QStringLiteral("É necessário informar a unidade de medida!"), foco::Dados};
        if (!maiorQueZero(campo("QUANTIDADE")))
            return RecusaItem{kConsumoPrevisto, foco::ConsumoPrevisto};
        if (!maiorQueZero(campo("CONSUMO_REAL")))
            return RecusaItem{kConsumoReal, foco::ConsumoTeorico};
    }
    // The colour is optional for every kind, but a filled one must be found among the colours of
    // this sheet.
    if (!campo("ID_COR").isNull() &&
        primeiroValor(database_, sql::corDaFicha(), {{"id_ficha_tecnica", ficha}, {"id_cor", campo("ID_COR").value()}})
            .isNull())
        return RecusaItem{QStringLiteral("Cor inválida para esta ficha técnica !"), {}};
    return std::nullopt;
}

// Fills the item's common description and kind name from the field that its kind uses. Only a raw
// material keeps its SEQUENCIA, matching `sequencia` in the layouts.
void ItensFicha::completaDescricoes()
{
    const QString t = tipo();
    if (t == QLatin1String("C")) {
        campo("SEQUENCIA").clear();
        campo("DESCRICAO_ITEM").setValue(campo("DESCRICAO_FICHA_COMPONENTE").value());
        campo("DESCRICAO_TIPO").setString("Componente");
    } else if (t == QLatin1String("M")) {
        campo("DESCRICAO_ITEM").setValue(campo("DESCRICAO_MATERIAL").value());
        campo("DESCRICAO_TIPO").setString("Matéria-Prima");
    } else {
        campo("SEQUENCIA").clear();
        campo("DESCRICAO_ITEM").setValue(campo("DESCRICAO").value());
        campo("DESCRICAO_TIPO").setString("Grupo");
    }
}

void ItensFicha::completaValores()
{
    if (campo("FORMA_CONSUMO").asString() == "P")
        campo("GERA_ITEM_SUB_OP").setFloat(0);
    // The sheet's factor and unit as one text: factor 100 and unit "KG" give "100 KG".
    const std::string baseFicha =
        (textoNumero(campo("FATOR").asFloat()) + QLatin1Char(' ') +
         QString::fromStdString(campo("DESC_UNIDADE_MEDIDA_FICHA_TEC").asString()))
            .toStdString();
    // Only "F" and "U" rewrite this description; with another value the field keeps its text. "U"
    // means "1 KG" here but "1 PC" for the real consumption below, where every value other than
    // "F" and "U" gives "1 KG".
    const std::string previsto = campo("TIPO_CONSUMO_PREVISTO").asString();
    if (previsto == "F")
        campo("DESC_CONSUMO_PREVISTO").setString(baseFicha);
    else if (previsto == "U")
        campo("DESC_CONSUMO_PREVISTO").setString("1 KG");
    const std::string real = campo("TIPO_CONSUMO_REAL").asString();
    campo("DESC_CONSUMO_REAL").setString(real == "F" ? baseFicha : real == "U" ? "1 PC" : "1 KG");
    if (campo("ESPECIE").asString() != "E")
        campo("TIPO_EMBALAGEM").setString("P");
}

void ItensFicha::antesDePostar()
{
    // The throw comes before the completion, so a refused row keeps its descriptions and forced
    // values as they were.
    if (auto recusa = verifica())
        throw RecusaItemErro(std::move(*recusa));
    completaDescricoes();
    completaValores();
}

void ItensFicha::gravaItem(bool excluindo)
{
    // Looks at the kind in the current row, so the saved item must still be the current one. A
    // deletion is left alone here.
    if (!excluindo && tipo() == QLatin1String("G"))
        executa(database_, sql::excluiItemCor(), {{"id_ficha_tecnica_item", campo("ID_FICHA_TECNICA_ITEM").value()}});
}

void ItensFicha::abreSubstitutos()
{
    Q_Item_substituto.close();
    Q_Item_substituto.paramByName("id_ficha_tecnica_item").setValue(campo("ID_FICHA_TECNICA_ITEM").value());
    Q_Item_substituto.open();
}

bool ItensFicha::temSubstitutos()
{
    return Q_Item_substituto.active() && !Q_Item_substituto.isEmpty();
}

// Applies the cached changes of one query. On failure they are discarded and the error is passed
// on, so a rejected row does not stay in the cache to be sent again with the next change.
// commitUpdates runs only after a successful apply.
void ItensFicha::aplicaRegistro(db::Query& q)
{
    try {
        q.applyUpdates();
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
}

// Adds a row linked to the current item and writes it at once, apart from the item's own save.
// NOME is looked up here to fill the list's row.
void ItensFicha::incluiSubstituto(double material)
{
    db::Query& s = Q_Item_substituto;
    s.append();
    s.fieldByName("ID_FICHA_TECNICA_ITEM_SUB")
        .setFloat(frame::ProximoSequencial(QStringLiteral("zorpa_pcp.sq_ficha_tecnica_item_sub")));
    s.fieldByName("ID_FICHA_TECNICA_ITEM").setValue(campo("ID_FICHA_TECNICA_ITEM").value());
    s.fieldByName("CODIGO_MATERIAL").setFloat(material);
    s.fieldByName("NOME").setValue(frame::RetornaValorCampo(QStringLiteral("zorpa_mat.material"), QStringLiteral("nome"),
                                                            QStringLiteral("codigo_material"), material));
    s.post();
    aplicaRegistro(s);
}

void ItensFicha::excluiSubstituto()
{
    if (!temSubstitutos())
        return;
    // Removes the substitute on which the query stands, so the caller must have selected it.
    Q_Item_substituto.deleteRecord();
    aplicaRegistro(Q_Item_substituto);
}

std::string ItensFicha::pesquisaMaterial() const
{
    return sql::pesquisaMaterial();
}

std::string ItensFicha::pesquisaComponente() const
{
    return sql::pesquisaComponente(textoChave(ficha));
}

std::string ItensFicha::pesquisaUnidade() const
{
    // A component's units are searched by its own key, since verifica accepts only its unit or one
    // with a conversion.
    if (tipo() == QLatin1String("C"))
        return sql::pesquisaUnidadeComponente(textoChave(campo("ID_FICHA_TECNICA_COMPONENTE").asFloat()));
    return sql::pesquisaUnidade();
}

std::string ItensFicha::pesquisaProcesso() const
{
    return sql::pesquisaProcesso();
}

std::string ItensFicha::pesquisaSubstituto() const
{
    // The item's material is passed only for a raw material with its code filled; otherwise the
    // search gets an empty text in its place.
    const bool materia = tipo() == QLatin1String("M") && !campo("CODIGO_MATERIAL").isNull();
    return sql::pesquisaSubstituto(textoChave(campo("ID_FICHA_TECNICA_ITEM").asFloat()),
                                   materia ? textoChave(campo("CODIGO_MATERIAL").asFloat()) : std::string());
}

} // namespace orbelan::technical_sheet
