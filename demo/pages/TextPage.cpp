/*
 * Turns edits on a dialog page into changes of the main dialog's sample button. The caption, font,
 * size, colour, style, position, text rectangle and follow handlers write into per-state arrays of
 * the sample, for the states ticked in the main dialog, and then request a repaint. The tooltip
 * belongs to the button as a whole, so ApplyTooltip ignores the ticked states and also records its
 * values in m_sampleSources. Text typed into the font or size box is first matched to a list entry
 * by ApplyTypedItem, which then runs the ordinary selection handler.
 */
#include "demo/pages/TextPage.h"

#include <cstdlib>

#include "demo/DemoDlg.h"
#include "demo/pages/PageCommon.h"

// The main dialog pointer starts out NULL and the handlers use it without a check, so it must be
// set before a control can send its notifications.
CTextPage::CTextPage(CWnd* pParent) : CDialog(IDD, pParent), m_pMainDlg(NULL) {}

void CTextPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEXT_TIPTEXTCOLOR, m_btnTipTextColor);
    DDX_Control(pDX, IDC_TEXT_TIPBACKCOLOR, m_btnTipBackColor);
    DDX_Control(pDX, IDC_TEXT_TIPTEXT, m_editTipText);
    DDX_Control(pDX, IDC_TEXT_FOLLOW, m_btnFollow);
    DDX_Control(pDX, IDC_TEXT_UNDERLINED, m_chkUnderline);
    DDX_Control(pDX, IDC_TEXT_STRIKEOUT, m_chkStrikeout);
    DDX_Control(pDX, IDC_TEXT_ITALIC, m_chkItalic);
    DDX_Control(pDX, IDC_TEXT_BOLD, m_chkBold);
    DDX_Control(pDX, IDC_TEXT_SETCOLOR, m_btnSetColor);
    DDX_Control(pDX, IDC_TEXT_SIZE, m_cbSize);
    DDX_Control(pDX, IDC_TEXT_FONT, m_cbFont);
    DDX_Control(pDX, IDC_TEXT_TEXT, m_editText);
    DDX_Control(pDX, IDC_TEXT_PICKER, m_picker);
    DDX_Control(pDX, IDC_TEXT_RESET, m_btnReset);
    DDX_Control(pDX, IDC_POS_WRAP_RIGHT, m_btnWrapRight);
    DDX_Control(pDX, IDC_POS_WRAP_LEFT, m_btnWrapLeft);
    DDX_Control(pDX, IDC_POS_WRAP_CENTER, m_btnWrapCenter);
    DDX_Control(pDX, IDC_POS_MIDDLE_RIGHT, m_btnMiddleRight);
    DDX_Control(pDX, IDC_POS_MIDDLE_LEFT, m_btnMiddleLeft);
    DDX_Control(pDX, IDC_POS_MIDDLE_CENTER, m_btnMiddleCenter);
    DDX_Control(pDX, IDC_POS_BOTTOM_RIGHT, m_btnBottomRight);
    DDX_Control(pDX, IDC_POS_BOTTOM_LEFT, m_btnBottomLeft);
    DDX_Control(pDX, IDC_POS_BOTTOM_CENTER, m_btnBottomCenter);
    DDX_Control(pDX, IDC_POS_TOP_CENTER, m_btnTopCenter);
    DDX_Control(pDX, IDC_POS_TOP_RIGHT, m_btnTopRight);
    DDX_Control(pDX, IDC_POS_TOP_LEFT, m_btnTopLeft);
}

