#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orbelan::entry_note_printing {

// One row of the header query. Null texts read as "" and null numbers as 0;
// amounts, quantities and rates keep the server's decimal value; the QString
// columns hold what the database layer gives as the column's text (a number
// as its shortest form with a decimal comma).
struct NoteHeader {
    double NOTA_ENTRADA = 0;
    double CODIGO_EMPRESA = 0;
    QString CODIGO_CLIENTE; // only in the window's header
    QString DATA_EMISSAO; // DD/MM/YYYY
    QString DATA_ENTRADA; // DD/MM/YYYY
    QString HORA_ENTRADA; // HH24:MI:SS, only in the variants that read it
    db::Decimal TOTAL_PRODUTOS;
    db::Decimal VALOR_TOTAL;
    db::Decimal FRETE;
    QString OBSERVACOES;
    QString USO_INTERNO; // 'I' once a layout marked the note as printed
    QString RAZAO_SOCIAL_FORNECEDOR;
    QString CGC_FORNECEDOR;
    QString IE_FORNECEDOR;
    QString ENDERECO_FORNECEDOR;
    QString BAIRRO_FORNECEDOR;
    QString CIDADE_FORNECEDOR;
    QString CEP_FORNECEDOR;
    QString FONE_FORNECEDOR;
    QString UF_FORNECEDOR;
    QString RAZAO_SOCIAL_TRANSPORTADORA;
    QString CGC_TRANSPORTADORA;
    QString IE_TRANSPORTADORA;
    QString ENDERECO_TRANSPORTADORA;
    QString CIDADE_TRANSPORTADORA;
    QString UF_TRANSPORTADORA;
    QString QUANTIDADE_VOLUMES;
    QString PLACA_CAMINHAO;
    QString ESPECIE_VOLUMES;
    db::Decimal PESO_BRUTO;
    db::Decimal PESO_LIQUIDO;
    QString TIPO_FRETE;
    QString CODIGO_NATUREZA_OPERACAO;
    QString DESCRICAO_NATUREZA_OPERACAO;
    db::Decimal BASE_CALCULO_ICMS;
    db::Decimal VALOR_ICMS;
    db::Decimal VALOR_IPI;
};

// One payable title of the note (species 'TIT').
struct PayableTitle {
    QString numero_titulo;
    QString data_vencimento; // DD/MM/YYYY
    db::Decimal valor;
};

// One row of the items query.
struct NoteItem {
    db::Decimal QUANTIDADE_UND;
    QString UNIDADE_ENTRADA;
    db::Decimal VALOR_UNITARIO;
    db::Decimal VALOR_TOTAL;
    QString CODIGO_MATERIAL;
    QString DESCRICAO; // the item's DETALHES, else the material's name
    QString CODIGO_NCM;
    QString CODIGO_CLASSIFICACAO; // only in the queries that read it
    QString CODIGO_SITUACAO_TRIBUTARIA;
    db::Decimal ALIQUOTA_ICMS;
    bool ALIQUOTA_ICMS_empty = false;
    std::optional<db::Decimal> ALIQUOTA_IPI; // only in the queries that read it; empty when null
    db::Decimal VALOR_IPI;
};

// One row of the producer's rural-property query: its district, city and
// state read "null" when empty, its state registration falls back on the
// producer's registration.
struct RuralProperty {
    double id_propriedade_rural = 0;
    QString endereco;
    QString bairro;
    QString inscricao_produtor;
    QString CNPJ;
    QString cidade;
    QString cep;
    QString uf;
};

// What the first print of a producer note writes: the number to the
// company's sequence row, the note (with the rural property when one was
// found) and the note's stock-ledger rows, and the note's mark.
struct ProducerNumber {
    double key = 0;
    double company = 0;
    double number = 0;
    std::optional<double> property;
};

// Client: the note's client; Supplier: the note's supplier; Window: the
// client and the default carrier that the host's entry-note window names.
enum class Party { Client, Supplier, Window };

// The items of the note that a form lists apart: products are materials of
// type 'P' or 'M', services of type 'S'.
enum class MaterialGroup { Products, Services };

