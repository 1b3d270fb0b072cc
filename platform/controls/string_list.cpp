/*
 * Keeps item texts with their data in one vector and finds them by case-insensitive comparison.
 * Add relies on the items already being in order when the list is sorted, and both searches run
 * through FindFrom and differ only in their match test.
 */
#include "platform/controls/string_list.h"

#include <algorithm>

namespace controls {
namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes of 128 and up sort after ASCII whatever the sign of char.
        const auto x = static_cast<unsigned char>(Fold(a[i])), y = static_cast<unsigned char>(Fold(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // A text that is a prefix of the other sorts first: "ab" before "ABC".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

int StringList::Add(std::string_view text) {
    if (!sorted_) {
        items_.push_back({std::string(text), 0});
        return Count() - 1;
    }
    // upper_bound stops past equal texts, so duplicates keep the order in which they were added.
    const auto at = std::upper_bound(items_.begin(), items_.end(), text, [](std::string_view t, const Item& item) {
        return CompareNoCase(t, item.text) < 0;
    });
    const auto index = at - items_.begin();
    items_.insert(at, {std::string(text), 0});
    return int(index);
}

int StringList::Insert(int index, std::string_view text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return -1;
    items_.insert(items_.begin() + index, {std::string(text), 0});
    return index;
}

bool StringList::Remove(int index) {
    if (!Valid(index)) return false;
    items_.erase(items_.begin() + index);
    return true;
}

template <class Match>
int StringList::FindFrom(int after, Match match) const {
    const int n = Count();
    if (n == 0) return -1;
    // An invalid `after` starts at 0. With 4 items and `after` 2 the order is 3, 0, 1, 2, so the
    // starting item is tried last and can be found again.
    const int start = Valid(after) ? after + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (match(items_[std::size_t(i)].text)) return i;
    }
    return -1;
}

int StringList::FindPrefix(int after, std::string_view prefix) const {
    return FindFrom(after, [&](const std::string& t) {
        return t.size() >= prefix.size() && CompareNoCase(std::string_view(t).substr(0, prefix.size()), prefix) == 0;
    });
}

int StringList::FindExact(int after, std::string_view text) const {
    return FindFrom(after, [&](const std::string& t) { return CompareNoCase(t, text) == 0; });
}

}  // namespace controls
