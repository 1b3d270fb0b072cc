// COrvelButton: an owner-drawn button whose whole appearance is data, kept per visual state
// (normal, pushed, mouse over, disabled). It attaches to a window of the system button class, paints every
// picture off screen in one blit, and behaves as a push button, a check box or a radio button.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/afxwin.h"

#ifndef afx_msg
#define afx_msg
#endif

// Visual states; every per-state array is indexed by state code - STATE_NORMAL.
constexpr int STATE_NORMAL = 260;
constexpr int STATE_PUSHED = 261;
constexpr int STATE_OVER = 262;
constexpr int STATE_DISABLED = 263;

// Focus colour codes for GetFocusColor.
constexpr int FOCUSCLR_BORDER1 = 264;
constexpr int FOCUSCLR_BORDER2 = 265;
constexpr int FOCUSCLR_BORDER3 = 266;
constexpr int FOCUSCLR_BORDER4 = 267;
constexpr int FOCUSCLR_BACKGROUND = 268;
constexpr int FOCUSCLR_TEXT = 269;

// Button kinds.
constexpr int TYPE_PUSH = 270;
constexpr int TYPE_CHECKBOX = 271;
constexpr int TYPE_RADIO = 272;

// 3D effects of the border.
constexpr int EFFECT_FLAT = 257;
constexpr int EFFECT_UP = 258;
constexpr int EFFECT_DOWN = 259;

// Placement codes: text drawing formats shared by the caption and the bitmap.
constexpr UINT POS_TOP_LEFT = 0x20;
constexpr UINT POS_TOP_CENTER = 0x21;
constexpr UINT POS_TOP_RIGHT = 0x22;
constexpr UINT POS_MIDDLE_LEFT = 0x24;
constexpr UINT POS_MIDDLE_CENTER = 0x25;
constexpr UINT POS_MIDDLE_RIGHT = 0x26;
constexpr UINT POS_BOTTOM_LEFT = 0x28;
constexpr UINT POS_BOTTOM_CENTER = 0x29;
constexpr UINT POS_BOTTOM_RIGHT = 0x2A;
// Word-wrapped captions, from the top of the rectangle (text only).
constexpr UINT POS_WRAP_LEFT = 0x10;
constexpr UINT POS_WRAP_CENTER = 0x11;
constexpr UINT POS_WRAP_RIGHT = 0x12;

// Text style bits.
constexpr UINT TEXTSTYLE_BOLD = 0x20;
constexpr UINT TEXTSTYLE_ITALIC = 0x40;
constexpr UINT TEXTSTYLE_UNDERLINE = 0x80;
constexpr UINT TEXTSTYLE_STRIKEOUT = 0x100;

// ApplySettings' disable mask: each bit switches one drawing layer off after the pass (-1 switches none).
constexpr int DISABLE_BACKGROUND = 0x01;  // the background fill of all four states
constexpr int DISABLE_TEXT = 0x02;
constexpr int DISABLE_BITMAP = 0x04;
constexpr int DISABLE_BORDER = 0x08;
constexpr int DISABLE_FOCUSRECT = 0x10;

// Posted by a radio that becomes checked to the other controls of its dialog group.
constexpr UINT WM_ORVELBUTTON_UNCHECK = WM_USER + 100;

class COrvelButton : public CButton {
    DECLARE_DYNCREATE(COrvelButton)

public:
    COrvelButton();
    ~COrvelButton() override;

    // ---- Interaction state
    BYTE m_bChecked;
    BYTE m_bMouseDown;
    BYTE m_bFocused;
    BYTE m_bPushLike;
    BYTE m_bDraggedIn;
    BOOL m_bHover;
    BOOL m_bTracking;
    BYTE m_bLeftText;
    BYTE m_bBitmapRgnValid[4];
    BYTE m_bShapeRgnValid[4];

    // ---- Bitmaps
    CBitmap m_bitmap[4];
    CBitmap* m_pBitmap[4];
    CRect m_rcBitmap[4];
    COLORREF m_crTransparent1[4];
    COLORREF m_crTransparent2[4];
    CDC m_dcBitmap[4];
    CDC* m_pBitmapDC[4];
    UINT m_nBitmapPosition[4];
    CSize m_sizeBitmap[4];
    CRgn m_rgnBitmap[4];
    CRgn* m_pBitmapRgn[4];
    BYTE m_bBitmapFollow[4];
    BYTE m_bTransparentMode[4];
    BYTE m_bDrawBitmap;
    int m_nAlpha[4];