// Which header query a layout reads: its program tag, its party and whether
// it asks for the server's time of day. A Window party also gives the
// client and the carrier used when the note has none (0: none).
struct HeaderVariant {
    QString tag;
    Party party = Party::Client;
    bool entryTime = false;
    double client = 0;
    double carrier = 0;
};

// Which items query a layout reads. Standard: the unit value is the item's
// VALOR_UNITARIO_ITEM; Classification adds the code of the material's fiscal
// classification; ItemUnitValue reads the item's VALOR_UNITARIO instead;
// ProductClassification takes the classification through the material's
// product and reads its code. The producer queries describe every item by
// the material's name: ProducerState joins the state of the variant's UF,
// ProducerStateIpi also reads the item's IPI rate and value.
enum class ItemsQuery {
    Standard,
    Classification,
    ItemUnitValue,
    ProductClassification,
    Producer,
    ProducerState,
    ProducerStateIpi
};

struct ItemsVariant {
    ItemsVariant(QString programTag, ItemsQuery itemsQuery = ItemsQuery::Standard)
        : tag(std::move(programTag)), query(itemsQuery)
    {
    }

    QString tag;
    ItemsQuery query;
    QString uf; // the producer state queries' state
};

// What the layouts read from and write to the database, each call one
// statement of theirs through the shared connection.
class EntryNoteSource {
public:
    virtual ~EntryNoteSource() = default;

    // The note's company; 0 when the note does not exist.
    virtual double company(double key) = 0;
    // The note's company read with the layout's tag; empty when the note does not exist.
    virtual std::optional<double> noteCompany(double key, const QString& tag) = 0;
    // Empty when the query finds no row (note, party, entity or category missing).
    virtual std::optional<NoteHeader> header(double key, const HeaderVariant& variant) = 0;
    // The note's titles of species 'TIT', by due date and title number. An
    // empty tag means a statement without one.
    virtual std::vector<PayableTitle> titles(double key, const QString& tag) = 0;
    // The note's items by the material's name.
    virtual std::vector<NoteItem> items(double key, const ItemsVariant& variant) = 0;
    // The note's products or services by the material's name, the fiscal
    // classification read through the material's product; a service is
    // described by the material's name.
    virtual std::vector<NoteItem> groupItems(double key, MaterialGroup group, const QString& tag) = 0;
    // The sum of the note's services.
    virtual db::Decimal servicesTotal(double key, const QString& tag) = 0;
    // The ISS credited on the note.
    virtual db::Decimal creditedIss(double key, const QString& tag) = 0;
    // The number the company's numbering gives its next note (by the species
    // and series of its sales parameters when they control the numbering,
    // else among its 'NF' notes; returns are not counted); 0 when the company
    // has no sales parameters.
    virtual double nextNoteNumber(double company) = 0;
    // IMPRIME_TIPO_NOTA of the company's sales parameters; 0 when empty or
    // when the company has none.
    virtual double noteTypeSetting(double company) = 0;
    // Sets USO_INTERNO to 'I' and commits the shared connection.
    virtual void markPrinted(double key, const QString& tag) = 0;

    // The rural property of the producer; empty when there is no such row.
    virtual std::optional<RuralProperty> ruralProperty(double id, const QString& tag) = 0;
    // Locks the note sequences until the transaction ends.
    virtual void lockNoteSequence() = 0;
    // The stored number of a note already printed (USO_INTERNO not empty),
    // read in the open transaction; empty while the note is not printed.
    virtual std::optional<double> printedNumber(double key, const QString& tag) = 0;
    // The company's largest note number plus 1; empty when the company has no sequence.
    virtual std::optional<double> nextProducerNumber(double company, const QString& tag) = 0;
    // Writes a first print's number and marks the note, in the open transaction.
    virtual void writeProducerNumber(const ProducerNumber& number, const QString& tag) = 0;
};

// The source the layouts use: the statements on "Data_Base" unless a test
// installed another.
EntryNoteSource& entryNoteSource();
// Installs `source` and returns the previous one; null restores the statements.
std::unique_ptr<EntryNoteSource> installEntryNoteSource(std::unique_ptr<EntryNoteSource> source);

} // namespace orbelan::entry_note_printing
