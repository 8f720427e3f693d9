#include "platform/db/Translator.h"

#include <gtest/gtest.h>

using orbelan::db::translate;

TEST(TranslatorBinds, NamesAreNumberedOncePerNameIgnoringCase)
{
    const auto& t = translate("SELECT 1 FROM dual WHERE a = :Ativo OR b = DECODE(:ATIVO, 'T', 1, :x)");
    ASSERT_EQ(t.steps.size(), 1u);
    EXPECT_EQ(t.steps[0].parameters, (std::vector<std::string>{"ATIVO", "X"}));
}

TEST(TranslatorBinds, ColonsInLiteralsAndCommentsAreNotBinds)
{
    const auto& t = translate("SELECT TO_CHAR(SYSDATE,'HH24:MI:SS') /* :no */ -- :none\nFROM dual");
    EXPECT_TRUE(t.steps[0].parameters.empty());
}