    // ---- Text
    CString m_strText[4];
    CString m_strFontName[4];
    int m_nFontHeight[4];
    COLORREF m_crText[4];
    UINT m_nTextPosition[4];
    UINT m_nTextStyle[4];
    CRect m_rcText[4];
    BYTE m_bTextFollow[4];
    BYTE m_bDrawText;

    // ---- Background, borders and 3D effect
    int m_n3DEffect[4];
    int m_nBorderSize[4];
    COLORREF m_crBorder[4][4];  // [kind - 1][state]
    BYTE m_bFollowBackground[4];
    BYTE m_bDrawBorder;

    // ---- Shape and back screen
    CBitmap m_bmpBackScreen;
    int m_nCornerWidth;
    int m_nCornerHeight;
    BYTE m_bBackScreenFollow;
    CRect m_rcCheck;
    COLORREF m_crClip1[4];
    COLORREF m_crClip2[4];
    BYTE m_bClipping[4];
    CDC m_dcBackScreen;
    CRgn m_rgnShape[4];
    CRgn* m_pShapeRgn[4];

    // ---- Geometry and paint state
    CRect m_rcClient;
    int m_nState;
    int m_nButtonType;

    // ---- Focus effect
    int m_nFocusBackRed, m_nFocusBackGreen, m_nFocusBackBlue;
    int m_nFocusBorderRed, m_nFocusBorderGreen, m_nFocusBorderBlue;
    int m_nFocusTextRed, m_nFocusTextGreen, m_nFocusTextBlue;
    UINT m_nFocusTextStyle;
    int m_nFocusTextSize;
    CRect m_rcFocus;
    BYTE m_bFocusEffect;
    BYTE m_bDrawFocusRect;
    // 1: the focus rectangle and mnemonic underlines wait for the window's keyboard cues, as the system's
    // own controls do; 0: they are part of the button's look and show whenever it is focused.
    BYTE m_bFollowCues;
    // The cues the current paint leaves out (ODS_NOFOCUSRECT, ODS_NOACCEL), from its draw request.
    UINT m_nHiddenCues;

    // ---- Background colour and media
    COLORREF m_crBackground[4];
    BYTE m_bDrawBackground[4];
    HINSTANCE m_hInstance;
    UINT m_nPushedSound;
    UINT m_nOverSound;
    HCURSOR m_hCursor;
    BYTE m_bSoundEnabled;
    CToolTipCtrl m_ToolTip;
    // What assistive tools call the button; empty: the caption it shows. A button without a caption (a
    // picture alone) should be given one.
    CString m_strAccessibleName;

    // ---- Per-state setters: normal value, bAll, then pushed, over, disabled. An empty value leaves its
    // state alone unless bAll hands it the normal value.
    void SetBackgroundColor(COLORREF crNormal, BOOL bAll = FALSE, COLORREF crPushed = ::GetSysColor(COLOR_BTNFACE),
                            COLORREF crOver = ::GetSysColor(COLOR_BTNFACE),
                            COLORREF crDisabled = ::GetSysColor(COLOR_BTNFACE));
    void SetBorderSizes(int nNormal, BOOL bAll = FALSE, int nPushed = 2, int nOver = 2, int nDisabled = 2);
    void SetTexts(const CString& strNormal, BOOL bAll = FALSE, const CString& strPushed = CString(),
                  const CString& strOver = CString(), const CString& strDisabled = CString());
    void SetTextRects(CRect rcNormal, BOOL bAll = FALSE, CRect rcPushed = CRect(0, 0, 0, 0),
                      CRect rcOver = CRect(0, 0, 0, 0), CRect rcDisabled = CRect(0, 0, 0, 0));
    void SetBitmapRects(CRect rcNormal, BOOL bAll = FALSE, CRect rcPushed = CRect(0, 0, 0, 0),
                        CRect rcOver = CRect(0, 0, 0, 0), CRect rcDisabled = CRect(0, 0, 0, 0));
    void LoadBitmaps(UINT idNormal, BOOL bAll = FALSE, UINT idPushed = 0, UINT idOver = 0, UINT idDisabled = 0);
    // Flag setters have no empty value: all four are stored, and bAll gives every state the normal flag.
    void SetTransparentModes(BOOL bNormal, BOOL bAll = FALSE, BOOL bPushed = FALSE, BOOL bOver = FALSE,
                             BOOL bDisabled = FALSE);
    void SetClipping(BOOL bNormal, BOOL bAll = FALSE, BOOL bPushed = FALSE, BOOL bOver = FALSE, BOOL bDisabled = FALSE);
    void SetDrawBackground(BOOL bNormal, BOOL bAll = FALSE, BOOL bPushed = FALSE, BOOL bOver = FALSE,
                           BOOL bDisabled = FALSE);