BEGIN_MESSAGE_MAP(CTextPage, CDialog)
ON_BN_CLICKED(IDC_TEXT_RESET, OnReset)
ON_BN_CLICKED(IDC_POS_WRAP_LEFT, OnWrapLeft)
ON_BN_CLICKED(IDC_POS_WRAP_CENTER, OnWrapCenter)
ON_BN_CLICKED(IDC_POS_WRAP_RIGHT, OnWrapRight)
ON_BN_CLICKED(IDC_POS_TOP_LEFT, OnTopLeft)
ON_BN_CLICKED(IDC_POS_TOP_CENTER, OnTopCenter)
ON_BN_CLICKED(IDC_POS_TOP_RIGHT, OnTopRight)
ON_BN_CLICKED(IDC_POS_MIDDLE_LEFT, OnMiddleLeft)
ON_BN_CLICKED(IDC_POS_MIDDLE_CENTER, OnMiddleCenter)
ON_BN_CLICKED(IDC_POS_MIDDLE_RIGHT, OnMiddleRight)
ON_BN_CLICKED(IDC_POS_BOTTOM_LEFT, OnBottomLeft)
ON_BN_CLICKED(IDC_POS_BOTTOM_CENTER, OnBottomCenter)
ON_BN_CLICKED(IDC_POS_BOTTOM_RIGHT, OnBottomRight)
ON_EN_CHANGE(IDC_TEXT_TEXT, OnChangeText)
ON_CBN_SELCHANGE(IDC_TEXT_FONT, OnSelchangeFont)
ON_CBN_SELCHANGE(IDC_TEXT_SIZE, OnSelchangeSize)
ON_CBN_EDITCHANGE(IDC_TEXT_FONT, OnEditchangeFont)
ON_CBN_EDITCHANGE(IDC_TEXT_SIZE, OnEditchangeSize)
ON_CBN_KILLFOCUS(IDC_TEXT_FONT, OnKillfocusFont)
ON_CBN_KILLFOCUS(IDC_TEXT_SIZE, OnKillfocusSize)
ON_BN_CLICKED(IDC_TEXT_SETCOLOR, OnSetColor)
ON_BN_CLICKED(IDC_TEXT_BOLD, OnBold)
ON_BN_CLICKED(IDC_TEXT_ITALIC, OnItalic)
ON_BN_CLICKED(IDC_TEXT_UNDERLINED, OnUnderlined)
ON_BN_CLICKED(IDC_TEXT_STRIKEOUT, OnStrikeout)
ON_BN_CLICKED(IDC_TEXT_FOLLOW, OnFollow)
ON_EN_CHANGE(IDC_TEXT_TIPTEXT, OnChangeTipText)
ON_BN_CLICKED(IDC_TEXT_TIPTEXTCOLOR, OnTipTextColor)
ON_BN_CLICKED(IDC_TEXT_TIPBACKCOLOR, OnTipBackColor)
ON_MESSAGE(WM_RECTPICKER_CHANGED, OnRectPickerChanged)
END_MESSAGE_MAP()

BOOL CTextPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the members to their controls; the set-up
    // below needs them attached.
    CDialog::OnInitDialog();

    SetUpArrowButton(m_btnTopLeft, IDB_ARROW_UPLEFT);
    SetUpArrowButton(m_btnTopCenter, IDB_ARROW_UP);
    SetUpArrowButton(m_btnTopRight, IDB_ARROW_UPRIGHT);
    SetUpArrowButton(m_btnMiddleLeft, IDB_ARROW_LEFT);
    SetUpArrowButton(m_btnMiddleCenter, IDB_ARROW_CENTER);
    SetUpArrowButton(m_btnMiddleRight, IDB_ARROW_RIGHT);
    SetUpArrowButton(m_btnBottomLeft, IDB_ARROW_DOWNLEFT);
    SetUpArrowButton(m_btnBottomCenter, IDB_ARROW_DOWN);
    SetUpArrowButton(m_btnBottomRight, IDB_ARROW_DOWNRIGHT);
    SetUpArrowButton(m_btnWrapLeft, IDB_WRAP_LEFT);
    SetUpArrowButton(m_btnWrapCenter, IDB_WRAP_CENTER);
    SetUpArrowButton(m_btnWrapRight, IDB_WRAP_RIGHT);

    // Only shows a value; the sample keeps its own height until the user picks one.
    m_cbSize.SetCurSel(2);

    SetUpPageButton(m_btnSetColor);

    const COLORREF crFace = ::GetSysColor(COLOR_BTNFACE);
    // A tip swatch stores its colour as its own background, and ApplyTooltip reads it back from
    // there. Starting from the system tooltip colours gives the first typed tip sensible colours
    // before the user has chosen one.
    m_btnTipBackColor.SetBackgroundColor(::GetSysColor(COLOR_INFOBK), TRUE, crFace, crFace, crFace);
    SetUpPageButton(m_btnTipBackColor);
    m_btnTipTextColor.SetBackgroundColor(::GetSysColor(COLOR_INFOTEXT), TRUE, crFace, crFace, crFace);
    SetUpPageButton(m_btnTipTextColor);

    // Starts checked without writing to the sample, so the first click unchecks it and OnFollow
    // gives the ticked states the unchecked value.
    SetUpPageButton(m_btnFollow, TRUE);
    return TRUE;
}

// Only invalidates the window; unlike RefreshSample it does not rebuild the sample's derived data.
void CTextPage::RepaintSample() { RepaintButton(m_pMainDlg->m_btnSample); }

// Runs on every change of the edit box, so the caption follows the typing. An empty box gives the
// ticked states an empty caption; with no state ticked nothing is written.
void CTextPage::OnChangeText() {
    CString strText;
    m_editText.GetWindowText(strText);
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_strText, strText);
    RepaintSample();
}

