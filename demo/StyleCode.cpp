/*
 * Writes the C++ that gives a plain button the sample's look, by comparing the sample with a
 * hidden reference button of the same kind and writing only what differs. StyleAsCode creates that
 * reference, then passes it and one CStyleWriter through the heading, the pictures, the rows of
 * StyleMembers(), the sounds, cursor and tooltip, and last the ApplySettings call. The reference
 * is shared and not constant: WriteBitmaps marks its bitmap layer as on, so it has to run before
 * anything is compared. Much of the code predicts what ApplySettings will compute by itself, so
 * that those values are not written as differences.
 */
#include "demo/StyleCode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "control/OrvelButtonStyle.h"
#include "resources/resource.h"

namespace {

constexpr int kStates = 4;
// Entry i names the state STATE_NORMAL + i. The written subscripts and PlacedBitmapRects both
// count states that way, so the order here must follow the constants.
const char* const kStateNames[kStates] = {"STATE_NORMAL", "STATE_PUSHED", "STATE_OVER", "STATE_DISABLED"};

struct NamedId {
    UINT id;
    const char* name;
};
// The # operator takes its argument unexpanded, so the name stays as spelled even where the id is
// a macro for a number.
#define NAMED(id) \
    { id, #id }
// An id left out of this table is still written, but as a bare number.
const NamedId kResourceNames[] = {
    NAMED(IDB_PICTURE_161), NAMED(IDB_PICTURE_162),  NAMED(IDB_PICTURE_163),  NAMED(IDB_PICTURE_165),
    NAMED(IDB_PICTURE_166), NAMED(IDB_PICTURE_173),  NAMED(IDB_PICTURE_174),  NAMED(IDB_PICTURE_175),
    NAMED(IDB_PICTURE_176), NAMED(IDB_PICTURE_177),  NAMED(IDB_PICTURE_178),  NAMED(IDB_PICTURE_179),
    NAMED(IDB_PICTURE_180), NAMED(IDB_PICTURE_181),  NAMED(IDB_PICTURE_182),  NAMED(IDB_PICTURE_183),
    NAMED(IDB_BACKGROUND),  NAMED(IDR_WAVE_REVERSE), NAMED(IDR_WAVE_BLOP),    NAMED(IDR_WAVE_BUBBLE),
    NAMED(IDR_WAVE_PHOTO),  NAMED(IDC_CURSOR_HAND),  NAMED(IDC_CURSOR_ARROW),
};
// WriteMedia can recognise only these cursors; a sample with another one gets no cursor statement.
const UINT kCursorIds[] = {IDC_CURSOR_HAND, IDC_CURSOR_ARROW};
#undef NAMED

// The lookup goes by number alone across pictures, sounds and cursors, so if two entries shared a
// number, the earlier name would be written.
std::string IdName(UINT id) {
    for (const NamedId& n : kResourceNames)
        if (n.id == id) return n.name;
    return std::to_string(id);
}

// ---- Values as C++

std::string Code(int n) { return std::to_string(n); }

// A COLORREF keeps red in its lowest byte: 0x00E6D7C8 is written as RGB(200, 215, 230). The top
// byte is not written.
std::string Colour(COLORREF cr) {
    return "RGB(" + std::to_string(GetRValue(cr)) + ", " + std::to_string(GetGValue(cr)) + ", " +
           std::to_string(GetBValue(cr)) + ")";
}

std::string Flag(BYTE b) { return b ? "TRUE" : "FALSE"; }

// The four numbers are edges, not a place and a size.
std::string Rect(const CRect& rc) {
    return "CRect(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ", " + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

std::string Effect(int n) {
    switch (n) {
        case EFFECT_FLAT:
            return "EFFECT_FLAT";
        case EFFECT_UP:
            return "EFFECT_UP";
        case EFFECT_DOWN:
            return "EFFECT_DOWN";
        default:
            return std::to_string(n);
    }
}

// A value that matches no single name is written in hexadecimal, so it still reaches the generated
// statement.
std::string Position(UINT n) {
    static const NamedId kPositions[] = {
        {POS_TOP_LEFT, "POS_TOP_LEFT"},           {POS_TOP_CENTER, "POS_TOP_CENTER"},
        {POS_TOP_RIGHT, "POS_TOP_RIGHT"},         {POS_MIDDLE_LEFT, "POS_MIDDLE_LEFT"},
        {POS_MIDDLE_CENTER, "POS_MIDDLE_CENTER"}, {POS_MIDDLE_RIGHT, "POS_MIDDLE_RIGHT"},
        {POS_BOTTOM_LEFT, "POS_BOTTOM_LEFT"},     {POS_BOTTOM_CENTER, "POS_BOTTOM_CENTER"},
        {POS_BOTTOM_RIGHT, "POS_BOTTOM_RIGHT"},   {POS_WRAP_LEFT, "POS_WRAP_LEFT"},
        {POS_WRAP_CENTER, "POS_WRAP_CENTER"},     {POS_WRAP_RIGHT, "POS_WRAP_RIGHT"},
    };
    for (const NamedId& p : kPositions)
        if (p.id == n) return p.name;
    // Eight hexadecimal digits, the 0x prefix and the ending null take 11 characters, so a 32-bit
    // value fits.
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", n);
    return buf;
}

// Splits the value into its named bits, joined by |. Bold with italic gives TEXTSTYLE_BOLD |
// TEXTSTYLE_ITALIC.
std::string TextStyle(UINT n) {
    static const NamedId kBits[] = {{TEXTSTYLE_BOLD, "TEXTSTYLE_BOLD"},
                                    {TEXTSTYLE_ITALIC, "TEXTSTYLE_ITALIC"},
                                    {TEXTSTYLE_UNDERLINE, "TEXTSTYLE_UNDERLINE"},
                                    {TEXTSTYLE_STRIKEOUT, "TEXTSTYLE_STRIKEOUT"}};
    std::string out;
    // Loses each bit that gets a name, so what is left at the end are the bits that no name
    // covers.
    UINT rest = n;
    for (const NamedId& b : kBits) {
        if (n & b.id) {
            out += (out.empty() ? "" : " | ") + std::string(b.name);
            rest &= ~b.id;
        }
    }
    // Unnamed bits are added as one number. A style of zero also comes here, because the statement
    // needs some value: it is written as 0x0.
    if (rest != 0 || out.empty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%X", rest);
        out += (out.empty() ? "" : " | ") + std::string(buf);
    }
    return out;
}

// A narrow string literal; every byte outside printable ASCII as a three-digit octal escape, which no following
// character can extend.
std::string Text(const CString& s) {
    std::string out = "\"";
    // The bytes are read as unsigned: a negative char would be widened with its sign and print as
    // far more than three octal digits, which the buffer below could not hold.
    for (unsigned char c : std::string(s.GetString())) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += char(c);
        } else {
            // The question mark comes here too and becomes \077, so that two of them in a caption
            // cannot start a trigraph. The UTF-8 bytes C3 A9 become \303\251.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

// ---- The defaults of the sample's kind

// A hidden button of the sample's kind, size, caption and font beside it, attached as the sample was: its
// members are the defaults a program's own button starts from.
class CReferenceButton {
public:
    explicit CReferenceButton(COrvelButton& sample) {
        DWORD dwKind = BS_PUSHBUTTON;
        if (sample.m_nButtonType == TYPE_CHECKBOX) dwKind = BS_AUTOCHECKBOX;
        else if (sample.m_nButtonType == TYPE_RADIO) dwKind = BS_AUTORADIOBUTTON;
        if (sample.m_bPushLike) dwKind |= BS_PUSHLIKE;
        if (sample.m_bLeftText) dwKind |= BS_LEFTTEXT;
        CRect rc;
        sample.GetClientRect(&rc);
        CString strCaption;
        sample.GetWindowText(strCaption);
        // Without WS_VISIBLE the window never shows, although it is a child of the sample's own
        // parent.
        HWND hWnd = ::CreateWindowEx(0, "Button", strCaption, WS_CHILD | dwKind, 0, 0, rc.Width(), rc.Height(),
                                     ::GetParent(sample.GetSafeHwnd()), nullptr, nullptr, nullptr);
        // If creation fails, m_btn stays unattached and the sample is compared with the values its
        // constructor gave it.
        if (hWnd == nullptr) return;
        ::SendMessage(hWnd, WM_SETFONT, WPARAM(sample.SendMessage(WM_GETFONT, 0, 0)), FALSE);
        // Attached last, so that the kind, size, caption and font are already in place for
        // whatever the attaching reads from them.
        m_btn.SubclassWindow(hWnd);
    }
    // The window goes while m_btn is still whole. The font was only borrowed from the sample, so
    // it is not deleted here.
    ~CReferenceButton() {
        if (m_btn.GetSafeHwnd() != nullptr) m_btn.DestroyWindow();
    }
    COrvelButton m_btn;
};

// The template statement that makes a button of this kind, with its article.
const char* KindName(const COrvelButton& b) {
    if (b.m_nButtonType == TYPE_CHECKBOX) return b.m_bPushLike ? "an AUTOCHECKBOX with BS_PUSHLIKE" : "an AUTOCHECKBOX";
    if (b.m_nButtonType == TYPE_RADIO)
        return b.m_bPushLike ? "an AUTORADIOBUTTON with BS_PUSHLIKE" : "an AUTORADIOBUTTON";
    return "a PUSHBUTTON";
}

// ---- Writing the statements

std::string Format(StyleCode code, const StyleValue& value) {
    // Texts and rectangles are recognised by what the variant holds, so the row's code matters
    // only for numbers.
    if (const CString* text = std::get_if<CString>(&value)) return Text(*text);
    if (const CRect* rect = std::get_if<CRect>(&value)) return Rect(*rect);
    // A value of any other type would throw std::bad_variant_access here.
    const long long n = std::get<long long>(value);
    switch (code) {
        case StyleCode::Colour:
            return Colour(COLORREF(n));
        case StyleCode::Flag:
            return Flag(BYTE(n));
        case StyleCode::Effect:
            return Effect(int(n));
        case StyleCode::Position:
            return Position(UINT(n));
        case StyleCode::TextStyle:
            return TextStyle(UINT(n));
        default:
            return Code(int(n));
    }
}

using StateValues = std::array<StyleValue, 4>;

StateValues ValuesOf(const StyleMember& row, const COrvelButton& button) {
    StateValues values;
    // A row without states fills only entry 0; the others stay default-constructed and must not be
    // read as values.
    for (int i = 0; i < (row.bPerState ? kStates : 1); ++i) values[size_t(i)] = row.Get(button, i);
    return values;
}

class CStyleWriter {
public:
    explicit CStyleWriter(const std::string& name) : m_name(name) {}

    void Line(const std::string& text) { m_out << text << "\n"; }
    void Set(const std::string& member, const std::string& value) { Line(m_name + "." + member + " = " + value + ";"); }
    void Call(const std::string& call) { Line(m_name + "." + call + ";"); }

    // A row's values where they differ from the defaults. A per-state member whose every state differs gets one
    // loop giving them all the value most of them share, and single writes follow for the rest; otherwise one
    // write per state that differs.
    void Member(const StyleMember& row, const StateValues& value, const StateValues& deflt) {
        if (!row.bPerState) {
            // Only entry 0 is filled for such a row.
            if (value[0] == deflt[0]) return;
            if (row.exportAs == StyleExport::BySetter)
                Call(std::string(row.pszSetter) + "(" + Format(row.code, value[0]) + ")");
            else Set(row.pszName, Format(row.code, value[0]));
            return;
        }
        // The loop form writes to all four states, so it is considered only when none of them can
        // keep its default.
        bool bAllDiffer = true, bAnyDiffer = false;
        for (int i = 0; i < kStates; ++i) {
            bAllDiffer = bAllDiffer && !(value[i] == deflt[i]);
            bAnyDiffer = bAnyDiffer || !(value[i] == deflt[i]);
        }
        if (!bAnyDiffer) return;
        // Starting the best count at 1 means a value must occur at least twice to earn a loop;
        // four different values get four single writes.
        int nCommon = -1, nBest = 1;
        if (bAllDiffer) {
            for (int i = 0; i < kStates; ++i) {
                const int n = int(std::count(value.begin(), value.end(), value[i]));
                // A tie keeps the earlier state's value. With defaults of 0, the values 5, 5, 7, 7
                // give a loop writing 5, then single writes of 7 for STATE_OVER and
                // STATE_DISABLED.
                if (n > nBest) {
                    nBest = n;
                    nCommon = i;
                }
            }
        }
        if (nCommon >= 0)
            Line(std::string("for (") + row.pszType + "& v : " + m_name + "." + row.pszName +
                 ") v = " + Format(row.code, value[nCommon]) + ";");
        for (int i = 0; i < kStates; ++i) {
            // What a state already holds at this point is the loop's value if a loop was written,
            // and otherwise its default.
            const bool bCovered = nCommon >= 0 ? value[i] == value[nCommon] : value[i] == deflt[i];
            if (!bCovered)
                Set(std::string(row.pszName) + "[" + kStateNames[i] + " - STATE_NORMAL]", Format(row.code, value[i]));
        }
    }

    std::string Text() const { return m_out.str(); }

private:
    std::string m_name;
    std::ostringstream m_out;
};

// The size in dialog units, which a resource script gives, beside the pixels they make.
std::string SizeOf(const CRect& rc) {
    // Four units make 6 pixels across and eight make 13 down, so 75 x 23 pixels come out as 50 x
    // 14 units.
    const int cxUnits = MulDiv(rc.Width(), 4, 6), cyUnits = MulDiv(rc.Height(), 8, 13);
    const std::string pixels = std::to_string(rc.Width()) + " x " + std::to_string(rc.Height()) + " pixels";
    // MulDiv rounds, so the units are turned back into pixels to see whether they really make this
    // size. A width of 76 gives 51 units, which make 77 pixels, so it has no whole number.
    if (MulDiv(cxUnits, 6, 4) != rc.Width() || MulDiv(cyUnits, 13, 8) != rc.Height())
        return pixels + " (no whole number of dialog units makes it)";
    return std::to_string(cxUnits) + " x " + std::to_string(cyUnits) + " dialog units (" + pixels + ")";
}

void WriteHeading(CStyleWriter& w, COrvelButton& sample, LPCTSTR strName) {
    CRect rcClient;
    sample.GetClientRect(&rcClient);
    CString strCaption;
    sample.GetWindowText(strCaption);
    w.Line("// " + std::string(strName) + " attached (DDX_Control) to " + KindName(sample) + " of " + SizeOf(rcClient) +
           " captioned " + Text(strCaption) + " in the dialog font.");
    // The back screen matters only if there is one and at least one state leaves its background
    // undrawn.
    const bool bBackScreenShows = sample.m_bmpBackScreen.GetSafeHandle() != nullptr &&
                                  std::find(std::begin(sample.m_bDrawBackground), std::end(sample.m_bDrawBackground),
                                            0) != std::end(sample.m_bDrawBackground);
    if (bBackScreenShows)
        w.Line(
            "// It shows a back screen where it draws no background: pass the picture of your dialog as the "
            "first argument of ApplySettings.");
}

// Pictures are loaded by id. States that share the normal state's picture (a disabled one then shows it as a
// silhouette) are loaded with bAll and no id of their own, the short form LoadBitmaps(id, TRUE) when all three do.
void WriteBitmaps(CStyleWriter& w, COrvelButton& sample, const SampleSources& sources, COrvelButton& d) {
    std::string names[kStates];
    bool bAny = false, bShared = false;
    for (int i = 0; i < kStates; ++i) {
        // A state needs both a loaded picture in the sample and a known id in the sources; without
        // the id there is nothing to write.
        const bool bShown = sample.m_pBitmap[i] != nullptr && sources.nBitmapId[i] != 0;
        // Sharing is recognised by the state using the very same device context as the normal
        // state.
        const bool bSharesNormal = i > 0 && bShown && sample.m_pBitmapDC[i] == sample.m_pBitmapDC[0];
        names[i] = bShown && !bSharesNormal ? IdName(sources.nBitmapId[i]) : "0";
        bAny = bAny || bShown;
        bShared = bShared || bSharesNormal;
    }
    if (!bAny) return;
    std::string args = names[0] + (bShared ? ", TRUE" : ", FALSE");
    // Trailing zeros are dropped only when a state shares the normal picture. One picture for all
    // states ends as (id, TRUE), a disabled state with its own as (id, TRUE, 0, 0, id), and
    // without sharing all four ids are written.
    int nLast = kStates - 1;
    while (nLast > 0 && names[nLast] == "0" && bShared) --nLast;
    for (int i = 1; i <= nLast; ++i) args += ", " + names[i];
    w.Call("LoadBitmaps(" + args + ")");
    d.m_bDrawBitmap = 1;  // the settings pass switches the layer on for a loaded picture
}

// Where the settings pass places each state's picture at its size and place; no bitmap keeps the default.
StateValues PlacedBitmapRects(COrvelButton& sample, const COrvelButton& d) {
    const int nWidest = *std::max_element(std::begin(sample.m_nBorderSize), std::end(sample.m_nBorderSize));
    CRect rcContent = sample.m_rcClient;
    // A widest border of 2 leaves the content 3 pixels in from each edge.
    rcContent.DeflateRect(nWidest + 1, nWidest + 1);
    StateValues placed;
    for (int i = 0; i < kStates; ++i) {
        if (sample.m_pBitmap[i] == nullptr) {
            placed[size_t(i)] = d.m_rcBitmap[i];
            continue;
        }
        // PlaceBitmapRect leaves its result in the sample's own member, so the real rectangle is
        // kept here and put back below; otherwise writing the code would move the sample's
        // pictures.
        const CRect rcKept = sample.m_rcBitmap[i];
        // Placing starts from the picture's full size at the origin, not from where the sample
        // shows it now.
        sample.m_rcBitmap[i] = CRect(0, 0, sample.m_sizeBitmap[i].cx, sample.m_sizeBitmap[i].cy);
        sample.PlaceBitmapRect(rcContent, STATE_NORMAL + i);
        placed[size_t(i)] = sample.m_rcBitmap[i];
        sample.m_rcBitmap[i] = rcKept;
    }
    return placed;
}

// One row of the style, against the defaults the settings pass will make of it.
void WriteMember(CStyleWriter& w, const StyleMember& row, COrvelButton& sample, const COrvelButton& d) {
    const bool bCheckLook = sample.m_nButtonType != TYPE_PUSH && !sample.m_bPushLike;
    const bool bRounded = sample.m_nCornerWidth != 0 || sample.m_nCornerHeight != 0;
    // These are working copies: the cases below may adjust either side of the comparison without
    // touching the sample or the reference.
    StateValues value = ValuesOf(row, sample), deflt = ValuesOf(row, d);
    switch (row.exportAs) {
        case StyleExport::TextRect:
            // A check look's text rectangles are laid out by the settings pass; a push look's empty one becomes
            // the client rectangle there.
            if (bCheckLook) return;
            for (int i = 0; i < kStates; ++i)
                if (d.m_rcText[i].IsRectEmpty()) deflt[size_t(i)] = d.m_rcClient;
            break;
        case StyleExport::BitmapRect:
            deflt = PlacedBitmapRects(sample, d);
            break;
        case StyleExport::Clipping:
            if (bRounded) return;  // rounded corners clip every state in the settings pass
            break;
        case StyleExport::CheckRect: {
            if (!bCheckLook) return;
            // The settings pass moves the glyph from where it starts: write where it must start.
            CRect rcStart = sample.m_rcCheck;
            // If the pass moves the glyph 3 to the right and it now stands at 10, the code must
            // write 7.
            const CSize move = sample.GetGlyphMove();
            rcStart.OffsetRect(-move.cx, -move.cy);
            value[0] = rcStart;
            break;
        }
        // WriteSettingsPass handles these rows, so writing them here would state the same layer
        // twice.
        case StyleExport::DisableMask:
            return;
        default:
            break;
    }
    w.Member(row, value, deflt);
}

void WriteMedia(CStyleWriter& w, COrvelButton& sample, const SampleSources& sources) {
    if (sample.m_bSoundEnabled)
        w.Call("SetSounds(" + (sample.m_nPushedSound ? IdName(sample.m_nPushedSound) : "0") + ", " +
               (sample.m_nOverSound ? IdName(sample.m_nOverSound) : "0") + ")");
    // With LR_SHARED, loading the same cursor resource again gives the same handle, so comparing
    // handles tells which id the sample uses. Shared cursors must not be destroyed, so nothing is
    // freed.
    if (sample.m_hCursor != nullptr)
        for (UINT id : kCursorIds)
            if (HCURSOR(::LoadImage(sample.m_hInstance, MAKEINTRESOURCE(id), IMAGE_CURSOR, 0, 0, LR_SHARED)) ==
                sample.m_hCursor)
                w.Call("SetButtonCursor(" + IdName(id) + ")");
    // The tooltip comes from the sources because the button cannot report it.
    if (sources.bTooltip)
        w.Call("SetTooltipText(" + Text(sources.strTooltip) + ", " + Colour(sources.crTooltipText) + ", " +
               Colour(sources.crTooltipBack) + ")");
}

// The layers switched off go through the settings pass's disable mask, which acts after it; the check state
// is the pass's to give.
void WriteSettingsPass(CStyleWriter& w, const COrvelButton& sample, const COrvelButton& d) {
    static const NamedId kDisableBits[] = {{DISABLE_BACKGROUND, "DISABLE_BACKGROUND"},
                                           {DISABLE_TEXT, "DISABLE_TEXT"},
                                           {DISABLE_BITMAP, "DISABLE_BITMAP"},
                                           {DISABLE_BORDER, "DISABLE_BORDER"},
                                           {DISABLE_FOCUSRECT, "DISABLE_FOCUSRECT"}};
    int nMask = 0;
    for (const StyleMember& row : StyleMembers()) {
        if (row.exportAs != StyleExport::DisableMask) continue;
        const bool bOn = std::get<long long>(row.Get(sample, 0)) != 0;
        const bool bOnByDefault = std::get<long long>(row.Get(d, 0)) != 0;
        // A layer that is off in both buttons needs neither a bit nor a write; one that is on only
        // in the sample is set to TRUE ahead of the ApplySettings call.
        if (!bOn && bOnByDefault) nMask |= row.nDisableBit;
        if (bOn && !bOnByDefault) w.Set(row.pszName, "TRUE");
    }
    // The names follow the order of kDisableBits, whatever the order of the rows; a bit missing
    // from that table would not appear in the text.
    std::string mask;
    for (const NamedId& bit : kDisableBits)
        if (nMask & int(bit.id)) mask += (mask.empty() ? "" : " | ") + std::string(bit.name);
    // With no layer to switch off, -1 is written in place of a mask.
    w.Call("ApplySettings(NULL, " + (mask.empty() ? std::string("-1") : mask) + ", " + Flag(sample.m_bChecked) + ")");
    w.Call("InvalidateRect(NULL, TRUE)");
}

}  // namespace

CString StyleAsCode(COrvelButton& sample, const SampleSources& sources, LPCTSTR strName) {
    // The reference window lives until this function returns, so d below stays valid for every
    // step.
    CReferenceButton ref(sample);
    COrvelButton& d = ref.m_btn;
    CStyleWriter w(strName);
    WriteHeading(w, sample, strName);
    WriteBitmaps(w, sample, sources, d);
    for (const StyleMember& row : StyleMembers()) WriteMember(w, row, sample, d);
    WriteMedia(w, sample, sources);
    WriteSettingsPass(w, sample, d);
    return CString(w.Text().c_str());
}
