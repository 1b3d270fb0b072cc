// ChooseColor: the chooser dialog, built from a template of its own and run by the dialog manager.
#include "platform/controls/color_chooser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/i18n.h"
#include "platform/controls/color_chooser_parts.h"
#include "platform/controls/control_support.h"
#include "platform/user/accessibility.h"
#include "platform/user/dialog.h"

namespace controls {
namespace {

// The chooser's texts are English here, marked for the library's catalogs; the dialog manager shows them
// translated, in the library's domain and the context every one of them names.
using orvel::i18n::TextToTranslate;
// Each TextToTranslate mark in the template repeats this string as a literal, so the two must
// change together, or a text's lookup context no longer matches the one it was marked with.
constexpr const char* kTextContext = "color chooser";

// Widths in dialog units: the basic part alone, and opened full.
constexpr int kBasicWidth = 152;
// The basic controls end at x = 148 and the first full-only control starts at 152, so cutting the
// window at kBasicWidth hides the right part cleanly. The rightmost controls end at 294, which
// leaves a margin of 6 in the full width.
constexpr int kFullWidth = 300;
constexpr int kHeight = 186;

// Chooser states keyed by dialog window. OnInit creates the entry and WM_NCDESTROY removes it; in
// between, the dialog procedure and the parts reach the state through this map.
StateMap<ChooserState>& States() { return StateMap<ChooserState>::Instance(); }

// Every item starts out visible, the full-only ones included; OnInit hides those when the chooser
// opens basic.
res::DialogItemTemplate Item(int id, const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy) {
    res::DialogItemTemplate item;
    item.id = UINT(id);
    item.className = cls;
    item.text = text;
    item.context = kTextContext;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// The dialog, in tab order: the basic part first, then the parts of the full chooser.
const res::DialogTemplate& ChooserTemplate() {
    // Built once, on the first call, and shared after that; ChooseColor takes a copy to hand to
    // the dialog manager.
    static const res::DialogTemplate t = [] {
        res::DialogTemplate d;
        // DS_CENTER places the window at its full template width, which is why OnInit has to shift
        // it when it narrows it to the basic part.
        d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
        d.cx = kFullWidth;
        d.cy = kHeight;
        d.caption = TextToTranslate("color chooser", "Color");
        d.context = kTextContext;
        d.textDomain = orvel::i18n::kLibraryDomain;
        d.fontFace = "MS Sans Serif";
        d.fontPointSize = 8;
        const DWORD label = 0x0000;  // SS_LEFT
        const DWORD right = 0x0002;  // SS_RIGHT
        const DWORD number = WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL;
        // The order matters beyond tabbing: a label's mnemonic moves the focus to the next control
        // that can take it, so each label must stand directly before the control it names.
        d.items = {
            Item(kIdBasicLabel, "Static", TextToTranslate("color chooser", "&Basic colors:"), label, 4, 4, 140, 9),
            Item(kIdBasicGrid, ORVEL_COLOR_GRID, "", WS_TABSTOP | WS_GROUP, 4, 14, 144, 84),
            Item(kIdCustomLabel, "Static", TextToTranslate("color chooser", "&Custom colors:"), label, 4, 104, 140, 9),
            Item(kIdCustomGrid, ORVEL_COLOR_GRID, "", WS_TABSTOP | WS_GROUP, 4, 114, 144, 28),
            Item(kIdDefineCustom, "Button", TextToTranslate("color chooser", "&Define Custom Colors >>"),
                 WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 4, 148, 144, 14),
            Item(IDOK, "Button", TextToTranslate("color chooser", "OK"), WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 4,
                 168, 46, 14),
            Item(IDCANCEL, "Button", TextToTranslate("color chooser", "Cancel"), WS_TABSTOP | BS_PUSHBUTTON, 56, 168,
                 46, 14),
            Item(kIdSpectrum, ORVEL_COLOR_SPECTRUM, "", WS_TABSTOP | WS_GROUP, 152, 4, 118, 104),
            Item(kIdLuminance, ORVEL_COLOR_LUMINANCE, "", WS_TABSTOP | WS_GROUP, 276, 4, 18, 104),
            Item(kIdPreview, ORVEL_COLOR_PREVIEW, "", 0, 152, 114, 40, 26),
            Item(kIdPreviewLabel, "Static", TextToTranslate("color chooser", "Color|Solid"), 0x0001 /* SS_CENTER */,
                 152, 142, 40, 9),
            Item(kIdHueLabel, "Static", TextToTranslate("color chooser", "Hu&e:"), right, 194, 116, 22, 9),
            Item(kIdHue, "Edit", "", number | WS_GROUP, 218, 114, 20, 12),
            Item(kIdSatLabel, "Static", TextToTranslate("color chooser", "&Sat:"), right, 194, 130, 22, 9),
            Item(kIdSat, "Edit", "", number, 218, 128, 20, 12),
            Item(kIdLumLabel, "Static", TextToTranslate("color chooser", "&Lum:"), right, 194, 144, 22, 9),
            Item(kIdLum, "Edit", "", number, 218, 142, 20, 12),
            Item(kIdRedLabel, "Static", TextToTranslate("color chooser", "&Red:"), right, 242, 116, 28, 9),
            Item(kIdRed, "Edit", "", number | WS_GROUP, 272, 114, 20, 12),
            Item(kIdGreenLabel, "Static", TextToTranslate("color chooser", "&Green:"), right, 242, 130, 28, 9),
            Item(kIdGreen, "Edit", "", number, 272, 128, 20, 12),
            Item(kIdBlueLabel, "Static", TextToTranslate("color chooser", "Bl&ue:"), right, 242, 144, 28, 9),
            Item(kIdBlue, "Edit", "", number, 272, 142, 20, 12),
            Item(kIdAddCustom, "Button", TextToTranslate("color chooser", "&Add to Custom Colors"),
                 WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 152, 168, 142, 14),
        };
        return d;
    }();
    return t;
}

// Must name every control right of the basic part. One left out would stay visible in the basic
// dialog and take the focus beyond the window's edge.
constexpr int kFullOnly[] = {kIdSpectrum,   kIdLuminance, kIdPreview,   kIdPreviewLabel, kIdHueLabel, kIdHue,
                             kIdSatLabel,   kIdSat,       kIdLumLabel,  kIdLum,          kIdRedLabel, kIdRed,
                             kIdGreenLabel, kIdGreen,     kIdBlueLabel, kIdBlue,         kIdAddCustom};

// Setting the text makes an edit field send EN_CHANGE at once, so callers raise updatingFields
// around this call. Sixteen characters hold any 32-bit int with its sign and terminator.
void SetNumber(HWND dialog, int id, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(dialog, id, text);
}

// Brings the fields and the parts in line with the state. `skipId` is the field being typed into,
// whose text and caret must stay as they are; 0 matches no field, so all six are written. The flag
// keeps the EN_CHANGE of these writes from coming back through ChooserProc into OnFieldEdited,
// which would treat them as typing.
void ShowValues(HWND dialog, ChooserState& s, int skipId) {
    s.updatingFields = true;
    const struct {
        int id;
        int value;
    } fields[] = {{kIdHue, s.hls.hue},
                  {kIdSat, s.hls.sat},
                  {kIdLum, s.hls.lum},
                  {kIdRed, GetRValue(s.color)},
                  {kIdGreen, GetGValue(s.color)},
                  {kIdBlue, GetBValue(s.color)}};
    for (const auto& f : fields)
        if (f.id != skipId) SetNumber(dialog, f.id, f.value);
    s.updatingFields = false;
    // These parts draw from the state when they paint, so marking them invalid is enough. The two
    // grids are not among them: whoever changes a selection invalidates those.
    for (int id : {kIdSpectrum, kIdLuminance, kIdPreview}) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

// Leaves at most one cell selected over both grids. The basic palette wins: a colour at basic
// index 9 and custom index 2 gives basicSelected 9 and customSelected -1. Among equal cells the
// first is taken.
void SelectMatchingCell(ChooserState& s) {
    const auto& basic = BasicColors();
    const auto b = std::find(basic.begin(), basic.end(), s.color);
    s.basicSelected = b == basic.end() ? -1 : int(b - basic.begin());
    s.customSelected = -1;
    if (s.basicSelected < 0) {
        const auto c = std::find(s.custom.begin(), s.custom.end(), s.color);
        if (c != s.custom.end()) s.customSelected = int(c - s.custom.begin());
    }
}

// Widens the dialog to the full chooser. There is no way back to the basic size, so the button
// that opened it is disabled for good.
void OpenFull(HWND dialog, ChooserState& s) {
    s.full = true;
    for (int id : kFullOnly) ShowWindow(GetDlgItem(dialog, id), SW_SHOW);
    EnableWindow(GetDlgItem(dialog, kIdDefineCustom), FALSE);
    RECT rc;
    GetWindowRect(dialog, &rc);
    RECT size{0, 0, kFullWidth, kHeight};
    MapDialogRect(dialog, &size);
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    // Keeps the wider window on the screen: with a screen of 1024, a width of 600 and a left edge
    // at 500, it moves to 424. Where the window is wider than the screen, the outer max pins it to
    // 0 so that its left side stays reachable.
    const int left = std::max<LONG>(0, std::min<LONG>(rc.left, screen - size.right));
    SetWindowPos(dialog, nullptr, left, rc.top, size.right, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The button that was pressed is now disabled and can't keep the focus.
    SetFocus(GetDlgItem(dialog, kIdSpectrum));
}

// Creates the state first, since everything after it, the parts' painting included, looks it up by
// the dialog. The window arrives at full width, then is either kept so by OpenFull or cut down to
// the basic part.
void OnInit(HWND dialog, CHOOSECOLOR* cc) {
    auto state = States().Create(dialog);
    ChooserState& s = *state;
    s.request = cc;
    // Reads exactly 16 colours, so the caller's array must have that many.
    if (cc->lpCustColors) std::copy(cc->lpCustColors, cc->lpCustColors + 16, s.custom.begin());
    else s.custom.fill(RGB(255, 255, 255));
    // The top byte is dropped so that the colour can compare equal to a palette entry in
    // SelectMatchingCell.
    s.color = (cc->Flags & CC_RGBINIT) ? (cc->rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    s.hls = RgbToHls(s.color);
    SelectMatchingCell(s);
    ShowValues(dialog, s, 0);
    // Limits typing to three digits, so a typed value is at most 999; OnFieldEdited clamps it to
    // the field's own range.
    for (int id : {kIdHue, kIdSat, kIdLum, kIdRed, kIdGreen, kIdBlue})
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, 3, 0);
    if (cc->Flags & CC_PREVENTFULLOPEN) EnableWindow(GetDlgItem(dialog, kIdDefineCustom), FALSE);
    // CC_PREVENTFULLOPEN wins when both flags are given.
    if (cc->Flags & CC_FULLOPEN && !(cc->Flags & CC_PREVENTFULLOPEN)) {
        OpenFull(dialog, s);
        return;
    }
    // Hidden controls also drop out of the tab order, which being outside the narrowed window
    // alone would not do.
    for (int id : kFullOnly) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
    RECT rc, size{0, 0, kBasicWidth, kHeight};
    GetWindowRect(dialog, &rc);
    MapDialogRect(dialog, &size);
    // Keeps the centre where DS_CENTER put it: a window 600 wide at 200, cut to 304, moves to 200
    // + 296 / 2 = 348, and its middle stays at 500.
    SetWindowPos(dialog, nullptr, rc.left + ((rc.right - rc.left) - size.right) / 2, rc.top, size.right,
                 rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A field typed into: the colour follows it, and the other fields follow the colour.
void OnFieldEdited(HWND dialog, ChooserState& s, int id) {
    // An empty field gives no number, as when the user deletes the old value before typing a new
    // one; the colour then stays as it was.
    BOOL ok = FALSE;
    const int raw = int(GetDlgItemInt(dialog, id, &ok, FALSE));
    if (!ok) return;
    const bool hlsField = id == kIdHue || id == kIdSat || id == kIdLum;
    // Hue ends one step earlier than saturation and luminance, the same range the spectrum and its
    // keys use.
    const int top = id == kIdHue ? kHlsMax - 1 : hlsField ? kHlsMax : 255;
    const int value = std::clamp(raw, 0, top);
    // A value out of range is rewritten in place: 300 typed into the red field becomes 255. The
    // flag keeps that rewrite from being handled as another edit.
    if (value != raw) {
        s.updatingFields = true;
        SetNumber(dialog, id, value);
        SendDlgItemMessage(dialog, id, EM_SETSEL, 3, 3);  // keep typing at the end
        s.updatingFields = false;
    }
    // The typed hue, saturation or luminance is kept as it stands rather than derived again from
    // the colour. At luminance 0 every hue gives black, so a round trip through RGB would lose the
    // other two values.
    if (hlsField) {
        Hls hls = s.hls;
        (id == kIdHue ? hls.hue : id == kIdSat ? hls.sat : hls.lum) = value;
        s.hls = hls;
        s.color = HlsToRgb(hls);
    } else {
        // The two channels not being edited come from the current colour.
        const int r = id == kIdRed ? value : GetRValue(s.color), g = id == kIdGreen ? value : GetGValue(s.color),
                  b = id == kIdBlue ? value : GetBValue(s.color);
        s.color = RGB(r, g, b);
        s.hls = RgbToHls(s.color);
    }
    ShowValues(dialog, s, id);
}

// Stores the colour in the selected custom cell, or else in the next one in turn. The stored cell
// becomes the selected one, so adding again after editing a field overwrites it, while a pick in
// the spectrum clears the selection and the next add moves on. After slot 15 the turn goes back to
// 0.
void AddCustom(HWND dialog, ChooserState& s) {
    const int slot = s.customSelected >= 0 ? s.customSelected : s.nextCustom;
    s.custom[std::size_t(slot)] = s.color;
    s.nextCustom = (slot + 1) % 16;
    s.customSelected = slot;
    s.basicSelected = -1;
    InvalidateRect(GetDlgItem(dialog, kIdCustomGrid), nullptr, TRUE);
    InvalidateRect(GetDlgItem(dialog, kIdBasicGrid), nullptr, TRUE);
}

// The caller's structure is written here and nowhere else, so Cancel also discards custom colours
// added in this run.
void Finish(HWND dialog, ChooserState& s) {
    s.request->rgbResult = s.color;
    if (s.request->lpCustColors) std::copy(s.custom.begin(), s.custom.end(), s.request->lpCustColors);
    EndDialog(dialog, IDOK);
}

// Messages sent before WM_INITDIALOG find no state and fall through to FALSE, which leaves them to
// the dialog manager.
INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInit(dialog, reinterpret_cast<CHOOSECOLOR*>(lParam));
        return TRUE;
    }
    if (message == WM_NCDESTROY) {
        States().Destroy(dialog);
        return FALSE;
    }
    // The shared pointer keeps the state alive until this message is done, even if handling it
    // were to remove the map's entry.
    const std::shared_ptr<ChooserState> state = States().Get(dialog);
    if (!state || message != WM_COMMAND) return FALSE;
    ChooserState& s = *state;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
        case IDOK:
            Finish(dialog, s);
            return TRUE;
        // Closing the window from its caption or pressing Escape arrives here too, since the
        // dialog manager turns both into IDCANCEL.
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kIdDefineCustom:
            if (code == BN_CLICKED && !s.full) OpenFull(dialog, s);
            return TRUE;
        case kIdAddCustom:
            if (code == BN_CLICKED) AddCustom(dialog, s);
            return TRUE;
        case kIdHue:
        case kIdSat:
        case kIdLum:
        case kIdRed:
        case kIdGreen:
        case kIdBlue:
            if (code == EN_CHANGE && !s.updatingFields) OnFieldEdited(dialog, s, id);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

// The result is borrowed from the map and lasts until the dialog's WM_NCDESTROY, so use it within
// one message and don't store it. Null when the parent has no chooser state.
ChooserState* ChooserOf(HWND part) { return States().Get(GetParent(part)).get(); }

// The spectrum and the luminance bar are sliders over hue and luminance to assistive tools.
void AnnouncePickers(HWND dialog, Hls before, Hls after) {
    // Saturation has no slider of its own, so a change in it alone announces nothing.
    if (before.hue != after.hue) user::a11y::AnnounceValue(GetDlgItem(dialog, kIdSpectrum), after.hue);
    if (before.lum != after.lum) user::a11y::AnnounceValue(GetDlgItem(dialog, kIdLuminance), after.lum);
}

// Takes a colour from a grid. The selection is left alone; PickCell sets it afterwards, because
// only it knows which cell was picked.
void ChooseRgb(HWND dialog, COLORREF color) {
    const std::shared_ptr<ChooserState> s = States().Get(dialog);
    if (!s) return;
    const Hls before = s->hls;
    s->color = color & 0x00FFFFFF;
    s->hls = RgbToHls(s->color);
    ShowValues(dialog, *s, 0);
    AnnouncePickers(dialog, before, s->hls);
}

// Takes a value from the spectrum, the bar or an assistive tool. `hls` is stored as given, not
// derived back from the colour, so the hue and saturation survive a trip to black or white. Both
// selections are cleared, because the colour no longer comes from a cell.
void ChooseHls(HWND dialog, Hls hls) {
    const std::shared_ptr<ChooserState> s = States().Get(dialog);
    if (!s) return;
    const Hls before = s->hls;
    s->hls = hls;
    s->color = HlsToRgb(hls);
    s->basicSelected = s->customSelected = -1;
    ShowValues(dialog, *s, 0);
    AnnouncePickers(dialog, before, hls);
    InvalidateRect(GetDlgItem(dialog, kIdBasicGrid), nullptr, TRUE);
    InvalidateRect(GetDlgItem(dialog, kIdCustomGrid), nullptr, TRUE);
}

}  // namespace controls

// The part classes must be registered before the dialog is built, since the template names them. A
// missing or stale owner is replaced by the active window. Any result but IDOK, a dialog that
// could not be created included, gives FALSE.
BOOL ChooseColor(LPCHOOSECOLOR cc) {
    if (!cc || cc->lStructSize < sizeof(CHOOSECOLOR)) return FALSE;
    controls::RegisterChooserPartClasses();
    HWND owner = cc->hwndOwner && IsWindow(cc->hwndOwner) ? cc->hwndOwner : GetActiveWindow();
    const res::DialogTemplate chooser = controls::ChooserTemplate();
    const INT_PTR result =
        DialogBoxIndirectParam(nullptr, &chooser, owner, controls::ChooserProc, reinterpret_cast<LPARAM>(cc));
    return result == IDOK;
}
