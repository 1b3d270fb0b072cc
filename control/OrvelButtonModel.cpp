// The button's data: construction, the defaults set at attachment, the per-state setters and the getters.
#include "control/OrvelButton.h"
#include "control/OrvelButtonStyle.h"

#include <algorithm>
#include <type_traits>

// Holds the button's per-state data as parallel arrays of four, indexed normal, pushed, over,
// disabled. Attachment runs through PreSubclassWindow, which reads the button's kind from the
// window style and then fills every style member from a table of defaults. Setters only store
// values; regions and the bitmap pointers are derived in a separate step, so a stored value alone
// does not rebuild them. Getters turn a state constant into an array index and answer an unknown
// state with a zero value. The paint and region code reads the same members, partly through these
// getters.
IMPLEMENT_DYNCREATE(COrvelButton, CButton)

namespace {

constexpr int kStates = 4;
constexpr int kDisabled = STATE_DISABLED - STATE_NORMAL;  // the disabled state's index in the per-state arrays

// A value that isEmpty accepts counts as "not given". With bAll it is replaced by the normal
// value, otherwise the state keeps what it had. The fallback is values[0] itself, even when that
// is empty too, so bAll with nothing given writes the empty value to all four states.
template <class T, class IsEmpty>
void StorePerState(T (&member)[4], const T (&values)[4], BOOL bAll, IsEmpty isEmpty) {
    for (int i = 0; i < kStates; ++i) {
        if (!isEmpty(values[i])) member[i] = values[i];
        else if (bAll) member[i] = values[0];
    }
}

// Flags have no "not given" value, so all four are overwritten on each call. With bAll the other
// three arguments are ignored. Results are stored as exactly 0 or 1.
template <class T>
void StoreFlags(T (&member)[4], BOOL bNormal, BOOL bAll, BOOL bPushed, BOOL bOver, BOOL bDisabled) {
    const BOOL values[4] = {bNormal, bPushed, bOver, bDisabled};
    for (int i = 0; i < kStates; ++i) member[i] = T(bAll ? bNormal : values[i]) ? 1 : 0;
}

}  // namespace

COrvelButton::COrvelButton() {
    // Only the members are constructed here; their values exist from attachment on. Scalars still start
    // at zero so that a button painted or destroyed before attachment behaves.
    m_bChecked = m_bMouseDown = m_bFocused = m_bPushLike = m_bDraggedIn = 0;
    m_bHover = m_bTracking = FALSE;
    m_bLeftText = 0;
    m_bDrawBitmap = m_bDrawText = m_bDrawBorder = 0;
    // Both at zero means square corners; DrawItem and ApplyRoundedCorners treat either one being
    // nonzero as rounded.
    m_nCornerWidth = m_nCornerHeight = 0;
    m_bBackScreenFollow = 0;
    m_nState = STATE_NORMAL;
    m_nButtonType = TYPE_PUSH;
    m_nFocusBackRed = m_nFocusBackGreen = m_nFocusBackBlue = 0;
    m_nFocusBorderRed = m_nFocusBorderGreen = m_nFocusBorderBlue = 0;
    m_nFocusTextRed = m_nFocusTextGreen = m_nFocusTextBlue = 0;
    m_nFocusTextStyle = 0;
    m_nFocusTextSize = 0;
    m_bFocusEffect = m_bDrawFocusRect = 0;
    // While this is set, DrawItem keeps the system's ODS_NOFOCUSRECT and ODS_NOACCEL bits, and the
    // focus rectangle stays away when the first is present.
    m_bFollowCues = 1;
    m_nHiddenCues = 0;
    m_hInstance = nullptr;
    m_nPushedSound = m_nOverSound = 0;
    m_hCursor = nullptr;
    m_bSoundEnabled = 0;
    m_rcClient.SetRectEmpty();
    m_rcCheck.SetRect(0, 0, 13, 13);
    m_rcFocus.SetRectEmpty();
    for (int i = 0; i < kStates; ++i) {
        m_bBitmapRgnValid[i] = m_bShapeRgnValid[i] = 0;
        m_pBitmap[i] = nullptr;
        m_rcBitmap[i].SetRectEmpty();
        m_crTransparent1[i] = m_crTransparent2[i] = 0;
        m_pBitmapDC[i] = nullptr;
        m_nBitmapPosition[i] = POS_MIDDLE_CENTER;
        m_sizeBitmap[i] = CSize(0, 0);
        m_pBitmapRgn[i] = nullptr;
        m_bBitmapFollow[i] = m_bTransparentMode[i] = 0;
        m_nAlpha[i] = 255;
        m_nFontHeight[i] = 0;
        m_crText[i] = 0;
        m_nTextPosition[i] = POS_MIDDLE_CENTER;
        m_nTextStyle[i] = 0;
        m_rcText[i].SetRectEmpty();
        m_bTextFollow[i] = 0;
        m_n3DEffect[i] = EFFECT_FLAT;
        m_nBorderSize[i] = 0;
        for (int k = 0; k < 4; ++k) m_crBorder[k][i] = 0;
        m_bFollowBackground[i] = 0;
        m_crClip1[i] = m_crClip2[i] = 0;
        m_bClipping[i] = 0;
        m_pShapeRgn[i] = nullptr;
        m_crBackground[i] = 0;
        m_bDrawBackground[i] = 0;
        m_hDCBitmap[i] = nullptr;
        m_hDCBitmapOwner[i] = nullptr;
    }
}

