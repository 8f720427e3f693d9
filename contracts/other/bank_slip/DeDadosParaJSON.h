#pragma once

// Bank-slip field maps: data-set columns to the JSON fields of the bank-slip
// service, built at library load and freed at unload.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace orbelan::contracts::UDeDadosParaJSON {

enum class TJSONTipoCampo : std::uint8_t { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon)
    {
    }

    const QString& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    const QString& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// (key, entry) pairs in insertion order; keys may repeat. The list does not
// own its entries: finalize() frees them.
using FieldMapList = std::vector<std::pair<QString, TDeDadosParaJSON*>>;

extern FieldMapList* ListaCamposBoleto;
extern FieldMapList* ListaCamposImpressao;
extern FieldMapList* ListaCamposCedente;
extern FieldMapList* ListaCamposConta;
extern FieldMapList* ListaCamposConvenio;

// Counter-guarded like every unit: the first initialize() builds the lists,
// the finalize() that brings the counter back to zero frees them.
void initialize();
void finalize();

// How finalize() frees one entry (tests observe it; an exception thrown here
// skips only that entry).
using EntryFreer = void (*)(TDeDadosParaJSON*);
void setEntryFreer(EntryFreer freer);

} // namespace orbelan::contracts::UDeDadosParaJSON
