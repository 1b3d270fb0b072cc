// The pseudo-translation: every text a third longer than its English, its letters accented, so that a layout can
// be seen the way the longer languages need it without a catalog of them.
#include <cctype>
#include <map>
#include <string>

#include "platform/base/i18n.h"

namespace orvel::i18n {
namespace {

std::string Lengthened(const char* english) {
    static const std::map<char, const char*> kAccented = {
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'c', "ç"}, {'n', "ñ"}, {'y', "ý"},
        {'A', "Å"}, {'E', "É"}, {'I', "Î"}, {'O', "Ö"}, {'U', "Ü"}, {'C', "Ç"}, {'N', "Ñ"}, {'S', "Š"}};
    std::string out;
    int letters = 0;
    for (const char* p = english; *p; ++p) {
        const auto it = kAccented.find(*p);
        out += it == kAccented.end() ? std::string(1, *p) : std::string(it->second);
        if (std::isalpha(static_cast<unsigned char>(*p))) ++letters;
    }
    if (letters == 0) return english;  // numbers stay as they are
    out.append(size_t((letters * 35 + 99) / 100), '~');
    return out;
}

}  // namespace

const char* PseudoTranslation(const char*, const char*, const char* msgid) {
    static std::map<std::string, std::string> made;
    auto [it, added] = made.try_emplace(msgid);
    if (added) it->second = Lengthened(msgid);
    return it->second.c_str();
}

}  // namespace orvel::i18n