COrvelButton::~COrvelButton() {
    // Each state's bitmap is freed once: take it out of the bitmap object if that still holds it, delete the
    // DC it is selected in, then the bitmap. The members' own destructors release the rest.
    for (int i = 0; i < kStates; ++i) {
        // Detach gives up the handle without deleting it, so the CBitmap destructor cannot delete
        // the same bitmap a second time. The handles are compared because the object may hold a
        // different bitmap by now.
        if (m_hDCBitmap[i] && HBITMAP(m_bitmap[i].GetSafeHandle()) == m_hDCBitmap[i]) m_bitmap[i].Detach();
        // The DC goes before its bitmap, since GDI does not delete a bitmap that is still selected
        // into a DC.
        m_dcBitmap[i].DeleteDC();
    }
    FreeOrphanedBitmaps();
    FreeBackScreen();
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
}

// The result is applied to x and y alike: raised content moves up and left, sunken content down
// and right. BuildStateRegions scans one extra pixel on each side for this offset, so a larger
// step here needs a larger margin there.
int COrvelButton::FollowOffset(int n3DEffect) {
    if (n3DEffect == EFFECT_UP) return -1;
    if (n3DEffect == EFFECT_DOWN) return 1;
    return 0;
}

// The widest border of all four states sets the margin, so the content area stays put when the
// state changes. With sizes 2, 2, 3, 2 and a client of 100 by 30, the margin is 3 + 1 = 4 and the
// result is (4, 4, 96, 26).
CRect COrvelButton::ContentRect() const {
    int widest = 0;
    for (int i = 0; i < kStates; ++i) widest = std::max(widest, m_nBorderSize[i]);
    // A border can never be wider than the button; keeping the margin bounded keeps the arithmetic sound.
    widest = std::min(widest, 1 << 16);
    CRect rc = m_rcClient;
    rc.DeflateRect(widest + 1, widest + 1);
    return rc;
}

