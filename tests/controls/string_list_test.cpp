// The item store behind the list box and the combo box.
#include "platform/controls/string_list.h"

#include <gtest/gtest.h>

namespace controls {
namespace {

// Checks the order of the items, the indexes that changes return and the searches, all without a
// window. Texts copies the items out in list order so that a whole list can be compared at once. A
// list built with true sorts on Add, while a default one keeps the order of arrival.
std::vector<std::string> Texts(const StringList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.Text(i));
    return out;
}

TEST(StringList, SortedListIgnoresCaseAndKeepsEqualTextsInArrivalOrder) {
    StringList list(true);
    for (const char* s : {"beta", "Alpha", "alpha", "Gamma", "BETA", "12"}) list.Add(s);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"12", "Alpha", "alpha", "beta", "BETA", "Gamma"}));
}

TEST(StringList, AddReturnsTheIndexTheItemLandedAt) {
    StringList list(true);
    list.Add("m");
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(list.Add("z"), 2);
    // The list is now "a", "m", "z", so 77 belongs to "z"; "n" then goes in at 2 and pushes "z" to
    // 3.
    list.SetData(2, 77);
    list.Add("n");
    EXPECT_EQ(list.Data(3), 77) << "item data must move with its item";
}

TEST(StringList, InsertRefusesIndexesOutsideTheList) {
    StringList list;
    EXPECT_EQ(list.Insert(1, "x"), -1);
    // Index -1 is accepted by Insert, but Remove refuses it below.
    EXPECT_EQ(list.Insert(-1, "b"), 0);
    EXPECT_EQ(list.Insert(0, "a"), 0);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(list.Remove(2));
    EXPECT_FALSE(list.Remove(-1));
}

TEST(StringList, SearchesStartAfterTheGivenItemAndWrap) {
    StringList list;
    for (const char* s : {"Arial", "Courier", "arial black", "Times"}) list.Add(s);
    EXPECT_EQ(list.FindPrefix(-1, "ar"), 0);
    EXPECT_EQ(list.FindPrefix(0, "ar"), 2);
    // The search looks at "Times" first, then starts over at the top. A start of -1 therefore
    // begins with item 0.
    EXPECT_EQ(list.FindPrefix(2, "ar"), 0) << "the search wraps round";
    EXPECT_EQ(list.FindExact(-1, "ARIAL"), 0);
    EXPECT_EQ(list.FindExact(-1, "Ari"), -1);
    // An empty prefix matches the first item looked at.
    EXPECT_EQ(list.FindPrefix(-1, ""), 0);
    EXPECT_EQ(StringList().FindPrefix(-1, "a"), -1);
}

}  // namespace
}  // namespace controls