    // ---- Getters: a state code in, that state's value out; any other code yields zero.
    COLORREF GetBackgroundColor(int nState);
    BOOL GetDrawBackground(int nState);
    int Get3DEffect(int nState);
    int GetBorderSize(int nState);
    COLORREF GetBorderColor(int nState, int nKind);
    CString GetText(int nState);
    CString GetFontName(int nState);
    int GetFontHeight(int nState);
    COLORREF GetTextColor(int nState);
    UINT GetTextPosition(int nState);
    UINT GetTextStyle(int nState);
    BOOL GetTextFollow(int nState);
    CRect* GetTextRect(int nState);
    CBitmap* GetBitmap(int nState);
    CDC* GetBitmapDC(int nState);
    CRgn* GetBitmapRgn(int nState);
    CRect* GetBitmapRect(int nState);
    CSize* GetBitmapSize(int nState);
    UINT GetBitmapPosition(int nState);
    BOOL GetBitmapFollow(int nState);
    COLORREF GetTransparentColor1(int nState);
    COLORREF GetTransparentColor2(int nState);
    BOOL GetTransparentMode(int nState);
    int GetAlpha(int nState);
    BOOL GetClipping(int nState);
    COLORREF GetClipColor1(int nState);
    COLORREF GetClipColor2(int nState);
    CRgn* GetShapeRgn(int nState);

    // ---- Colour arithmetic
    static COLORREF ShadeColor(COLORREF cr, int nKind, int n3DEffect);
    static COLORREF ShiftColor(COLORREF cr, int nRedPercent, int nGreenPercent, int nBluePercent);
    COLORREF GetFocusColor(int nState, int nWhat);

    // ---- Layout, regions, back screen
    void PlaceBitmapRect(CRect rcContent, int nState);
    // How far the settings pass moves m_rcCheck from where it stands (the glyph starts at the origin).
    CSize GetGlyphMove() const;
    // Replaces pRgn's region with the pixels of pDC inside (0,0,cx,cy) whose colour is neither cr1 nor cr2.
    static void RegionFromBitmap(CDC* pDC, CRgn* pRgn, SIZE* pSize, COLORREF cr1, COLORREF cr2);
    void DrawBackScreen(int nState, CDC* pDC);
    void DrawRounded(CDC* pDC, int nState);

    // ---- Media
    void SetTooltipText(CString strText, COLORREF crText, COLORREF crBack);
    void SetButtonCursor(UINT nCursorID);
    void SetSounds(UINT nPushedID, UINT nOverID);
    void PlayStateSound(int nState);
    void RelayToolTipEvent(UINT message, WPARAM wParam, LPARAM lParam);
    void SetAccessibleName(const CString& strName) { m_strAccessibleName = strName; }

    // ---- Assistive tools: the button's kind, check and caption as they are now
    BOOL OnAccessibleQuery(user::a11y::Query& query) override;

