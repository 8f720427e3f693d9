/*
 * Checks who owns SOAP objects and when they are freed, and that decimal and date values keep
 * their text. Objects made inside a context's scope enrol themselves and withdraw when deleted,
 * while releaseOwned frees what a member holds.
 */
#include "platform/soap/MemberTable.h"

#include <gtest/gtest.h>

using namespace orbelan::soap;

namespace {

TEST(DataContext, EnrolsNewObjectsAndWithdrawsDestroyedOnes)
{
    DataContext context;
    // Made before the scope opens, so the context does not list it and the test deletes it itself.
    auto* outside = new XSDecimal;
    {
        DataContext::Scope scope(context);
        auto* first = new XSDecimal;
        auto* second = new XSDateTime;
        EXPECT_EQ(context.objects(), (std::vector<Remotable*>{first, second}));
        delete first;
        EXPECT_EQ(context.objects(), (std::vector<Remotable*>{second}));
        delete second;
    }
    EXPECT_TRUE(context.objects().empty());
    EXPECT_EQ(DataContext::current(), nullptr);
    delete outside;
}

TEST(Ownership, ReleaseFreesItemsFirstToLastAndSkipsEmptySlots)
{
    // Static so that the observer can reach it without capturing anything; cleared because it
    // outlives a single run of the test.
    static std::vector<const Remotable*> freed;
    freed.clear();
    tracking::setDestroyObserver([](const Remotable* object) { freed.push_back(object); });
    const std::size_t before = tracking::liveObjects();
    auto* a = new XSDecimal(QStringLiteral("1.50"));
    auto* b = new XSDecimal;
    std::vector<XSDecimal*> items{a, nullptr, b};
    releaseOwned(items);
    tracking::setDestroyObserver(nullptr);
    EXPECT_TRUE(items.empty());
    // Both objects are gone by now, so the pointers are compared as addresses and not followed.
    EXPECT_EQ(freed, (std::vector<const Remotable*>{a, b}));
    EXPECT_EQ(tracking::liveObjects(), before);
}

TEST(Ownership, DocumentLivesWhileHeldElsewhere)
{
    DocumentRef held = std::make_shared<XmlDocument>(QStringLiteral("<a/>"));
    DocumentRef other = held;
    // This gives up one reference; the document lives on through the other.
    releaseOwned(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(other->XML(), "<a/>");
    EXPECT_EQ(other.use_count(), 1);
}

TEST(Values, KeepTheirLexicalText)
{
    // These 29 digits are more than a double can hold, so a conversion to a number and back would
    // show.
    XSDecimal decimal(QStringLiteral("12345678901234567890.123456789"));
    EXPECT_EQ(decimal.DecimalString(), "12345678901234567890.123456789");
    XSDateTime time;
    time.XSToNative(QStringLiteral("2024-02-29T23:59:59.123-03:00"));
    EXPECT_EQ(time.NativeToXS(), "2024-02-29T23:59:59.123-03:00");
}

} // namespace
