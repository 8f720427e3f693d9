#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbelan::db {
class Database;
}

namespace orbelan::technical_sheet {

// Which item fields the item editor shows, and how, for one kind.
struct LayoutItem {
    bool sequencia;             // "Sequência" shown
    const char* rotulo;         // caption of the data field
    const char* campo;          // field of the data edit
    const char* campoDescricao; // its description text, or null
    bool pesquisa;              // the data field's lookup
    std::vector<const char*> limpos;
    bool unidadeEditavel;       // else read-only without lookup
    bool processoEditavel;
    bool consumosEditaveis;     // else read-only and 0
    bool painelConsumo;
    bool painelForma;
};
const LayoutItem& layoutItem(const QString& tipo);

// A refused item: the message and the control to focus (empty: none).
struct RecusaItem {
    QString mensagem;
    std::string foco;
};

// Names of the item editor's controls that the checks focus.
namespace foco {
inline constexpr const char* ConsumoPrevisto = "edtQuantidade";
inline constexpr const char* ConsumoTeorico = "edtConsumoReal";
inline constexpr const char* Dados = "edtCodigo";
inline constexpr const char* Unidade = "edtUnidade";
} // namespace foco

// The items of the edited sheet (Q_Item, in cached-update mode with the item
// statements) and their substitutes, with the rules the item editor runs on
// them: new-row defaults, the kind's layout, the field exits, the checks
// before a post and the completion of the row.
class ItensFicha {
public:
    explicit ItensFicha(db::Database& database);
    ItensFicha(const ItensFicha&) = delete;
    ItensFicha& operator=(const ItensFicha&) = delete;

    db::Database& database() const { return database_; }

    db::Query Q_Item;
    db::UpdateSql UPD_Item{"UPD_Item"};
    db::Query Q_Item_substituto;
    db::UpdateSql UPD_Item_substituto{"UPD_Item_substituto"};

    // The edited sheet's key, factor and unit.
    double ficha = 0;
    double fator = 1;
    QString unidadeFicha;
    // Parent key of a new item (the selected group when novo_subgrupo is 1), 0: top level.
    double paiNovo = 0;
    // Set when a row of Q_Item is posted; the tree clears it.
    bool gravou = false;

    // Reopens Q_Item for `ficha`.
    void abre(double idFicha);
    // Reopens Q_Item and returns to the current item.
    void LocalizaRegistro();

    // The defaults of a new row (Q_Item's after insert).
    void novoItem();
    // Sheet factor and unit of the row (also on every edit).
    void atualizaFicha();
    // Clears the fields the kind does not use; `trocouTipo` also clears
    // the colour of a group.
    void aplicaLayout(bool trocouTipo);
    // Exit of the material or component field: descriptions and unit.
    // Returns whether the unit may be changed by the user.
    bool saidaDados();
    // Exit of the unit and process fields.
    void saidaUnidade();
    void saidaProcesso();

    // The ten checks, in order, and the component cycle check.
    std::optional<RecusaItem> verifica();
    // The descriptions and forced values of the row before it is posted.
    void completaDescricoes();
    void completaValores();
    // Q_Item's before post: the checks (a refusal throws RecusaItemErro),
    // then the completion.
    void antesDePostar();
    // Inside the item's save: a group keeps no per-colour materials.
    void gravaItem(bool excluindo);

    // Substitutes of the current item.
    void abreSubstitutos();
    void incluiSubstituto(double material);
    void excluiSubstituto();
    bool temSubstitutos();

    // Lookup texts.
    std::string pesquisaMaterial() const;
    std::string pesquisaComponente() const;
    std::string pesquisaUnidade() const;
    std::string pesquisaProcesso() const;
    std::string pesquisaSubstituto() const;

    QString tipo() const;

private:
    db::Field& campo(const char* nome) const { return Q_Item.fieldByName(nome); }
    bool ehNovo() const { return Q_Item.state() == db::DatasetState::Insert; }
    void aplicaRegistro(db::Query& q);

    db::Database& database_;
};

// A refused item; the editor shows the message, focuses the control and ends silently.
class RecusaItemErro : public std::runtime_error {
public:
    explicit RecusaItemErro(RecusaItem recusa)
        : std::runtime_error(recusa.mensagem.toStdString()), recusa(std::move(recusa))
    {
    }
    RecusaItem recusa;
};

} // namespace orbelan::technical_sheet
