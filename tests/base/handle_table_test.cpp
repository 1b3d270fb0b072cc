// The checked handle table: a handle whose object is gone never names another object.
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/handle_table.h"

namespace {

TEST(HandleTable, StaleForeignAndNullHandlesAreRefused) {
    orvel::HandleTable<int> ints(1), others(2);
    const auto h = ints.Add(std::make_unique<int>(7));
    ASSERT_NE(ints.Get(h), nullptr);
    EXPECT_EQ(*ints.Get(h), 7);
    EXPECT_EQ(others.Get(h), nullptr) << "a handle of another kind";
    EXPECT_EQ(ints.Get(0), nullptr);
    ints.Remove(h);
    EXPECT_EQ(ints.Get(h), nullptr) << "a removed handle goes stale";
    const auto reused = ints.Add(std::make_unique<int>(8));
    EXPECT_NE(reused, h) << "a reused slot gets a new generation";
    EXPECT_EQ(ints.Get(h), nullptr);
    EXPECT_EQ(ints.LiveCount(), 1u);
}

TEST(HandleTable, AStaleHandleStaysStaleThroughManyReusesOfItsSlot) {
    // With one slot every new object reuses it; a 16-bit generation came round again after 65,535 reuses.
    orvel::HandleTable<int> table(0x40);
    const std::uintptr_t stale = table.Add(std::make_unique<int>(0));
    table.Remove(stale);
    for (int i = 1; i <= 70000; ++i) {
        const std::uintptr_t h = table.Add(std::make_unique<int>(i));
        ASSERT_EQ(orvel::HandleCodec::Index(h), orvel::HandleCodec::Index(stale));
        ASSERT_EQ(table.Get(stale), nullptr) << "after " << i << " reuses";
        ASSERT_NE(table.Get(h), nullptr);
        table.Remove(h);
    }
    EXPECT_EQ(table.LiveCount(), 0u);
}

TEST(HandleTable, FreedSlotsAreReusedOldestFirst) {
    orvel::HandleTable<int> table(0x40);
    const std::uintptr_t a = table.Add(std::make_unique<int>(1));
    const std::uintptr_t b = table.Add(std::make_unique<int>(2));
    table.Remove(a);
    table.Remove(b);
    // The slot freed last waits longest, so a handle just deleted is the last to see its slot reused.
    EXPECT_EQ(orvel::HandleCodec::Index(table.Add(std::make_unique<int>(3))), orvel::HandleCodec::Index(a));
    EXPECT_EQ(orvel::HandleCodec::Index(table.Add(std::make_unique<int>(4))), orvel::HandleCodec::Index(b));
}

TEST(HandleCodec, KeepsEveryBitOfKindGenerationAndIndex) {
    const std::uintptr_t h = orvel::HandleCodec::Encode(0xFF, 0xFFFFFFFFu, 0xFFFFFF);
    EXPECT_EQ(orvel::HandleCodec::Kind(h), 0xFF);
    EXPECT_EQ(orvel::HandleCodec::Generation(h), 0xFFFFFFFFu);
    EXPECT_EQ(orvel::HandleCodec::Index(h), 0xFFFFFFu);
}

}  // namespace
