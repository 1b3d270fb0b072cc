// The items of a list box or combo box: text and item data, kept in insertion order or sorted without regard
// to case, with the classic searches. Indexes are ints as in the messages; -1 means "none".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace controls {

// Case-insensitive comparison of UTF-8 text (ASCII letters folded), then byte order to make it total.
int CompareNoCase(std::string_view a, std::string_view b);

class StringList {
public:
    explicit StringList(bool sorted = false) : sorted_(sorted) {}

    int Count() const { return int(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const std::string& Text(int index) const { return items_[std::size_t(index)].text; }
    LPARAM Data(int index) const { return items_[std::size_t(index)].data; }
    void SetData(int index, LPARAM data) { items_[std::size_t(index)].data = data; }

    // Adds at the sorted place (after equal texts) or at the end; returns the index.
    int Add(std::string_view text);
    // Inserts at `index` (-1 = the end), never sorting; -1 when the index is out of range.
    int Insert(int index, std::string_view text);
    bool Remove(int index);
    void Clear() { items_.clear(); }

    // The first item after `after` (wrapping round; -1 = from the start) whose text begins with `prefix`
    // (FindPrefix) or equals `text` (FindExact), ignoring case; -1 when none.
    int FindPrefix(int after, std::string_view prefix) const;
    int FindExact(int after, std::string_view text) const;

private:
    struct Item {
        std::string text;
        LPARAM data = 0;
    };
    template <class Match>
    int FindFrom(int after, Match match) const;

    bool sorted_;
    std::vector<Item> items_;
};

}  // namespace controls
