// Any clipboard text pasted into an edit field, whatever its text, selection, limit and style: the field keeps
// well-formed UTF-8 within its limit with the selection inside it; text it can take goes in place of the
// selection; Undo gives the text before back; keys and a paint after it do not fail.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/controls/register.h"
#include "platform/host/headless.h"
#include "platform/user/user.h"
#include "well_formed_utf8.h"

namespace {

HWND Parent() {
    static HWND parent = [] {
        host::Install(std::make_unique<host::HeadlessHost>());
        RegisterSystemControlClasses();
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FuzzParent";
        RegisterClass(&wc);
        return CreateWindowEx(0, "FuzzParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 60, nullptr, nullptr, nullptr,
                              nullptr);
    }();
    return parent;
}

std::string Text(HWND edit) {
    std::string text(std::size_t(GetWindowTextLength(edit)) + 1, '\0');
    text.resize(std::size_t(GetWindowText(edit, text.data(), int(text.size()))));
    return text;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes 0..3: style bits, limit, selection anchor and caret (in 1/255 of the text); then the field's text
    // up to the first zero byte, and the clipboard's after it.
    if (size < 4) return 0;
    const std::uint8_t flags = data[0], limitByte = data[1], anchorByte = data[2], caretByte = data[3];
    const std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t zero = rest.find('\0');
    const std::string initial = rest.substr(0, zero);
    std::string clip = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
    clip = clip.substr(0, clip.find('\0'));  // the host hands over text up to its first zero byte

    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
    if (flags & 1) style |= ES_NUMBER;
    if (flags & 2) style |= ES_READONLY;
    if (flags & 4) style |= ES_RIGHT;
    else if (flags & 8) style |= ES_CENTER;
    HWND edit = CreateWindowEx(0, "Edit", "", style, 4, 4, 200, 20, Parent(), HMENU(INT_PTR(1)), nullptr, nullptr);
    if (!edit) __builtin_trap();
    const std::size_t limit = limitByte == 0 ? 30000 : limitByte;
    if (limitByte) SendMessage(edit, EM_LIMITTEXT, limitByte, 0);
    SetWindowText(edit, initial.c_str());
    const std::string before = Text(edit);
    const LPARAM length = LPARAM(before.size());
    SendMessage(edit, EM_SETSEL, WPARAM(length * anchorByte / 255), length * caretByte / 255);
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));

    user::SetClipboardText(clip);
    SendMessage(edit, WM_PASTE, 0, 0);
    const std::string after = Text(edit);
    if (!fuzz::WellFormedUtf8(after) || CodePoints(after) > limit) __builtin_trap();
    DWORD newStart = 0, newEnd = 0;
    SendMessage(edit, EM_GETSEL, WPARAM(&newStart), LPARAM(&newEnd));
    if (newStart > newEnd || newEnd > after.size()) __builtin_trap();

    // What the field can take whole: its first line, well-formed, digits only for a number field, room left.
    const std::string line = clip.substr(0, clip.find_first_of("\r\n"));
    const bool takes = !(flags & 2) && !line.empty() && fuzz::WellFormedUtf8(line) &&
                       (!(flags & 1) || line.find_first_not_of("0123456789") == std::string::npos) &&
                       CodePoints(before) - CodePoints(before.substr(start, end - start)) + CodePoints(line) <= limit;
    if (takes && after != before.substr(0, start) + line + before.substr(end)) __builtin_trap();
    if (after != before) {
        SendMessage(edit, EM_UNDO, 0, 0);
        if (Text(edit) != before) __builtin_trap();
        SendMessage(edit, EM_UNDO, 0, 0);
    }

    for (int key : {VK_END, VK_LEFT, VK_HOME, VK_RIGHT, VK_DELETE, VK_BACK})
        SendMessage(edit, WM_KEYDOWN, WPARAM(key), 0);
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    DestroyWindow(edit);
    return 0;
}