// Bounds the stored client rectangle by 4096 a side and then by the real window, which limits the
// bitmaps that painting and region scanning create. A stored width of 10000 on a window 200 wide
// becomes 4096, then 200. Without a window only the first bound applies.
CRect COrvelButton::VisibleClient() const {
    constexpr int kMaxSide = 4096;
    CRect rc = m_rcClient;
    // The sum is done in 64 bits because left + 4096 could overflow a LONG when left is near its
    // maximum.
    rc.right = LONG(std::min<long long>(rc.right, (long long)rc.left + kMaxSide));
    rc.bottom = LONG(std::min<long long>(rc.bottom, (long long)rc.top + kMaxSide));
    if (m_hWnd != nullptr) {
        CRect window;
        ::GetClientRect(m_hWnd, &window);
        rc.right = std::min(rc.right, std::max(rc.left, window.right));
        rc.bottom = std::min(rc.bottom, std::max(rc.top, window.bottom));
    }
    // An inverted rectangle collapses to an empty one, so callers never see a negative width or
    // height.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

// MFC calls this once the window handle is attached. The kind must be detected first, because
// ResetStyle bases its defaults on m_nButtonType and m_bPushLike.
void COrvelButton::PreSubclassWindow() {
    DetectButtonType();
    ResetStyle();
    CButton::PreSubclassWindow();
}

void COrvelButton::DetectButtonType() {
    const DWORD style = DWORD(::GetWindowLong(m_hWnd, GWL_STYLE));
    // 1.-2. Only the automatic check box and radio become check boxes and radios; the radio test wins.
    const UINT type = style & 0xFF;
    m_nButtonType = TYPE_PUSH;
    // BS_AUTOCHECKBOX is 0x03 and passes only this test; BS_AUTORADIOBUTTON is 0x09, and 0x09 &
    // 0x03 is 1, so it passes only the next. BS_OWNERDRAW is 0x0B and contains both patterns, so
    // the kind has to be read before that style is set below.
    if ((type & 0x03) == 0x03) m_nButtonType = TYPE_CHECKBOX;
    if ((type & 0x09) == 0x09) m_nButtonType = TYPE_RADIO;
    // 3. The button keeps its own copies of these; the style is not read again.
    m_bPushLike = (style & BS_PUSHLIKE) ? 1 : 0;
    m_bLeftText = (style & BS_LEFTTEXT) ? 1 : 0;
    // 4. From now on the system asks for every picture.
    SendMessage(BM_SETSTYLE, WPARAM(type | BS_OWNERDRAW), TRUE);
}

void COrvelButton::ResetStyle() {
    // 1. What the defaults depend on: the system colours, the kind (taken from the window style by
    //    DetectButtonType just before), the window's font, caption and client rectangle.
    StyleDefaults defaults{};
    defaults.crFace = ::GetSysColor(COLOR_BTNFACE);
    defaults.crText = ::GetSysColor(COLOR_BTNTEXT);
    defaults.crGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    defaults.crInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);
    defaults.bPushLook = m_nButtonType == TYPE_PUSH || m_bPushLike;
    // A negative LOGFONT height means character height rather than cell height. This value stays
    // only when the window reports no font.
    defaults.nFontHeight = -11;
    if (HFONT font = HFONT(SendMessage(WM_GETFONT, 0, 0))) {
        LOGFONT lf{};
        if (::GetObject(font, sizeof(lf), &lf) != 0) {
            defaults.strFaceName = lf.lfFaceName;
            defaults.nFontHeight = lf.lfHeight;
        }
    }
    if (defaults.strFaceName.IsEmpty()) defaults.strFaceName = "MS Sans Serif";  // the dialog font, when none
    GetWindowText(defaults.strCaption);
    GetClientRect(&m_rcClient);
    defaults.rcClient = m_rcClient;

    // 2. Every member of the style.
    for (const StyleMember& row : StyleMembers())
        for (int i = 0; i < (row.bPerState ? kStates : 1); ++i) row.Set(*this, i, row.Default(defaults, i));
    // Border colours are indexed by kind first and state second, unlike the other per-state
    // arrays.
    for (int i = 0; i < kStates; ++i)
        for (int k = 0; k < 4; ++k) m_crBorder[k][i] = (i == kDisabled) ? defaults.crInactiveBorder : defaults.crFace;

    // 3. Interaction flags.
    m_bHover = m_bTracking = FALSE;
    m_bFocused = m_bMouseDown = m_bChecked = m_bDraggedIn = 0;

    // 4. What the settings pass derives: shapes, and the bitmaps' regions and DCs. Bitmaps themselves stay
    //    loaded.
    for (int i = 0; i < kStates; ++i) {
        // Regions, their valid flags and the pointers to them are cleared together. Several states
        // may point at the normal state's region, so a pointer left behind would lead to a deleted
        // one.
        m_rgnShape[i].DeleteObject();
        m_bShapeRgnValid[i] = 0;
        m_rgnBitmap[i].DeleteObject();
        m_bBitmapRgnValid[i] = 0;
        // With this null, DrawItem skips the bitmap layer and BuildStateRegions returns early for
        // the state.
        m_pBitmap[i] = nullptr;
        m_pBitmapDC[i] = nullptr;
        m_pBitmapRgn[i] = nullptr;
        m_pShapeRgn[i] = nullptr;
        m_sizeBitmap[i] = CSize(0, 0);
    }
    FreeBackScreen();

    // 5. Media.
    m_nPushedSound = m_nOverSound = 0;
    m_bSoundEnabled = 0;
    m_hInstance = AfxGetResourceHandle();
    m_hCursor = nullptr;
}