    // ---- Framework overrides
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // ---- The button's own layers and set-up steps, in slot order
    virtual void DrawBackground(CDC* pDC, CRect rect, int nState);
    virtual void DrawBorder(CDC* pDC, CRect rect, int nState);
    virtual void DrawBitmap(CDC* pDC, int nState);
    virtual void DrawButtonText(CDC* pDC, CRect rect, int nState);
    virtual void DrawFocus(CDC* pDC, int nState);
    virtual void BuildStateRegions(int nState);
    virtual void ApplySettings(HBITMAP hBackScreenSource, int nDisableMask, BOOL bCheck);

protected:
    void PreSubclassWindow() override;
    void DetectButtonType();
    void ResetStyle();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnSetCheck(WPARAM nCheck, LPARAM lParam);
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUncheck(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The name assistive tools read for the look of nState: the one given, its caption, else the normal one.
    CString AccessibleName(int nState) const;
    // Tells assistive tools of a name that changed since they last heard it (a new caption, or a look whose
    // caption differs); from the paint, where the change first shows.
    void TellNameIfChanged(int nState);
    CString m_strToldName;
    BOOL m_bNameTold = FALSE;

    // Index of a state code into the per-state arrays, or -1 for any other code.
    static int StateIndex(int nState) {
        return (nState >= STATE_NORMAL && nState <= STATE_DISABLED) ? nState - STATE_NORMAL : -1;
    }
    // How far a layer that follows the 3D effect moves, on both axes: up-left when raised, down-right when sunken.
    static int FollowOffset(int n3DEffect);
    // The client rectangle less the widest border of the four states plus one pixel.
    CRect ContentRect() const;
    // The part of m_rcClient that can ever be seen: no larger than the window, nor than a sane bound.
    CRect VisibleClient() const;
    // The caption's logical font for a state, with the focus effect's style and size while focused.
    LOGFONT CaptionLogFont(int nState) const;
    // That font, created for one call and selected into its DC until the call ends; then deselected and deleted.
    class CaptionFont {
    public:
        CaptionFont(const COrvelButton& button, CDC* pDC, int nState);
        ~CaptionFont();
        CaptionFont(const CaptionFont&) = delete;
        CaptionFont& operator=(const CaptionFont&) = delete;

    private:
        HDC m_hDC;
        HFONT m_hFont = nullptr;
        HGDIOBJ m_hOld = nullptr;
    };
    // The rectangle the caption of a state is drawn in, moved with the 3D effect when it follows it.
    CRect CaptionRect(int nState) const;
    // The outline the last paint covered: the client rectangle, or rounded corners of this size on it. When a
    // paint's rounded outline differs from the last one, the parent repaints outside it.
    struct PaintedOutline {
        bool rounded = false;
        int cornerWidth = 0, cornerHeight = 0;
        CSize size{0, 0};
        bool operator==(const PaintedOutline&) const = default;
    };
    PaintedOutline m_lastOutline;
    void RevealParentOutside(CRgn* pRoundedShape);
    // The paint's first step: while a press is held, the pushed bit follows the cursor; true when it changed,
    // and the paint that follows draws.
    bool SyncHeldPress();
    // The paint's window shape: the state's shape region when it shapes the window, else the full rectangle.
    void ShapeWindow(int nState, bool bShaped);
    // Whether a state gives the window its shape region (clipping on, a shape and a bitmap DC for it).
    bool ShapesWindow(int nState);
    // Whether the cursor at a screen point is over the button for a press held on it: against the shape the
    // button shows while pushed, whatever the shape of the state painted now.
    bool IsOverForPress(POINT screen);
    // The mouse-move step: also run by the settings pass with no keys and (0,0).
    bool MouseMoveStep(UINT nFlags, CPoint point);  // true when the step ran to its end

    // Bitmap ownership. A state's bitmap lives in its memory DC once the settings pass has run, but deleting
    // a DC leaves its bitmap alive; these remember which bitmap each DC holds so that it is freed exactly once
    // when the DC is replaced, deleted by a user, or destroyed with the button.
    HBITMAP m_hDCBitmap[4];
    HDC m_hDCBitmapOwner[4];
    void FreeOrphanedBitmaps();
    void FreeStateBitmap(int nIndex);
    void SelectIntoStateDC(int nIndex, CDC* pRefDC);

    // Scans made during the current settings pass, so that states drawing the same pixels share one scan.
    struct ScannedArea {
        CPoint origin;
        CSize size;
        std::vector<COLORREF> colours;  // row after row
    };
    using ScannedPixels = std::shared_ptr<const ScannedArea>;
    struct RegionScan {
        ScannedPixels pixels;
        COLORREF cr1, cr2;
        CRgn* result;
    };
    std::vector<RegionScan> m_passScans;
    bool m_bSharingScans = false;  // only inside the settings pass, while nothing else touches the regions
    void ScanInto(CRgn* pRgn, const ScannedPixels& pixels, COLORREF cr1, COLORREF cr2);

    // The bitmap layer steps of the settings pass.
    void AdoptLooseBitmaps();
    void PrepareBitmapRects();
    void ShareRegions();
    void ReleaseBitmapObjects();
    void ApplyRoundedCorners();
    void ComputeBorderColors();
    void LayoutTextAndGlyph();
    void CaptureBackScreen(HBITMAP hSource);
    void FreeBackScreen();
};
