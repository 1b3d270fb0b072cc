#include "demo/StyleCode.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "resources/resource.h"

namespace {

constexpr int kStates = 4;
const char* const kStateNames[kStates] = {"STATE_NORMAL", "STATE_PUSHED", "STATE_OVER", "STATE_DISABLED"};

struct NamedId {
    UINT id;
    const char* name;
};
#define NAMED(id) \
    { id, #id }
const NamedId kResourceNames[] = {
    NAMED(IDB_PICTURE_161), NAMED(IDB_PICTURE_162),  NAMED(IDB_PICTURE_163),  NAMED(IDB_PICTURE_165),
    NAMED(IDB_PICTURE_166), NAMED(IDB_PICTURE_173),  NAMED(IDB_PICTURE_174),  NAMED(IDB_PICTURE_175),
    NAMED(IDB_PICTURE_176), NAMED(IDB_PICTURE_177),  NAMED(IDB_PICTURE_178),  NAMED(IDB_PICTURE_179),
    NAMED(IDB_PICTURE_180), NAMED(IDB_PICTURE_181),  NAMED(IDB_PICTURE_182),  NAMED(IDB_PICTURE_183),
    NAMED(IDB_BACKGROUND),  NAMED(IDR_WAVE_REVERSE), NAMED(IDR_WAVE_BLOP),    NAMED(IDR_WAVE_BUBBLE),
    NAMED(IDR_WAVE_PHOTO),  NAMED(IDC_CURSOR_HAND),  NAMED(IDC_CURSOR_ARROW),
};
const UINT kCursorIds[] = {IDC_CURSOR_HAND, IDC_CURSOR_ARROW};
#undef NAMED

std::string IdName(UINT id) {
    for (const NamedId& n : kResourceNames)
        if (n.id == id) return n.name;
    return std::to_string(id);
}

// ---- Values as C++

std::string Code(int n) { return std::to_string(n); }

std::string Colour(COLORREF cr) {
    return "RGB(" + std::to_string(GetRValue(cr)) + ", " + std::to_string(GetGValue(cr)) + ", " +
           std::to_string(GetBValue(cr)) + ")";
}

std::string Flag(BYTE b) { return b ? "TRUE" : "FALSE"; }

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
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", n);
    return buf;
}

std::string TextStyle(UINT n) {
    static const NamedId kBits[] = {{TEXTSTYLE_BOLD, "TEXTSTYLE_BOLD"},
                                    {TEXTSTYLE_ITALIC, "TEXTSTYLE_ITALIC"},
                                    {TEXTSTYLE_UNDERLINE, "TEXTSTYLE_UNDERLINE"},
                                    {TEXTSTYLE_STRIKEOUT, "TEXTSTYLE_STRIKEOUT"}};
    std::string out;
    UINT rest = n;
    for (const NamedId& b : kBits) {
        if (n & b.id) {
            out += (out.empty() ? "" : " | ") + std::string(b.name);
            rest &= ~b.id;
        }
    }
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
    for (unsigned char c : std::string(s.GetString())) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += char(c);
        } else {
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
        HWND hWnd = ::CreateWindowEx(0, "Button", strCaption, WS_CHILD | dwKind, 0, 0, rc.Width(), rc.Height(),
                                     ::GetParent(sample.GetSafeHwnd()), nullptr, nullptr, nullptr);
        if (hWnd == nullptr) return;
        ::SendMessage(hWnd, WM_SETFONT, WPARAM(sample.SendMessage(WM_GETFONT, 0, 0)), FALSE);
        m_btn.SubclassWindow(hWnd);
    }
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

class CStyleWriter {
public:
    explicit CStyleWriter(const std::string& name) : m_name(name) {}

    void Line(const std::string& text) { m_out << text << "\n"; }
    void Set(const std::string& member, const std::string& value) { Line(m_name + "." + member + " = " + value + ";"); }
    void Call(const std::string& call) { Line(m_name + "." + call + ";"); }