// ---- Setters

void COrvelButton::SetBackgroundColor(COLORREF crNormal, BOOL bAll, COLORREF crPushed, COLORREF crOver,
                                      COLORREF crDisabled) {
    // The current face colour stands for "not given". If red is passed with bAll, face for pushed
    // and over, and blue for disabled, the states become red, red, red, blue.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF values[4] = {crNormal, crPushed, crOver, crDisabled};
    StorePerState(m_crBackground, values, bAll, [face](COLORREF c) { return c == face; });
}

void COrvelButton::SetBorderSizes(int nNormal, BOOL bAll, int nPushed, int nOver, int nDisabled) {
    const int values[4] = {nNormal, nPushed, nOver, nDisabled};
    // Size 2 stands for "not given": (3, TRUE, 2, 2, 5) stores 3, 3, 3, 5, while (3, FALSE, 2, 2,
    // 5) leaves pushed and over unchanged.
    StorePerState(m_nBorderSize, values, bAll, [](int n) { return n == 2; });
}

void COrvelButton::SetTexts(const CString& strNormal, BOOL bAll, const CString& strPushed, const CString& strOver,
                            const CString& strDisabled) {
    const CString values[4] = {strNormal, strPushed, strOver, strDisabled};
    // An empty string without bAll keeps the old text, so clearing a state's text takes bAll and
    // an empty normal text.
    StorePerState(m_strText, values, bAll, [](const CString& s) { return s.IsEmpty(); });
}

void COrvelButton::SetTextRects(CRect rcNormal, BOOL bAll, CRect rcPushed, CRect rcOver, CRect rcDisabled) {
    const CRect values[4] = {rcNormal, rcPushed, rcOver, rcDisabled};
    // A rectangle with zero or negative width or height counts as "not given", wherever it lies.
    StorePerState(m_rcText, values, bAll, [](const CRect& r) { return ::IsRectEmpty(&r) != FALSE; });
}

void COrvelButton::SetBitmapRects(CRect rcNormal, BOOL bAll, CRect rcPushed, CRect rcOver, CRect rcDisabled) {
    const CRect values[4] = {rcNormal, rcPushed, rcOver, rcDisabled};
    StorePerState(m_rcBitmap, values, bAll, [](const CRect& r) { return ::IsRectEmpty(&r) != FALSE; });
}

void COrvelButton::SetTransparentModes(BOOL bNormal, BOOL bAll, BOOL bPushed, BOOL bOver, BOOL bDisabled) {
    StoreFlags(m_bTransparentMode, bNormal, bAll, bPushed, bOver, bDisabled);
}

void COrvelButton::SetClipping(BOOL bNormal, BOOL bAll, BOOL bPushed, BOOL bOver, BOOL bDisabled) {
    // ApplyRoundedCorners passes TRUE, TRUE and three FALSE values, which switches clipping on for
    // all four states.
    StoreFlags(m_bClipping, bNormal, bAll, bPushed, bOver, bDisabled);
}

