/*
 * Tests that dates and numbers follow the language of the session, both as shown and as typed. The
 * display suite sets the language on the global dispatcher, fills one kind of control or formatter
 * and compares its text. The typing suite sends text through valueFromText under each language.
 * Since that dispatcher is shared by the process, each test leaves it in Portuguese.
 */
#include "platform/db/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/Language.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QDoubleSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orbelan::ui;

namespace {

// What each kind of control shows of 18/11/2026 and of 1248.5.
enum class Shown { DateEdit, SpinEdit, SpinEditOpenBefore, GridCell, Mask };

struct FormatCase {
    // The name becomes part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    Language language;
    Shown kind;
    QString expected;
};

class SessionFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    // Runs even when a test fails, so a language set here does not leak into later tests.
    void TearDown() override { languageDispatcher().setActiveLanguage(Language::Portuguese); }

    // Both spin cases share these steps, so they differ only in when the control was created. Two
    // decimals turn 1248.5 into 1248,50, with no grouping.
    static QString spinText(DataSpinEdit& spin)
    {
        spin.setDecimals(2);
        spin.setValue(1248.5);
        return spin.text();
    }
};

TEST_P(SessionFormats, FollowTheSessionsLanguage)
{
    const FormatCase& c = GetParam();
    languageDispatcher().setActiveLanguage(Language::Portuguese);
    // Created while Portuguese is active and before the switch below: the control must adopt the
    // new separators while open, not just read them when built.
    auto openBefore = std::make_unique<DataSpinEdit>();
    languageDispatcher().setActiveLanguage(c.language);

    QString shown;
    switch (c.kind) {
    case Shown::DateEdit: {
        DateEdit edit;
        edit.setDate(QDate(2026, 11, 18));
        shown = edit.text();
        break;
    }
    case Shown::SpinEdit: {
        DataSpinEdit spin;
        shown = spinText(spin);
        break;
    }
    case Shown::SpinEditOpenBefore:
        shown = spinText(*openBefore);
        break;
    case Shown::GridCell:
        // Without a mask the number shows only the decimals it needs and no grouping: 1248,5.
        shown = displayText(orbelan::db::Value(1248.5), orbelan::db::FieldType::Float);
        break;
    case Shown::Mask:
        // The mask is written with a comma for grouping and a point for decimals whatever the
        // language; only the output changes, from 1.248,50 to 1,248.50.
        shown = formatFloat(QStringLiteral(",0.00"), 1248.5);
        break;
    }
    EXPECT_EQ(shown, c.expected);
}

// Spanish and Portuguese write numbers alike, and dates look the same in all three languages, so
// English dates too put the day first.
INSTANTIATE_TEST_SUITE_P(
    Languages, SessionFormats,
    ::testing::Values(FormatCase{"PortugueseDate", Language::Portuguese, Shown::DateEdit, "18/11/2026"},
                      FormatCase{"SpanishDate", Language::Spanish, Shown::DateEdit, "18/11/2026"},
                      FormatCase{"EnglishDate", Language::English, Shown::DateEdit, "18/11/2026"},
                      FormatCase{"PortugueseSpin", Language::Portuguese, Shown::SpinEdit, "1248,50"},
                      FormatCase{"SpanishSpin", Language::Spanish, Shown::SpinEdit, "1248,50"},
                      FormatCase{"EnglishSpin", Language::English, Shown::SpinEdit, "1248.50"},
                      FormatCase{"EnglishSpinOpenBefore", Language::English, Shown::SpinEditOpenBefore, "1248.50"},
                      FormatCase{"PortugueseGrid", Language::Portuguese, Shown::GridCell, "1248,5"},
                      FormatCase{"SpanishGrid", Language::Spanish, Shown::GridCell, "1248,5"},
                      FormatCase{"EnglishGrid", Language::English, Shown::GridCell, "1248.5"},
                      FormatCase{"PortugueseMask", Language::Portuguese, Shown::Mask, "1.248,50"},
                      FormatCase{"SpanishMask", Language::Spanish, Shown::Mask, "1.248,50"},
                      FormatCase{"EnglishMask", Language::English, Shown::Mask, "1,248.50"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedCase {
    const char* name;
    Language language;
    QString typed;
    double value;
};

class TypedNumbers : public ::testing::TestWithParam<TypedCase> {
protected:
    void TearDown() override { languageDispatcher().setActiveLanguage(Language::Portuguese); }
};

// The session's separators read as they are shown; a lone point is a decimal point.
TEST_P(TypedNumbers, ReadWithTheSessionsSeparators)
{
    languageDispatcher().setActiveLanguage(GetParam().language);
    // Exact comparison of doubles is sound here because 1248.5, 2.5 and 1248 all have exact binary
    // forms.
    EXPECT_EQ(valueFromText(GetParam().typed, orbelan::db::FieldType::Float).toFloat(), GetParam().value);
}

// The same mark changes meaning with the language. In Portuguese the point in 1.248,5 groups
// thousands, while the lone one in 2.5 marks decimals. In English the comma of 1,248 groups even
// on its own, giving 1248 and not 1.248.
INSTANTIATE_TEST_SUITE_P(Languages, TypedNumbers,
                         ::testing::Values(TypedCase{"PortugueseGrouped", Language::Portuguese, "1.248,5", 1248.5},
                                           TypedCase{"PortuguesePoint", Language::Portuguese, "2.5", 2.5},
                                           TypedCase{"SpanishGrouped", Language::Spanish, "1.248,5", 1248.5},
                                           TypedCase{"EnglishGrouped", Language::English, "1,248.5", 1248.5},
                                           TypedCase{"EnglishGroupedOnly", Language::English, "1,248", 1248}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TypedNumbers, ANonNumberIsRefusedInTheSessionsLanguage)
{
    languageDispatcher().setActiveLanguage(Language::English);
    try {
        valueFromText(QStringLiteral("12x"), orbelan::db::FieldType::Float);
        // Reached only if the text was accepted, which would otherwise pass unnoticed because
        // nothing was thrown.
        ADD_FAILURE() << "read";
    } catch (const orbelan::db::ConversionError& error) {
        // The message names the decimal separator of the session, so its end depends on the
        // language as much as its wording does.
        EXPECT_STREQ(error.what(),
                     "\"12x\" is not a valid number. Type only digits, the minus sign and the decimal separator (.).");
    }
    // A plain TEST does not use the fixture above, so its TearDown does not run and the language
    // is put back by hand.
    languageDispatcher().setActiveLanguage(Language::Portuguese);
}

} // namespace
