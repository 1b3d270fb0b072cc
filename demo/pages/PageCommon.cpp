#include "demo/pages/PageCommon.h"

#include "demo/Translate.h"
#include "demo/controls/RectPicker.h"
#include "resources/resource.h"

int StateIndexFromApplyBit(UINT nBit) {
    switch (nBit) {
        case APPLY_NORMAL:
            return STATE_NORMAL - STATE_NORMAL;
        case APPLY_OVER:
            return STATE_OVER - STATE_NORMAL;
        case APPLY_PUSHED:
            return STATE_PUSHED - STATE_NORMAL;
        case APPLY_DISABLED:
            return STATE_DISABLED - STATE_NORMAL;
        default:
            return -1;
    }
}

void RefreshSample(COrvelButton& sample) {
    // The settings pass builds bitmap and shape regions only where transparency and clipping are on; run it
    // with both on everywhere so every state's regions exist, then give the user's switches back.
    BYTE bShapeRgnValid[4];
    for (int i = 0; i < 4; ++i) {
        bShapeRgnValid[i] = sample.m_bShapeRgnValid[i];
        sample.m_bShapeRgnValid[i] = FALSE;
    }

    // The settings pass moves the glyph rectangle from where it is, so it must start at the origin.
    ::SetRect(&sample.m_rcCheck, 0, 0, 13, 13);

    BYTE bTransparentMode[4];
    BYTE bClipping[4];
    for (int i = 0; i < 4; ++i) {
        bTransparentMode[i] = sample.m_bTransparentMode[i];
        bClipping[i] = sample.m_bClipping[i];
    }
    sample.SetTransparentModes(TRUE, TRUE, FALSE, FALSE, FALSE);
    sample.SetClipping(TRUE, TRUE, FALSE, FALSE, FALSE);

    sample.ApplySettings(NULL, -1, FALSE);

    for (int i = 0; i < 4; ++i) {
        sample.m_bTransparentMode[i] = bTransparentMode[i];
        sample.m_bClipping[i] = bClipping[i];
        sample.m_bShapeRgnValid[i] = bShapeRgnValid[i];
    }
}

void RepaintButton(CWnd& wnd) { wnd.InvalidateRect(NULL, TRUE); }

void SetUpPageButton(COrvelButton& btn, BOOL bCheck) {
    // The page's own buttons show where the focus is once the keyboard is used (the keyboard cues hide their
    // focus rectangle until then), so nothing is switched off.
    btn.ApplySettings(NULL, 0, bCheck);
}

// What a picture-only button is called, by the picture it shows.
LPCTSTR ArrowButtonName(UINT nBitmapId) {
    static const struct {
        UINT nBitmapId;
        LPCTSTR pszName;
    } names[] = {{IDB_ARROW_UPLEFT, "Top left"},       {IDB_ARROW_UP, "Top"},
                 {IDB_ARROW_UPRIGHT, "Top right"},     {IDB_ARROW_LEFT, "Left"},
                 {IDB_ARROW_CENTER, "Centre"},         {IDB_ARROW_RIGHT, "Right"},
                 {IDB_ARROW_DOWNLEFT, "Bottom left"},  {IDB_ARROW_DOWN, "Bottom"},
                 {IDB_ARROW_DOWNRIGHT, "Bottom right"}, {IDB_WRAP_LEFT, "Wrapped, left"},
                 {IDB_WRAP_CENTER, "Wrapped, centred"}, {IDB_WRAP_RIGHT, "Wrapped, right"},
                 {IDB_TRIANGLE_LEFT, "Previous picture"}, {IDB_TRIANGLE_RIGHT, "Next picture"}};
    for (const auto& entry : names)
        if (entry.nBitmapId == nBitmapId) return entry.pszName;
    return "";
}

void SetUpArrowButton(COrvelButton& btn, UINT nBitmapId) {
    btn.SetAccessibleName(ArrowButtonName(nBitmapId));
    btn.LoadBitmaps(nBitmapId, TRUE, 0, 0, 0);
    btn.SetBorderSizes(1, TRUE, 2, 2, 2);
    SetUpPageButton(btn);
}

COLORREF SwatchColor(COrvelButton& swatch) { return swatch.GetBackgroundColor(STATE_NORMAL); }

BOOL ChooseSwatchColor(COrvelButton& swatch, DWORD dwFlags, COLORREF& crChosen) {
    CColorDialog dlg(SwatchColor(swatch), dwFlags, NULL);
    if (dlg.DoModal() != IDOK) return FALSE;
    crChosen = dlg.GetColor();
    COLORREF crEmpty = ::GetSysColor(COLOR_BTNFACE);
    swatch.SetBackgroundColor(crChosen, TRUE, crEmpty, crEmpty, crEmpty);
    RepaintButton(swatch);
    return TRUE;
}

void SetToggleCaption(COrvelButton& toggle, BOOL bOn) {
    toggle.SetTexts(bOn ? Tr("toggle", "Yes") : Tr("toggle", "No"), TRUE, "", "", "");
    // The click's own repaint may already have run; make sure the new word shows.
    RepaintButton(toggle);
}

void ShowNumber(CStatic& label, int nValue, LPCTSTR pszFormat) {
    CString str;
    str.Format(pszFormat, nValue);
    label.SetWindowText(str);
    label.InvalidateRect(nullptr, TRUE);
}

void ResetPicker(CRectPicker& picker) {
    CRect rcClient;
    picker.GetClientRect(&rcClient);
    picker.m_rcCorners = rcClient;
    picker.m_bChanged = TRUE;
    picker.InvalidateRect(NULL, TRUE);
}
