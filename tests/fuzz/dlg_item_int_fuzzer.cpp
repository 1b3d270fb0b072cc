// Any text in a dialog item, read back with GetDlgItemInt signed and unsigned: it is translated exactly when
// it is a whole number in range (spaces and tabs around it, a sign, decimal digits), and then to that number.
// SetDlgItemInt's text always reads back as the number written.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/headless.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace {

constexpr int kItem = 7;

HWND Dialog() {
    static HWND dialog = [] {
        host::Install(std::make_unique<host::HeadlessHost>());
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FuzzPlain";
        RegisterClass(&wc);
        HWND top =
            CreateWindowEx(0, "FuzzPlain", "", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        CreateWindowEx(0, "FuzzPlain", "", WS_CHILD, 0, 0, 50, 20, top, HMENU(INT_PTR(kItem)), nullptr, nullptr);
        return top;
    }();
    return dialog;
}

struct Expected {
    bool translated = false;
    std::uint32_t value = 0;
};

// The rule written out independently: trim blanks, an optional sign, one or more digits, in range.
Expected Read(const std::string& text, bool isSigned) {
    std::size_t first = text.find_first_not_of(" \t"), last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string core = text.substr(first, last - first + 1);
    const bool negative = core[0] == '-';
    if (core[0] == '-' || core[0] == '+') core.erase(0, 1);
    if (core.empty() || core.find_first_not_of("0123456789") != std::string::npos) return {};
    unsigned long long magnitude = 0;
    if (std::from_chars(core.data(), core.data() + core.size(), magnitude).ec != std::errc()) return {};
    if (!isSigned) {
        if (negative || magnitude > 0xFFFFFFFFull) return {};
        return {true, std::uint32_t(magnitude)};
    }
    if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return {};
    return {true, negative ? std::uint32_t(0u - std::uint32_t(magnitude)) : std::uint32_t(magnitude)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HWND dialog = Dialog();
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // window text ends at the first zero, as SetWindowText reads it
    SetDlgItemText(dialog, kItem, text.c_str());
    for (BOOL isSigned : {TRUE, FALSE}) {
        BOOL translated = -1;
        const UINT value = GetDlgItemInt(dialog, kItem, &translated, isSigned);
        const Expected expected = Read(text, isSigned != FALSE);
        if ((translated != FALSE) != expected.translated) __builtin_trap();
        if (value != (expected.translated ? expected.value : 0u)) __builtin_trap();
    }
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < size && i < 4; ++i) number = (number << 8) | data[i];
    for (BOOL isSigned : {TRUE, FALSE}) {
        SetDlgItemInt(dialog, kItem, number, isSigned);
        BOOL translated = FALSE;
        if (GetDlgItemInt(dialog, kItem, &translated, isSigned) != number || !translated) __builtin_trap();
    }
    return 0;
}
