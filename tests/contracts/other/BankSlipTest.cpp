/*
 * Checks the global field lists that map keys to JSON fields, and the counted initialize() and
 * finalize() that build and free them. A parameterised test compares each list's size, field kinds
 * and end entries with a table, and further tests pin single entries and the positions of empty
 * keys. The lists are shared by the whole process, so a test that unloads them must load them
 * again before it ends.
 */
#include "contracts/other/bank_slip/DeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>

using namespace orbelan::contracts::UDeDadosParaJSON;

namespace {

struct ListCase {
    const char* name;
    // Address of the global pointer, not of the list, because finalize() nulls the pointer and
    // initialize() fills it again; the test reads whatever it holds at run time.
    FieldMapList* const* list;
    std::size_t size;
    // Entries per kind, which add up to size, as 57 and 1 make 58 for Boleto. Kinds that don't
    // occur are left out, since the maps must be equal.
    std::map<TJSONTipoCampo, int> kinds;
    // first and last entries: key, column, JSON field
    std::array<const char*, 3> first;
    std::array<const char*, 3> last;
};

class BankSlipList : public testing::TestWithParam<ListCase> {};

void expectEntry(const FieldMapList::value_type& item, const std::array<const char*, 3>& expected)
{
    EXPECT_EQ(item.first, expected[0]);
    EXPECT_EQ(item.second->NomeColunaDataSet(), expected[1]);
    EXPECT_EQ(item.second->NomeColunaAPI(), expected[2]);
}

TEST_P(BankSlipList, HoldsItsEntriesInOrder)
{
    const auto& c = GetParam();
    // The ASSERT checks end the test here on a null or wrongly sized list, before front() and
    // back() are reached.
    ASSERT_NE(*c.list, nullptr);
    const FieldMapList& list = **c.list;
    ASSERT_EQ(list.size(), c.size);
    std::map<TJSONTipoCampo, int> kinds;
    for (const auto& item : list)
        kinds[item.second->TipoDoCampoJSON()]++;
    EXPECT_EQ(kinds, c.kinds);
    expectEntry(list.front(), c.first);
    expectEntry(list.back(), c.last);
}

using enum TJSONTipoCampo;

// The lambda's result becomes part of the test name, so each ListCase name must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, BankSlipList,
    testing::Values(
        ListCase{"Boleto", &ListaCamposBoleto, 58, {{tpString, 57}, {tpMoney, 1}},
                 {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento"},
                 {"", "", "TituloTipoCobranca"}},
        ListCase{"Impressao", &ListaCamposImpressao, 1, {{tpInteger, 1}},
                 {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao"},
                 {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao"}},
        ListCase{"Cedente", &ListaCamposCedente, 11, {{tpString, 11}}, {"CedenteRazaoSocial", "", ""},
                 {"CedenteEmail", "", ""}},
        ListCase{"Conta", &ListaCamposConta, 10, {{tpString, 8}, {tpBoolean, 2}}, {"ContaCodigoBanco", "", ""},
                 {"ContaImpressaoAtualizada", "", ""}},
        ListCase{"Convenio", &ListaCamposConvenio, 15, {{tpString, 10}, {tpBoolean, 3}, {tpInteger, 2}},
                 {"ConvenioNumero", "", ""}, {"ConvenioNossoNumeroBanco", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Returns the kind of the first entry with this key. A missing key records a failure and still
// returns tpString, so the caller's remaining checks run.
TJSONTipoCampo kindOf(const FieldMapList& list, const char* key)
{
    for (const auto& item : list)
        if (item.first == key)
            return item.second->TipoDoCampoJSON();
    ADD_FAILURE() << "no entry " << key;
    return tpString;
}

TEST(BankSlipMaps, SingleEntriesKeepTheirKinds)
{
    EXPECT_EQ(kindOf(*ListaCamposBoleto, "VALOR"), tpMoney);
    EXPECT_EQ(kindOf(*ListaCamposBoleto, "DATA_VENCIMENTO"), tpString);
    EXPECT_EQ(kindOf(*ListaCamposConta, "ContaValidacaoAtiva"), tpBoolean);
    EXPECT_EQ(kindOf(*ListaCamposConvenio, "Conta"), tpInteger);
    EXPECT_EQ(kindOf(*ListaCamposConvenio, "ConvenioDensidaDeRemessa"), tpInteger);
    EXPECT_EQ(kindOf(*ListaCamposConvenio, "ConvenioReiniciarDiariamente"), tpBoolean);
    EXPECT_EQ(kindOf(*ListaCamposConvenio, "ConvenioUtilizaVan"), tpBoolean);
    // Taken by position, index 11 being the twelfth entry, so an entry added or lost before it
    // fails here too.
    const auto& odd = (*ListaCamposBoleto)[11];
    EXPECT_EQ(odd.first, "COMPLEMENTO_CEDENTE");
    EXPECT_EQ(odd.second->NomeColunaAPI(), "SacadoEnderecoComplemento");
}

TEST(BankSlipMaps, EmptyKeysRepeatInOrder)
{
    std::vector<int> positions;
    std::vector<QString> fields;
    for (std::size_t i = 0; i < ListaCamposBoleto->size(); ++i)
        if ((*ListaCamposBoleto)[i].first.isEmpty()) {
            // Positions count from one: index 25 is recorded as 26.
            positions.push_back(static_cast<int>(i) + 1);
            fields.push_back((*ListaCamposBoleto)[i].second->NomeColunaAPI());
        }
    // Seven single positions plus the run 40 to 58 give 26 empty keys. Since fields is filled in
    // step with positions, fields[1] belongs to position 29.
    std::vector<int> expected{26, 29, 30, 31, 32, 33, 34};
    for (int i = 40; i <= 58; ++i)
        expected.push_back(i);
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(fields.front(), "TituloCodDesconto");
    EXPECT_EQ(fields[1], "TituloCodDesconto2");
    EXPECT_EQ(fields.back(), "TituloTipoCobranca");
}

TEST(BankSlipMaps, UnloadFreesEveryEntryOnceDespiteAFailure)
{
    // Static so that the lambda can reach them without a capture; freed is cleared because its
    // contents would survive into a repeated run.
    static std::vector<TDeDadosParaJSON*> freed;
    static TDeDadosParaJSON* failing = nullptr;
    freed.clear();
    // Addresses gathered before the unload; afterwards they are only compared, never followed.
    std::set<TDeDadosParaJSON*> all;
    for (auto* list : {ListaCamposBoleto, ListaCamposImpressao, ListaCamposCedente, ListaCamposConta, ListaCamposConvenio})
        for (const auto& item : *list)
            all.insert(item.second);
    // The fourth of 58 entries fails, so most of the freeing has to happen after the exception.
    // The entry is deleted before the throw and therefore still counts as freed.
    failing = (*ListaCamposBoleto)[3].second;
    setEntryFreer([](TDeDadosParaJSON* entry) {
        freed.push_back(entry);
        delete entry;
        if (entry == failing)
            throw std::runtime_error("entry failed to free");
    });

    finalize();  // back to zero: the unit frees its lists
    setEntryFreer(nullptr);

    // 58 + 1 + 11 + 10 + 15 entries make 95. The count together with the equal sets shows that no
    // entry was skipped or freed twice.
    EXPECT_EQ(freed.size(), 95u);
    EXPECT_EQ(std::set<TDeDadosParaJSON*>(freed.begin(), freed.end()), all);
    for (auto* list : {ListaCamposBoleto, ListaCamposImpressao, ListaCamposCedente, ListaCamposConta, ListaCamposConvenio})
        EXPECT_EQ(list, nullptr);

    // Also restores the lists for tests that run later in the same process.
    initialize();  // as loaded again
    EXPECT_EQ(ListaCamposBoleto->size(), 58u);
}

// The count goes from one to two and back, so the pointer must stay the same throughout. The calls
// have to stay paired, as one more finalize() would free the lists.
TEST(BankSlipMaps, SecondInitializationBuildsNothing)
{
    FieldMapList* before = ListaCamposBoleto;
    initialize();
    EXPECT_EQ(ListaCamposBoleto, before);
    finalize();
    EXPECT_EQ(ListaCamposBoleto, before);
}

} // namespace
