// What the button is to assistive tools: the system button's answer, corrected from the button's own model.
#include "control/OrvelButton.h"

namespace {
namespace a11y = host::a11y;
}

BOOL COrvelButton::OnAccessibleQuery(user::a11y::Query& query) {
    const BOOL bAnswered = CButton::OnAccessibleQuery(query);
    if (query.ask != user::a11y::Query::Ask::Describe || query.part != 0 || query.node == nullptr) return bAnswered;
    a11y::Node& node = *query.node;

    // The kind: the system button sees an owner-drawn push button whatever the button acts as.
    node.states &= ~std::uint32_t(a11y::Checkable | a11y::Checked | a11y::Indeterminate | a11y::Default);
    if (m_nButtonType == TYPE_PUSH) {
        node.role = a11y::Role::PushButton;
        node.actions = {"press"};
    } else {
        node.role = m_bPushLike ? a11y::Role::ToggleButton
                    : m_nButtonType == TYPE_RADIO ? a11y::Role::RadioButton
                                                  : a11y::Role::CheckBox;
        node.actions = {m_nButtonType == TYPE_RADIO && !m_bPushLike ? "click" : "toggle"};
        node.states |= a11y::Checkable;
        if (m_bChecked) node.states |= a11y::Checked;
    }
    node.interfaces |= a11y::HasAction;

    // The name of the look it shows now.
    int nState = STATE_NORMAL;
    if (!IsWindowEnabled()) nState = STATE_DISABLED;
    else if ((SendMessage(BM_GETSTATE, 0, 0) & BST_PUSHED) || m_bChecked) nState = STATE_PUSHED;
    else if (m_bHover) nState = STATE_OVER;
    node.name = static_cast<LPCTSTR>(AccessibleName(nState));
    return TRUE;
}

CString COrvelButton::AccessibleName(int nState) const {
    CString strName = m_strAccessibleName;
    const int nIndex = StateIndex(nState);
    if (strName.IsEmpty() && nIndex >= 0) strName = m_strText[nIndex];
    if (strName.IsEmpty()) strName = m_strText[0];
    return CString(user::a11y::WithoutMnemonic(static_cast<LPCTSTR>(strName)).c_str());
}

void COrvelButton::TellNameIfChanged(int nState) {
    if (!user::a11y::Listening()) {
        m_bNameTold = FALSE;  // whoever listens later asks for the name first
        return;
    }
    const CString strName = AccessibleName(nState);
    if (m_bNameTold && strName == m_strToldName) return;
    const BOOL bFirst = !m_bNameTold;
    m_strToldName = strName;
    m_bNameTold = TRUE;
    if (!bFirst) user::a11y::AnnounceName(m_hWnd);
}