    // A per-state member: when every state differs from its default, one loop gives them all the value most of
    // them share and single writes follow for the rest; otherwise one write per state that differs.
    template <class T, class Format>
    void PerState(const char* member, const char* type, const T (&value)[4], const T (&deflt)[4], Format format) {
        bool bAllDiffer = true, bAnyDiffer = false;
        for (int i = 0; i < kStates; ++i) {
            bAllDiffer = bAllDiffer && !(value[i] == deflt[i]);
            bAnyDiffer = bAnyDiffer || !(value[i] == deflt[i]);
        }
        if (!bAnyDiffer) return;
        int nCommon = -1, nBest = 1;
        if (bAllDiffer) {
            for (int i = 0; i < kStates; ++i) {
                const int n = int(std::count(std::begin(value), std::end(value), value[i]));
                if (n > nBest) {
                    nBest = n;
                    nCommon = i;
                }
            }
        }
        if (nCommon >= 0)
            Line(std::string("for (") + type + "& v : " + m_name + "." + member + ") v = " + format(value[nCommon]) +
                 ";");
        for (int i = 0; i < kStates; ++i) {
            const bool bCovered = nCommon >= 0 ? value[i] == value[nCommon] : value[i] == deflt[i];
            if (!bCovered) Set(std::string(member) + "[" + kStateNames[i] + " - STATE_NORMAL]", format(value[i]));
        }
    }

    template <class T, class Format>
    void Scalar(const char* member, const T& value, const T& deflt, Format format) {
        if (!(value == deflt)) Set(member, format(value));
    }

