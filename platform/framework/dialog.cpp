// CDialog: modal and modeless dialogs from templates, bound to the object before their first message.
#include "platform/framework/dialog.h"

#include "platform/framework/app.h"
#include "platform/res/dialog_template.h"
#include "platform/user/dialog.h"

// Supplies the runtime class that AfxDlgProc tests with IsKindOf before it casts to CDialog.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Resolves integer resource ids only. A template named by a real string gives null, which DoModal
// reports as -1 and Create as FALSE.
const res::DialogTemplate* TemplateNamed(LPCTSTR name) {
    if (!name || !IS_INTRESOURCE(name)) return nullptr;
    return res::FindDialogTemplate(RESOURCE_ID(name));
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

// Only the pointer is kept, and m_nIDHelp stays 0 because there is no number to take it from.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

// Stores the template for DoModal, which prefers it to m_lpszTemplateName. A null parent keeps the
// one already set.
BOOL CDialog::InitModalIndirect(const res::DialogTemplate* pTemplate, CWnd* pParentWnd) {
    m_lpDialogTemplate = pTemplate;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    return pTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
    const res::DialogTemplate* t = m_lpDialogTemplate ? m_lpDialogTemplate : TemplateNamed(m_lpszTemplateName);
    // An object that already has a window is refused, since it can be bound to one window at a
    // time.
    if (!t || m_hWnd) return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // Without a usable parent the application's main window becomes the owner, unless this dialog
    // is itself the main window.
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd && AfxGetApp()->m_pMainWnd != this)
        owner = AfxGetApp()->m_pMainWnd->GetSafeHwnd();
    if (owner && !::IsWindow(owner)) owner = nullptr;
    // The owner is disabled while the dialog runs, so a child window given as parent is replaced
    // by its top-level window.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);

    // Must come before creation: the hook binds the new window to this object, and OnInitDialog is
    // reached through that binding.
    AfxHookWindowCreate(this);
    HWND dlg = user::CreateModalDialog(AfxGetInstanceHandle(), t, owner, &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    // Cleared whether or not creation worked, so the hook can't linger and catch a window made
    // later.
    user::HookNextWindowCreation(nullptr);
    if (!dlg) {
        // Creation can fail after the hook has bound the window. Detaching resets m_hWnd, so a
        // later DoModal is not refused.
        if (m_hWnd) Detach();
        return -1;
    }
    // Each message goes through the PreTranslateMessage chain first; a TRUE result marks it as
    // handled.
    const INT_PTR result =
        user::RunModalDialog(dlg, owner, [dlg](MSG& msg) { return WalkPreTranslateTree(dlg, &msg) != FALSE; });
    if (m_hWnd) Detach();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
    m_lpszTemplateName = lpszTemplateName;
    return CreateIndirect(TemplateNamed(lpszTemplateName), pParentWnd);
}

// Unlike DoModal, passes the parent as given without climbing to its root, because a WS_CHILD
// template needs its direct parent. On success it returns at once with the object still bound to
// the window.
BOOL CDialog::CreateIndirect(const res::DialogTemplate* t, CWnd* pParentWnd) {
    if (!t || m_hWnd) return FALSE;
    if (pParentWnd) m_pParentWnd = pParentWnd;
    AfxHookWindowCreate(this);
    HWND dlg = ::CreateDialogIndirectParam(AfxGetInstanceHandle(), t, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                                           &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    user::HookNextWindowCreation(nullptr);
    if (!dlg) {
        if (m_hWnd) Detach();
        return FALSE;
    }
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// If the exchange fails, the dialog stays open so the user can correct the entry.
void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

// Skips UpdateData, so the members keep the values they had.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// The reply packs the id in the low word and DC_HASDEFID in the high word; 0 means there is no
// default button.
DWORD CDialog::GetDefID() const { return DWORD(SendMessage(DM_GETDEFID)); }
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, WPARAM(nID)); }
// With lParam 0, wParam is a direction: 0 moves to the next tab stop, nonzero to the previous one.
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // An lParam of 1 makes wParam a window handle instead of a direction.
    if (pWndCtrl) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    // A top-level dialog gives its keyboard navigation to keys for it or its controls wherever the message loop
    // is; a page leaves that to the dialog that holds it.
    if (!pMsg || !m_hWnd || (GetStyle() & WS_CHILD)) return FALSE;
    // Only keyboard messages go on to IsDialogMessage; mouse and other messages take the normal
    // dispatch path.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

// Finds the object through the permanent handle map rather than lParam, so it relies on the
// creation hook having run before WM_INITDIALOG. OnInitDialog's result goes back to the dialog
// manager, where TRUE lets it set the initial focus. FALSE for other messages leaves them to
// default handling.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CDialog))) return static_cast<CDialog*>(wnd)->OnInitDialog();
    return TRUE;
}