// Serves both a pick from the list and a typed name that ApplyTypedItem has just selected.
void CTextPage::OnSelchangeFont() {
    // Whatever was typed is superseded by the selection, so a later loss of focus must not apply
    // it again.
    m_bFontTyped = FALSE;
    UpdateData(TRUE);
    const int nSel = m_cbFont.GetCurSel();
    if (nSel == CB_ERR) return;
    CString strFace;
    m_cbFont.GetLBText(nSel, strFace);
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_strFontName, strFace);
    RepaintSample();
}

void CTextPage::OnSelchangeSize() {
    m_bSizeTyped = FALSE;
    UpdateData(TRUE);
    const int nSel = m_cbSize.GetCurSel();
    if (nSel == CB_ERR) return;
    CString strSize;
    m_cbSize.GetLBText(nSel, strSize);
    // The list text becomes a number through its leading digits: "12" gives 12, and text that does
    // not start with a number gives 0.
    const int nHeight = std::atoi(strSize);
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_nFontHeight, nHeight);
    RepaintSample();
}

// Typing only marks the box; the sample waits for Enter or the loss of focus, so half-typed names
// are not tried.
void CTextPage::OnEditchangeFont() { m_bFontTyped = TRUE; }
void CTextPage::OnEditchangeSize() { m_bSizeTyped = TRUE; }
// Leaving the box refuses an unknown entry without a beep, whereas Enter in OnOK beeps.
void CTextPage::OnKillfocusFont() { ApplyTypedItem(m_cbFont, m_bFontTyped, &CTextPage::OnSelchangeFont, FALSE); }
void CTextPage::OnKillfocusSize() { ApplyTypedItem(m_cbSize, m_bSizeTyped, &CTextPage::OnSelchangeSize, FALSE); }

// Enter in the font or size box applies what was typed there; anywhere else on the page it does nothing.
void CTextPage::OnOK() {
    CWnd* pFocus = GetFocus();
    // The focus usually sits in the edit control inside the combo box, not in the box itself,
    // hence the test of the parent as well.
    auto focusIn = [pFocus](CComboBox& box) { return pFocus && (pFocus == &box || pFocus->GetParent() == &box); };
    if (focusIn(m_cbFont)) ApplyTypedItem(m_cbFont, m_bFontTyped, &CTextPage::OnSelchangeFont, TRUE);
    else if (focusIn(m_cbSize)) ApplyTypedItem(m_cbSize, m_bSizeTyped, &CTextPage::OnSelchangeSize, TRUE);
}

// Only names the list holds are taken (compared without case, spaces around them ignored); anything else is
// refused and stays in the box as typed, for the user to mend.
void CTextPage::ApplyTypedItem(CComboBox& box, BOOL& bTyped, void (CTextPage::*pfnApply)(), BOOL bBeepIfRefused) {
    // Without this test, merely tabbing through a box would write its shown value into the ticked
    // states. The size box, for one, shows an entry from the start that the sample was never
    // given.
    if (!bTyped) return;
    CString strTyped;
    box.GetWindowText(strTyped);
    strTyped.Trim();
    // Searching from -1 covers the whole list. For example, " arial " is trimmed to "arial" and
    // finds "Arial"; an empty box counts as not found.
    const int nFound = strTyped.IsEmpty() ? CB_ERR : box.FindStringExact(-1, strTyped);
    if (nFound == CB_ERR) {
        if (bBeepIfRefused) ::MessageBeep(MB_OK);
        // The typed mark stays set after a refusal, so the next Enter or loss of focus tries the
        // text again.
        return;
    }
    // Selecting by code sends no CBN_SELCHANGE, so the handler has to be called directly. It reads
    // the selection made here and clears the typed mark.
    box.SetCurSel(nFound);
    (this->*pfnApply)();
}

void CTextPage::OnSetColor() {
    COLORREF crChosen = 0;
    // The chosen colour is not passed on: the swatch already holds it, and ApplyTextColor reads it
    // from there. Cancel leaves both swatch and sample alone.
    if (ChooseSwatchColor(m_btnSetColor, CC_FULLOPEN, crChosen)) ApplyTextColor();
}

void CTextPage::ApplyTextColor() {
    const COLORREF crColor = SwatchColor(m_btnSetColor);
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_crText, crColor);
    RepaintSample();
}

// Sets or clears one style bit in each ticked state and keeps that state's other bits. Clearing
// bold on a state that is bold and italic leaves it italic.
void CTextPage::SetStyleBit(CButton& box, UINT nBit) {
    const BOOL bSet = box.GetCheck() == BST_CHECKED;
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    // The new value depends on what each state had before, so SetForTickedStates, which writes one
    // value to all, would not do here.
    ForEachTickedState(m_pMainDlg->GetApplyMask(), [&](int i) {
        if (bSet) sample.m_nTextStyle[i] |= nBit;
        else sample.m_nTextStyle[i] &= ~nBit;
    });
    RepaintSample();
}

