// The six dialog templates: their frames, every control in template order, and the initial combo lists.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "platform/res/dialog_template.h"
#include "resources/resource.h"

namespace {

// The values are the Win32 style bits, so an expected style can be built with | and compared with
// the number a template stores.
constexpr DWORD WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_CAPTION = 0x00C00000,
                WS_SYSMENU = 0x00080000, WS_TABSTOP = 0x00010000, WS_VSCROLL = 0x00200000, WS_BORDER = 0x00800000;
constexpr DWORD DS_SETFONT = 0x40, DS_MODALFRAME = 0x80, WS_EX_APPWINDOW = 0x00040000;
// The low four bits of a button style are one number, not separate flags: BS_GROUPBOX (7) contains
// the bits of BS_AUTOCHECKBOX (3). A button's kind is therefore compared after masking with
// BS_TYPEMASK. BS_LEFTTEXT, BS_CENTER and BS_PUSHLIKE lie above that mask and are tested as bits
// of their own.
constexpr DWORD BS_PUSHBUTTON = 0, BS_AUTOCHECKBOX = 3, BS_GROUPBOX = 7, BS_OWNERDRAW = 0xB, BS_LEFTTEXT = 0x20,
                BS_CENTER = 0x300, BS_PUSHLIKE = 0x1000, BS_TYPEMASK = 0xF;
// The two combo kinds overlap in the same way: CBS_DROPDOWNLIST (3) includes the bit of
// CBS_DROPDOWN (2), so both low bits have to be compared together.
constexpr DWORD SS_CENTER = 1, CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3, CBS_SORT = 0x100, ES_AUTOHSCROLL = 0x80;
constexpr DWORD TBS_BOTH = 0x8, TBS_NOTICKS = 0x10;
// Becomes 0xFFFFFFFF. Several controls of one dialog may share this id, so it identifies none of
// them.
constexpr UINT kStatic = static_cast<UINT>(-1);

// Reports an unknown id as a non-fatal failure and returns an empty template, so callers can use
// the result without a null check. The fallback is static because a reference to it leaves the
// function.
const res::DialogTemplate& Dialog(UINT id) {
    const res::DialogTemplate* d = res::FindDialogTemplate(id);
    if (!d) ADD_FAILURE() << "no dialog " << id;
    static const res::DialogTemplate empty;
    return d ? *d : empty;
}

const res::DialogItemTemplate& Item(const res::DialogTemplate& d, UINT id) {
    // The first match in template order wins. A control with the shared id kStatic can't be
    // singled out this way and has to be reached by its position in d.items.
    for (const auto& item : d.items)
        if (item.id == id) return item;
    ADD_FAILURE() << "no control " << id << " in dialog " << d.id;
    static const res::DialogItemTemplate empty;
    return empty;
}

// The frame style is compared whole, without a mask, so an extra bit fails as surely as a missing
// one. The pages are plain WS_CHILD windows without WS_VISIBLE, while the main dialog is a visible
// popup.
TEST(DialogTemplates, FramesHaveTheirSizeStyleAndFont) {
    struct Frame {
        UINT id;
        int cx, cy;
        DWORD style;
        // Counts every item, those with the shared id kStatic included.
        std::size_t controls;
    };
    const Frame frames[] = {
        {IDD_ORVELBUTTONDEMO_DIALOG, 329, 241,
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 18},
        {IDD_BACKGROUND_PAGE, 230, 180, WS_CHILD | DS_SETFONT, 13},
        {IDD_TEXT_PAGE, 239, 180, WS_CHILD | DS_SETFONT, 39},
        {IDD_BITMAP_PAGE, 239, 180, WS_CHILD | DS_SETFONT, 30},
        {IDD_FOCUS_PAGE, 239, 180, WS_CHILD | DS_SETFONT, 42},
        {IDD_BUTTON_PAGE, 239, 180, WS_CHILD | DS_SETFONT, 37},
    };
    for (const auto& f : frames) {
        const auto& d = Dialog(f.id);
        EXPECT_EQ(d.cx, f.cx) << f.id;
        EXPECT_EQ(d.cy, f.cy) << f.id;
        EXPECT_EQ(d.style, f.style) << f.id;
        EXPECT_EQ(d.fontFace, "MS Sans Serif") << f.id;
        EXPECT_EQ(d.fontPointSize, 8) << f.id;
        EXPECT_EQ(d.items.size(), f.controls) << f.id;
        // A new set for each dialog: ids must be unique within one template, but two dialogs may
        // use the same id.
        std::set<UINT> ids;
        for (const auto& item : d.items) {
            EXPECT_EQ(item.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE) << f.id << "/" << item.id;
            // insert().second is false for an id already in the set. kStatic is left out because
            // the main dialog alone holds it twice.
            if (item.id != kStatic) {
                EXPECT_TRUE(ids.insert(item.id).second) << "duplicate " << item.id;
            }
        }
    }
    const auto& main = Dialog(IDD_ORVELBUTTONDEMO_DIALOG);
    EXPECT_EQ(main.caption, "OrvelButtonDemo");
    EXPECT_EQ(main.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(Dialog(IDD_TEXT_PAGE).caption, "");
    // An unknown id gives null, not an empty template. Dialog() above relies on this to notice a
    // missing one.
    EXPECT_EQ(res::FindDialogTemplate(999), nullptr);
}

// The dialog manager moves the focus in template order, so the position of each control matters
// here and not just its presence.
TEST(DialogTemplates, MainDialogControlsInTabOrder) {
    const auto& d = Dialog(IDD_ORVELBUTTONDEMO_DIALOG);
    const UINT order[] = {1000, 1008, 1009, 1010, 1011,    1012, kStatic, 1005, 1013,
                          1014, 1015, 1016, 1017, kStatic, 1004, 1069,    1006, 1100};
    // Has to stop the test on a mismatch: the loop below reads order[i] for each item, and later
    // checks use fixed positions up to 13.
    ASSERT_EQ(d.items.size(), std::size(order));
    for (std::size_t i = 0; i < d.items.size(); ++i) EXPECT_EQ(d.items[i].id, order[i]) << "position " << i;

    const auto& tab = d.items[0];
    EXPECT_EQ(tab.className, "SysTabControl32");
    EXPECT_EQ(tab.style & WS_TABSTOP, 0u) << "the tab control is no tab stop";
    EXPECT_EQ(tab.text, "Tab1");

    const auto& sample = Item(d, IDC_SAMPLE);
    EXPECT_EQ(sample.className, "Button");
    EXPECT_EQ(sample.style & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(sample.text, "I'm a Orvel Button");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array{sample.x, sample.y, sample.cx, sample.cy}), (std::array{262, 19, 60, 32}));

    // These eight are check boxes drawn as push buttons. The masked style must be exactly 3 |
    // 0x1000 | 0x10000 = 0x11003.
    for (UINT id : {1005u, 1013u, 1014u, 1015u, 1016u, 1017u, 1069u, 1006u}) {
        const auto& toggle = Item(d, id);
        EXPECT_EQ(toggle.style & (BS_TYPEMASK | BS_PUSHLIKE | WS_TABSTOP), BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP)
            << id;
    }
    // The mask still contains BS_PUSHLIKE but the expected value does not, so these five must be
    // ordinary check boxes: 0x10003.
    for (UINT id : {1008u, 1009u, 1010u, 1011u, 1012u})
        EXPECT_EQ(Item(d, id).style & (BS_TYPEMASK | BS_PUSHLIKE | WS_TABSTOP), BS_AUTOCHECKBOX | WS_TABSTOP) << id;

    // "Copy as C++" sits in the free space below "Use BackScreen", as wide as it.
    const auto& copy = Item(d, IDC_COPY_AS_CODE);
    EXPECT_EQ(copy.style & (BS_TYPEMASK | WS_TABSTOP), BS_PUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(copy.text, "Cop&y as C++");
    EXPECT_EQ((std::array{copy.x, copy.y, copy.cx, copy.cy}), (std::array{253, 182, 69, 13}));

    // This group box carries kStatic, as does the item at position 6, so Item() would return the
    // wrong one. Position 13 is confirmed by the order check above.
    const auto& disableMode = d.items[13];
    EXPECT_EQ(disableMode.text, "Disable mode");
    // WS_TABSTOP is in the mask and missing from the expected value, which also proves that the
    // group box is no tab stop.
    EXPECT_EQ(disableMode.style & (BS_TYPEMASK | BS_CENTER | WS_TABSTOP), BS_GROUPBOX | BS_CENTER);
    EXPECT_EQ((std::array{disableMode.x, disableMode.y, disableMode.cx, disableMode.cy}),
              (std::array{7, 198, 239, 39}));
}

TEST(DialogTemplates, PageControlsKeepTheirKindsAndPlaces) {
    struct Spot {
        UINT dialog, id;
        const char* className;
        // styleMask selects the bits a row vouches for, and style gives their values. Each bit in
        // style must also be in styleMask, or the row can never pass; a bit in the mask alone must
        // be clear in the template.
        DWORD styleMask, style;
        const char* text;
        int x, y, cx, cy;
    };
    // The usual mask for buttons. "Bo&ld", for example, must give 3 | 0x20 | 0x10000 = 0x10023, so
    // it is also shown not to be push-like. Other bits, such as BS_CENTER, are not looked at.
    const DWORD kind = BS_TYPEMASK | BS_PUSHLIKE | BS_LEFTTEXT | WS_TABSTOP;
    // Captions carry their mnemonics ("&"); what they show is otherwise the text the pages were drawn with.
    const Spot spots[] = {
        {IDD_BACKGROUND_PAGE, IDC_BG_SETCOLOR, "Button", kind, BS_PUSHBUTTON | WS_TABSTOP, "&Set Color", 14, 18, 44,
         12},
        {IDD_BACKGROUND_PAGE, IDC_BG_FOLLOW, "Button", kind, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, "Yes", 186, 74,
         26, 11},
        {IDD_TEXT_PAGE, IDC_TEXT_TEXT, "Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
         ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, "", 28, 14, 81, 12},
        {IDD_TEXT_PAGE, IDC_TEXT_FONT, "ComboBox", 0x3 | CBS_SORT | WS_VSCROLL, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL,
         "", 28, 30, 81, 94},
        {IDD_TEXT_PAGE, IDC_TEXT_BOLD, "Button", kind, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, "Bo&ld", 60, 85, 49,
         9},
        {IDD_TEXT_PAGE, IDC_POS_WRAP_RIGHT, "Button", kind, BS_PUSHBUTTON | WS_TABSTOP, "", 168, 64, 12, 12},
        {IDD_TEXT_PAGE, IDC_TEXT_PICKER, "Button", BS_TYPEMASK | WS_TABSTOP, BS_OWNERDRAW | WS_TABSTOP, "", 165, 28, 60,
         32},
        {IDD_BITMAP_PAGE, IDC_BMP_TRANSPARENCY, "msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP,
         TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, "Slider1", 11, 116, 67, 11},
        {IDD_BITMAP_PAGE, IDC_BMP_TRANSPARENCY_LABEL, "Static", 0x1F, SS_CENTER, "0", 84, 116, 21, 11},
        {IDD_BITMAP_PAGE, IDC_BMP_TRANSPARENCY_GROUP, "Button", BS_TYPEMASK, BS_GROUPBOX,
         "T&ransparency ( 0 invisible )", 4, 104, 109, 30},
        {IDD_BITMAP_PAGE, IDC_BMP_PREV, "Button", kind, BS_PUSHBUTTON | WS_TABSTOP, "", 49, 15, 12, 22},
        {IDD_FOCUS_PAGE, IDC_FOCUS_TEXT_BLUE, "msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP,
         TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, "Slider1", 153, 102, 54, 11},
        {IDD_FOCUS_PAGE, IDC_FOCUS_STRIKEOUT, "Button", kind, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, "Strikeout",
         153, 159, 54, 9},
        {IDD_FOCUS_PAGE, IDC_FOCUS_PICKER, "Button", BS_TYPEMASK | WS_TABSTOP, BS_OWNERDRAW | WS_TABSTOP, "", 165, 28,
         60, 32},
        {IDD_BUTTON_PAGE, IDC_BTN_CHECKSIZE_LABEL, "Static", 0x1F, SS_CENTER, "13", 211, 102, 18, 11},
        {IDD_BUTTON_PAGE, IDC_BTN_CLIPPING, "Button", kind, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, "No", 80, 73,
         28, 11},
        {IDD_BUTTON_PAGE, IDC_BTN_PREVIEW, "Button", BS_TYPEMASK | WS_TABSTOP, BS_OWNERDRAW | WS_TABSTOP, "", 153, 115,
         60, 32},
    };
    for (const auto& s : spots) {
        // A missing dialog or control yields the empty fallback, so the row fails and the loop
        // still goes on to the next one.
        const auto& item = Item(Dialog(s.dialog), s.id);
        // Adds the ids to failures of the checks below. Failures raised inside Dialog() and Item()
        // come earlier and name their ids themselves.
        SCOPED_TRACE(testing::Message() << "dialog " << s.dialog << " control " << s.id);
        EXPECT_EQ(item.className, s.className);
        EXPECT_EQ(item.style & s.styleMask, s.style);
        EXPECT_EQ(item.text, s.text);
        EXPECT_EQ((std::array{item.x, item.y, item.cx, item.cy}), (std::array{s.x, s.y, s.cx, s.cy}));
    }
}

TEST(DialogTemplates, CombosCarryTheirInitialLists) {
    using List = std::vector<std::string>;
    const List sounds = {"None", "Blop", "Photo", "Bubble", "Reverse"};
    struct Combo {
        UINT dialog, id;
        DWORD kind;
        // An empty list is an expectation too: the font combo must carry no strings in its
        // template.
        List items;
    };
    const Combo combos[] = {
        {IDD_TEXT_PAGE,
         IDC_TEXT_SIZE,
         CBS_DROPDOWN,
         {"8", "10", "12", "14", "16", "20", "24", "28", "32", "36", "42", "48"}},
        {IDD_TEXT_PAGE, IDC_TEXT_FONT, CBS_DROPDOWN, {}},
        {IDD_BUTTON_PAGE,
         IDC_BTN_TYPE,
         CBS_DROPDOWNLIST,
         {"Push", "Radio", "Radio Pushlike", "CheckBox", "CheckBox Pushlike"}},
        {IDD_BUTTON_PAGE, IDC_BTN_OVERSOUND, CBS_DROPDOWNLIST, sounds},
        {IDD_BUTTON_PAGE, IDC_BTN_PUSHEDSOUND, CBS_DROPDOWNLIST, sounds},
        {IDD_BUTTON_PAGE, IDC_BTN_CURSOR, CBS_DROPDOWNLIST, {"Default", "Hand", "Arrow"}},
    };
    for (const auto& c : combos) {
        const auto& item = Item(Dialog(c.dialog), c.id);
        EXPECT_EQ(item.className, "ComboBox") << c.id;
        // Masking with 0x3 tells the kinds apart; testing bit 2 alone would accept a
        // CBS_DROPDOWNLIST where CBS_DROPDOWN is expected.
        EXPECT_EQ(item.style & 0x3, c.kind) << c.id;
        EXPECT_EQ(item.style & (WS_VSCROLL | WS_TABSTOP), WS_VSCROLL | WS_TABSTOP) << c.id;
        // Compares the order of the strings as well as their text, since a combo's selection index
        // depends on it.
        EXPECT_EQ(item.initialStrings, c.items) << c.id;
    }
}

}  // namespace
