/*
 * Checks that texts for the user come out in the session's language and that an error keeps its
 * technical detail apart from its message. Table cases set the language, fill a text's markers and
 * compare the result; the plain tests build errors and read them back through what(), detail() and
 * technicalText(). The session language is shared state, and the error tests rely on it being
 * Portuguese.
 */
#include "platform/messages/UserError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbelan {
namespace {

constexpr UserText fileMissing{"O arquivo %1 não existe (%2).", "El archivo %1 no existe (%2).",
                               "The file %1 does not exist (%2)."};
constexpr UserText onlyPortuguese{"Só em português: %1.", "", nullptr};

struct LocalizedCase {
    const char* name;
    Language language;
    const UserText* text;
    std::vector<std::string> arguments; // one or two
    std::string expected;
};

class Localized : public ::testing::TestWithParam<LocalizedCase> {
protected:
    // The error tests below expect Portuguese without setting it, so a language left behind by a
    // case could break them under another test order.
    void TearDown() override { setSessionLanguage(Language::Portuguese); }
};

TEST_P(Localized, PicksTheSessionsLanguageAndPutsTheArgumentsIn)
{
    const auto& c = GetParam();
    setSessionLanguage(c.language);
    // A braced list has its length fixed when compiling, so one and two arguments need separate
    // branches; a case with none would read past the vector.
    const std::string text = c.arguments.size() == 1 ? localized(*c.text, {c.arguments[0]})
                                                     : localized(*c.text, {c.arguments[0], c.arguments[1]});
    EXPECT_EQ(text, c.expected);
}

// In the last case, a second pass over the filled text would also replace the inserted %2 and give
// "O arquivo x não existe (x)."
INSTANTIATE_TEST_SUITE_P(
    Texts, Localized,
    ::testing::Values(
        LocalizedCase{"Portuguese", Language::Portuguese, &fileMissing, {"a.pdf", "x"}, "O arquivo a.pdf não existe (x)."},
        LocalizedCase{"Spanish", Language::Spanish, &fileMissing, {"a.pdf", "x"}, "El archivo a.pdf no existe (x)."},
        LocalizedCase{"English", Language::English, &fileMissing, {"a.pdf", "x"}, "The file a.pdf does not exist (x)."},
        LocalizedCase{"EmptyTranslationFallsBack", Language::Spanish, &onlyPortuguese, {"1"}, "Só em português: 1."},
        LocalizedCase{"MissingTranslationFallsBack", Language::English, &onlyPortuguese, {"1"}, "Só em português: 1."},
        LocalizedCase{"MarkerWithoutArgumentStays", Language::Portuguese, &fileMissing, {"a.pdf"},
                      "O arquivo a.pdf não existe (%2)."},
        LocalizedCase{"ArgumentIsNotReadAgain", Language::Portuguese, &fileMissing, {"%2", "x"},
                      "O arquivo %2 não existe (x)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserError, KeepsTheTechnicalDetailApartFromWhatTheUserReads)
{
    const UserError own(fileMissing, {"a.pdf", "x"}, "ENOENT: a.pdf");
    EXPECT_STREQ(own.what(), "O arquivo a.pdf não existe (x).");
    EXPECT_EQ(technicalText(own), "ENOENT: a.pdf");
    EXPECT_EQ(technicalText(UserError("sem detalhe")), "sem detalhe");
    EXPECT_EQ(technicalText(std::runtime_error("raw")), "raw");
}

TEST(UserError, APrefixKeepsTheCausesDetail)
{
    const UserError fromOwn = UserError::prefixed("Erro ao enviar ", UserError("falhou.", "curl: 7"));
    EXPECT_STREQ(fromOwn.what(), "Erro ao enviar falhou.");
    EXPECT_EQ(fromOwn.detail(), "curl: 7");

    // A foreign exception brings no separate detail, so the prefix shows up in the technical text
    // too.
    const UserError fromOther = UserError::prefixed("Erro ao enviar ", std::runtime_error("raw"));
    EXPECT_STREQ(fromOther.what(), "Erro ao enviar raw");
    EXPECT_EQ(technicalText(fromOther), "Erro ao enviar raw");
}

} // namespace
} // namespace orbelan