void CTextPage::OnBold() { SetStyleBit(m_chkBold, TEXTSTYLE_BOLD); }
void CTextPage::OnItalic() { SetStyleBit(m_chkItalic, TEXTSTYLE_ITALIC); }
void CTextPage::OnUnderlined() { SetStyleBit(m_chkUnderline, TEXTSTYLE_UNDERLINE); }
void CTextPage::OnStrikeout() { SetStyleBit(m_chkStrikeout, TEXTSTYLE_STRIKEOUT); }

// Shared by the twelve position buttons, nine places and three wrapped layouts, each of which
// passes its own POS_ value.
void CTextPage::SetTextPosition(UINT nPosition) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_nTextPosition, nPosition);
    RepaintSample();
}

void CTextPage::OnWrapLeft() { SetTextPosition(POS_WRAP_LEFT); }
void CTextPage::OnWrapCenter() { SetTextPosition(POS_WRAP_CENTER); }
void CTextPage::OnWrapRight() { SetTextPosition(POS_WRAP_RIGHT); }
void CTextPage::OnTopLeft() { SetTextPosition(POS_TOP_LEFT); }
void CTextPage::OnTopCenter() { SetTextPosition(POS_TOP_CENTER); }
void CTextPage::OnTopRight() { SetTextPosition(POS_TOP_RIGHT); }
void CTextPage::OnMiddleLeft() { SetTextPosition(POS_MIDDLE_LEFT); }
void CTextPage::OnMiddleCenter() { SetTextPosition(POS_MIDDLE_CENTER); }
void CTextPage::OnMiddleRight() { SetTextPosition(POS_MIDDLE_RIGHT); }
void CTextPage::OnBottomLeft() { SetTextPosition(POS_BOTTOM_LEFT); }
void CTextPage::OnBottomCenter() { SetTextPosition(POS_BOTTOM_CENTER); }
void CTextPage::OnBottomRight() { SetTextPosition(POS_BOTTOM_RIGHT); }

void CTextPage::OnReset() {
    // The picker's repaint announces the new rectangle, and OnRectPickerChanged applies it.
    ResetPicker(m_picker);
}

LRESULT CTextPage::OnRectPickerChanged(WPARAM, LPARAM) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    // The picker keeps the sample's full size while the Button page may have made the sample smaller: the part
    // of a pick beyond the sample would only let the caption run past its edge instead of wrapping, and Reset
    // must still mean the whole button (inside its border).
    CRect rcPicked;
    // A pick of (0, 0, 200, 60) on a sample with a client area of 150 by 40 becomes (0, 0, 150,
    // 40). When the two share no area, IntersectRect returns FALSE and the pick is used unclipped,
    // so the text rectangle is not emptied.
    if (!rcPicked.IntersectRect(&m_picker.m_rcPicked, &sample.m_rcClient)) rcPicked = m_picker.m_rcPicked;
    SetForTickedStates(*m_pMainDlg, sample.m_rcText, rcPicked);
    RepaintSample();
    return 0;
}

void CTextPage::OnFollow() {
    // The button has flipped its own check state by now; the ticked states take that state,
    // whatever each of them held before.
    ApplyToggle(*m_pMainDlg, m_btnFollow, m_pMainDlg->m_btnSample.m_bTextFollow);
    RepaintSample();
}

// Sends text and both colours together, so a change to one of the three keeps the other two as the
// page shows them.
void CTextPage::ApplyTooltip() {
    CString strTip;
    m_editTipText.GetWindowText(strTip);
    m_pMainDlg->m_btnSample.SetTooltipText(strTip, SwatchColor(m_btnTipTextColor), SwatchColor(m_btnTipBackColor));
    SampleSources& sources = m_pMainDlg->m_sampleSources;
    // Set even when the tip text is empty: it marks that the tooltip was edited here, not that
    // there is text.
    sources.bTooltip = TRUE;
    sources.strTooltip = strTip;
    sources.crTooltipText = SwatchColor(m_btnTipTextColor);
    sources.crTooltipBack = SwatchColor(m_btnTipBackColor);
}

void CTextPage::OnChangeTipText() { ApplyTooltip(); }

void CTextPage::OnTipTextColor() {
    COLORREF crChosen = 0;
    // As in OnSetColor, the swatch itself carries the new colour to ApplyTooltip.
    if (ChooseSwatchColor(m_btnTipTextColor, CC_FULLOPEN, crChosen)) ApplyTooltip();
}

void CTextPage::OnTipBackColor() {
    COLORREF crChosen = 0;
    if (ChooseSwatchColor(m_btnTipBackColor, CC_FULLOPEN, crChosen)) ApplyTooltip();
}