    std::string Text() const { return m_out.str(); }

private:
    std::string m_name;
    std::ostringstream m_out;
};

template <class T>
void Copy(T (&to)[4], const T (&from)[4]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

}  // namespace

CString StyleAsCode(COrvelButton& sample, const SampleSources& sources, LPCTSTR strName) {
    CReferenceButton ref(sample);
    COrvelButton& d = ref.m_btn;
    CStyleWriter w(strName);
    const bool bCheckLook = sample.m_nButtonType != TYPE_PUSH && !sample.m_bPushLike;

    CRect rcClient;
    sample.GetClientRect(&rcClient);
    CString strCaption;
    sample.GetWindowText(strCaption);
    w.Line("// " + std::string(strName) + " attached (DDX_Control) to " + KindName(sample) + " of " +
           std::to_string(rcClient.Width()) + " x " + std::to_string(rcClient.Height()) + " pixels captioned " +
           Text(strCaption) + " in the dialog font.");
    const bool bBackScreenShows = sample.m_bmpBackScreen.GetSafeHandle() != nullptr &&
                                  std::find(std::begin(sample.m_bDrawBackground), std::end(sample.m_bDrawBackground),
                                            0) != std::end(sample.m_bDrawBackground);
    if (bBackScreenShows)
        w.Line(
            "// It shows a back screen where it draws no background: pass the picture of your dialog as the "
            "first argument of ApplySettings.");

    // Background and borders.
    w.PerState("m_crBackground", "COLORREF", sample.m_crBackground, d.m_crBackground, Colour);
    w.PerState("m_bDrawBackground", "BYTE", sample.m_bDrawBackground, d.m_bDrawBackground, Flag);
    w.PerState("m_nBorderSize", "int", sample.m_nBorderSize, d.m_nBorderSize, Code);
    w.PerState("m_n3DEffect", "int", sample.m_n3DEffect, d.m_n3DEffect, Effect);
    w.PerState("m_bFollowBackground", "BYTE", sample.m_bFollowBackground, d.m_bFollowBackground, Flag);

    // Text. A check box's text rectangles are laid out by the settings pass; a push look's empty rectangle
    // becomes the client rectangle there, so that is what the defaults are compared as.
    w.PerState("m_strText", "CString", sample.m_strText, d.m_strText, Text);
    w.PerState("m_strFontName", "CString", sample.m_strFontName, d.m_strFontName, Text);
    w.PerState("m_nFontHeight", "int", sample.m_nFontHeight, d.m_nFontHeight, Code);
    w.PerState("m_crText", "COLORREF", sample.m_crText, d.m_crText, Colour);
    w.PerState("m_nTextStyle", "UINT", sample.m_nTextStyle, d.m_nTextStyle, TextStyle);
    w.PerState("m_nTextPosition", "UINT", sample.m_nTextPosition, d.m_nTextPosition, Position);
    if (!bCheckLook) {
        CRect rcDefault[4];
        for (int i = 0; i < kStates; ++i) rcDefault[i] = d.m_rcText[i].IsRectEmpty() ? d.m_rcClient : d.m_rcText[i];
        w.PerState("m_rcText", "CRect", sample.m_rcText, rcDefault, Rect);
    }
    w.PerState("m_bTextFollow", "BYTE", sample.m_bTextFollow, d.m_bTextFollow, Flag);

    // Bitmaps: loaded by id; a rectangle only where it is not the one the settings pass gives the picture at
    // its size and place.
    bool bAnyBitmap = false;
    for (int i = 0; i < kStates; ++i)
        bAnyBitmap = bAnyBitmap || (sample.m_pBitmap[i] != nullptr && sources.nBitmapId[i] != 0);
    if (bAnyBitmap) {
        std::string args;
        for (int i : {0, -1, 1, 2, 3})
            args += i < 0 ? ", FALSE" : (i ? ", " : "") + (sample.m_pBitmap[i] ? IdName(sources.nBitmapId[i]) : "0");
        w.Call("LoadBitmaps(" + args + ")");
        d.m_bDrawBitmap = 1;  // the settings pass switches the layer on for a loaded picture
    }
    w.PerState("m_nBitmapPosition", "UINT", sample.m_nBitmapPosition, d.m_nBitmapPosition, Position);
    {
        const int nWidest = *std::max_element(std::begin(sample.m_nBorderSize), std::end(sample.m_nBorderSize));
        CRect rcContent = sample.m_rcClient;
        rcContent.DeflateRect(nWidest + 1, nWidest + 1);
        CRect rcPlaced[4];
        for (int i = 0; i < kStates; ++i) {
            if (sample.m_pBitmap[i] == nullptr) {
                rcPlaced[i] = d.m_rcBitmap[i];
                continue;
            }
            const CRect rcKept = sample.m_rcBitmap[i];
            sample.m_rcBitmap[i] = CRect(0, 0, sample.m_sizeBitmap[i].cx, sample.m_sizeBitmap[i].cy);
            sample.PlaceBitmapRect(rcContent, STATE_NORMAL + i);
            rcPlaced[i] = sample.m_rcBitmap[i];
            sample.m_rcBitmap[i] = rcKept;
        }
        w.PerState("m_rcBitmap", "CRect", sample.m_rcBitmap, rcPlaced, Rect);
    }
    w.PerState("m_crTransparent1", "COLORREF", sample.m_crTransparent1, d.m_crTransparent1, Colour);
    w.PerState("m_crTransparent2", "COLORREF", sample.m_crTransparent2, d.m_crTransparent2, Colour);
    w.PerState("m_bTransparentMode", "BYTE", sample.m_bTransparentMode, d.m_bTransparentMode, Flag);
    w.PerState("m_nAlpha", "int", sample.m_nAlpha, d.m_nAlpha, Code);
    w.PerState("m_bBitmapFollow", "BYTE", sample.m_bBitmapFollow, d.m_bBitmapFollow, Flag);

    // Shape. Rounded corners clip every state in the settings pass.
    w.Scalar("m_nCornerWidth", sample.m_nCornerWidth, d.m_nCornerWidth, Code);
    w.Scalar("m_nCornerHeight", sample.m_nCornerHeight, d.m_nCornerHeight, Code);
    if (sample.m_nCornerWidth == 0 && sample.m_nCornerHeight == 0)
        w.PerState("m_bClipping", "BYTE", sample.m_bClipping, d.m_bClipping, Flag);
    w.PerState("m_crClip1", "COLORREF", sample.m_crClip1, d.m_crClip1, Colour);
    w.PerState("m_crClip2", "COLORREF", sample.m_crClip2, d.m_crClip2, Colour);
    w.Scalar("m_bBackScreenFollow", sample.m_bBackScreenFollow, d.m_bBackScreenFollow, Flag);
    if (bCheckLook) {
        // The settings pass moves the glyph from where it starts: write where it must start.
        CRect rcStart = sample.m_rcCheck;
        const CSize move = sample.GetGlyphMove();
        rcStart.OffsetRect(-move.cx, -move.cy);
        w.Scalar("m_rcCheck", rcStart, CRect(0, 0, 13, 13), Rect);
    }

    // Focus effect.
    w.Scalar("m_bFocusEffect", sample.m_bFocusEffect, d.m_bFocusEffect, Flag);
    w.Scalar("m_nFocusBackRed", sample.m_nFocusBackRed, d.m_nFocusBackRed, Code);
    w.Scalar("m_nFocusBackGreen", sample.m_nFocusBackGreen, d.m_nFocusBackGreen, Code);
    w.Scalar("m_nFocusBackBlue", sample.m_nFocusBackBlue, d.m_nFocusBackBlue, Code);
    w.Scalar("m_nFocusBorderRed", sample.m_nFocusBorderRed, d.m_nFocusBorderRed, Code);
    w.Scalar("m_nFocusBorderGreen", sample.m_nFocusBorderGreen, d.m_nFocusBorderGreen, Code);
    w.Scalar("m_nFocusBorderBlue", sample.m_nFocusBorderBlue, d.m_nFocusBorderBlue, Code);
    w.Scalar("m_nFocusTextRed", sample.m_nFocusTextRed, d.m_nFocusTextRed, Code);
    w.Scalar("m_nFocusTextGreen", sample.m_nFocusTextGreen, d.m_nFocusTextGreen, Code);
    w.Scalar("m_nFocusTextBlue", sample.m_nFocusTextBlue, d.m_nFocusTextBlue, Code);
    w.Scalar("m_nFocusTextStyle", sample.m_nFocusTextStyle, d.m_nFocusTextStyle, TextStyle);
    w.Scalar("m_nFocusTextSize", sample.m_nFocusTextSize, d.m_nFocusTextSize, Code);
    w.Scalar("m_rcFocus", sample.m_rcFocus, d.m_rcFocus, Rect);

    // Media.
    if (sample.m_bSoundEnabled)
        w.Call("SetSounds(" + (sample.m_nPushedSound ? IdName(sample.m_nPushedSound) : "0") + ", " +
               (sample.m_nOverSound ? IdName(sample.m_nOverSound) : "0") + ")");
    if (sample.m_hCursor != nullptr)
        for (UINT id : kCursorIds)
            if (HCURSOR(::LoadImage(sample.m_hInstance, MAKEINTRESOURCE(id), IMAGE_CURSOR, 0, 0, LR_SHARED)) ==
                sample.m_hCursor)
                w.Call("SetButtonCursor(" + IdName(id) + ")");
    if (sources.bTooltip)
        w.Call("SetTooltipText(" + Text(sources.strTooltip) + ", " + Colour(sources.crTooltipText) + ", " +
               Colour(sources.crTooltipBack) + ")");
    if (!sample.m_strAccessibleName.IsEmpty()) w.Call("SetAccessibleName(" + Text(sample.m_strAccessibleName) + ")");

    // The layers switched off go through the settings pass's disable mask, which acts after it.
    int nMask = 0;
    if (!sample.m_bDrawText) nMask |= 0x02;
    if (!sample.m_bDrawBitmap && d.m_bDrawBitmap) nMask |= 0x04;
    if (!sample.m_bDrawBorder) nMask |= 0x08;
    if (!sample.m_bDrawFocusRect) nMask |= 0x10;
    if (sample.m_bDrawBitmap && !d.m_bDrawBitmap) w.Set("m_bDrawBitmap", "TRUE");
    char szMask[16];
    std::snprintf(szMask, sizeof szMask, nMask ? "0x%02X" : "-1", nMask);
    w.Call(std::string("ApplySettings(NULL, ") + szMask + ", " + Flag(sample.m_bChecked) + ")");
    w.Call("InvalidateRect(NULL, TRUE)");
    return CString(w.Text().c_str());
}