void COrvelButton::SetDrawBackground(BOOL bNormal, BOOL bAll, BOOL bPushed, BOOL bOver, BOOL bDisabled) {
    StoreFlags(m_bDrawBackground, bNormal, bAll, bPushed, bOver, bDisabled);
}

// ---- Getters

#define ORVEL_STATE_GETTER(type, name, expr)            \
    type COrvelButton::name(int nState) {               \
        const int s = StateIndex(nState);               \
        if (s < 0) return std::type_identity_t<type>{}; \
        return expr;                                    \
    }

// The pointer getters return null for an unknown state. Otherwise they point into the button's own
// data, and a region pointer may be shared by several states, so a change made through it can show
// in more than one. The type_identity_t wrapper lets pointer types such as CRect* be
// value-initialised with braces.
ORVEL_STATE_GETTER(COLORREF, GetBackgroundColor, m_crBackground[s])
ORVEL_STATE_GETTER(BOOL, GetDrawBackground, m_bDrawBackground[s] ? TRUE : FALSE)
ORVEL_STATE_GETTER(int, Get3DEffect, m_n3DEffect[s])
ORVEL_STATE_GETTER(int, GetBorderSize, m_nBorderSize[s])
ORVEL_STATE_GETTER(CString, GetText, m_strText[s])
ORVEL_STATE_GETTER(CString, GetFontName, m_strFontName[s])
ORVEL_STATE_GETTER(int, GetFontHeight, m_nFontHeight[s])
ORVEL_STATE_GETTER(COLORREF, GetTextColor, m_crText[s])
ORVEL_STATE_GETTER(UINT, GetTextPosition, m_nTextPosition[s])
ORVEL_STATE_GETTER(UINT, GetTextStyle, m_nTextStyle[s])
ORVEL_STATE_GETTER(BOOL, GetTextFollow, m_bTextFollow[s] ? TRUE : FALSE)
ORVEL_STATE_GETTER(CRect*, GetTextRect, &m_rcText[s])
ORVEL_STATE_GETTER(CBitmap*, GetBitmap, m_pBitmap[s])
ORVEL_STATE_GETTER(CDC*, GetBitmapDC, m_pBitmapDC[s])
ORVEL_STATE_GETTER(CRgn*, GetBitmapRgn, m_pBitmapRgn[s])
ORVEL_STATE_GETTER(CRect*, GetBitmapRect, &m_rcBitmap[s])
ORVEL_STATE_GETTER(CSize*, GetBitmapSize, &m_sizeBitmap[s])
ORVEL_STATE_GETTER(UINT, GetBitmapPosition, m_nBitmapPosition[s])
ORVEL_STATE_GETTER(BOOL, GetBitmapFollow, m_bBitmapFollow[s] ? TRUE : FALSE)
ORVEL_STATE_GETTER(COLORREF, GetTransparentColor1, m_crTransparent1[s])
ORVEL_STATE_GETTER(COLORREF, GetTransparentColor2, m_crTransparent2[s])
ORVEL_STATE_GETTER(BOOL, GetTransparentMode, m_bTransparentMode[s] ? TRUE : FALSE)
ORVEL_STATE_GETTER(int, GetAlpha, m_nAlpha[s])
ORVEL_STATE_GETTER(BOOL, GetClipping, m_bClipping[s] ? TRUE : FALSE)
ORVEL_STATE_GETTER(COLORREF, GetClipColor1, m_crClip1[s])
ORVEL_STATE_GETTER(COLORREF, GetClipColor2, m_crClip2[s])
ORVEL_STATE_GETTER(CRgn*, GetShapeRgn, m_pShapeRgn[s])

#undef ORVEL_STATE_GETTER

COLORREF COrvelButton::GetBorderColor(int nState, int nKind) {
    const int s = StateIndex(nState);
    if (s < 0) return 0;
    // Kinds run from 1 to 4 and others are clamped: 0 reads row 0 and 7 reads row 3. DrawRounded
    // uses 1 and 3 for the outer frame, 2 and 4 for the inner one.
    const int kind = std::clamp(nKind, 1, 4);
    return m_crBorder[kind - 1][s];
}
