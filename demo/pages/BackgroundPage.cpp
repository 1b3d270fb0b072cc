/*
 * Turns clicks on the page's buttons into edits of the sample button in the main dialog. A handler
 * passes one value to an Apply method or to ApplyToggle, which writes it into the sample's
 * settings for the ticked states, and FinishEdit then refreshes and repaints the sample. The
 * colour alone takes a detour: it is stored in the swatch button first and read back from there.
 */
#include "demo/pages/BackgroundPage.h"

#include "demo/DemoDlg.h"
#include "demo/pages/PageCommon.h"

// m_pMainDlg starts out NULL and the handlers use it unchecked, so it must be set before the first
// click.
CBackgroundPage::CBackgroundPage(CWnd* pParent) : CDialog(IDD, pParent), m_pMainDlg(NULL) {}

void CBackgroundPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BG_BORDER2, m_btnBorder2);
    DDX_Control(pDX, IDC_BG_BORDER1, m_btnBorder1);
    DDX_Control(pDX, IDC_BG_BORDER0, m_btnBorder0);
    DDX_Control(pDX, IDC_BG_FOLLOW, m_btnFollow);
    DDX_Control(pDX, IDC_BG_EFFECT_UP, m_btnUp);
    DDX_Control(pDX, IDC_BG_EFFECT_FLAT, m_btnFlat);
    DDX_Control(pDX, IDC_BG_EFFECT_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_BG_SETCOLOR, m_btnSetColor);
}

BEGIN_MESSAGE_MAP(CBackgroundPage, CDialog)
ON_BN_CLICKED(IDC_BG_SETCOLOR, OnSetColor)
ON_BN_CLICKED(IDC_BG_BORDER0, OnBorder0)
ON_BN_CLICKED(IDC_BG_BORDER1, OnBorder1)
ON_BN_CLICKED(IDC_BG_BORDER2, OnBorder2)
ON_BN_CLICKED(IDC_BG_EFFECT_FLAT, OnFlat)
ON_BN_CLICKED(IDC_BG_EFFECT_UP, OnUp)
ON_BN_CLICKED(IDC_BG_EFFECT_DOWN, OnDown)
ON_BN_CLICKED(IDC_BG_FOLLOW, OnFollow)
END_MESSAGE_MAP()

BOOL CBackgroundPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the button members to their windows; the
    // setup below needs those windows.
    CDialog::OnInitDialog();

    // 2 is the border setter's empty value: every state gets 1.
    m_btnSetColor.SetBorderSizes(1, TRUE, 2, 2, 2);

    SetUpPageButton(m_btnBorder2);
    SetUpPageButton(m_btnBorder1);
    SetUpPageButton(m_btnBorder0);
    SetUpPageButton(m_btnFollow, TRUE);
    SetUpPageButton(m_btnUp);
    SetUpPageButton(m_btnFlat);
    SetUpPageButton(m_btnDown);
    SetUpPageButton(m_btnSetColor);
    return TRUE;
}

// The leading :: is needed because this method hides the free function of the same name.
void CBackgroundPage::RefreshSample() { ::RefreshSample(m_pMainDlg->m_btnSample); }

// The refresh comes first so that the repaint draws from settings already brought up to date.
void CBackgroundPage::FinishEdit() {
    RefreshSample();
    RepaintButton(m_pMainDlg->m_btnSample);
}

void CBackgroundPage::OnSetColor() {
    COLORREF crChosen = 0;
    // A cancelled dialog ends here, leaving the sample untouched.
    if (!ChooseSwatchColor(m_btnSetColor, CC_FULLOPEN, crChosen)) return;
    ApplyBackgroundColor();
}

void CBackgroundPage::ApplyBackgroundColor() {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    const COLORREF crColor = SwatchColor(m_btnSetColor);
    SetForTickedStates(*m_pMainDlg, sample.m_crBackground, crColor);
    FinishEdit();
}

// nSize goes unchanged into m_nBorderSize, so with only two states ticked the other two keep their
// old width.
void CBackgroundPage::ApplyBorderSize(int nSize) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_nBorderSize, nSize);
    FinishEdit();
}

void CBackgroundPage::Apply3DEffect(int nEffect) {
    COrvelButton& sample = m_pMainDlg->m_btnSample;
    SetForTickedStates(*m_pMainDlg, sample.m_n3DEffect, nEffect);
    FinishEdit();
}

void CBackgroundPage::OnBorder0() { ApplyBorderSize(0); }
void CBackgroundPage::OnBorder1() { ApplyBorderSize(1); }
void CBackgroundPage::OnBorder2() { ApplyBorderSize(2); }
void CBackgroundPage::OnFlat() { Apply3DEffect(EFFECT_FLAT); }
void CBackgroundPage::OnUp() { Apply3DEffect(EFFECT_UP); }
void CBackgroundPage::OnDown() { Apply3DEffect(EFFECT_DOWN); }

void CBackgroundPage::OnFollow() {
    ApplyToggle(*m_pMainDlg, m_btnFollow, m_pMainDlg->m_btnSample.m_bFollowBackground);
    FinishEdit();
}
