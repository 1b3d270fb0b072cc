// Dialog data exchange: binding template controls to objects, and moving values between controls and members.
#include <string>

#include "platform/controls/commctrl.h"
#include "platform/framework/dialog.h"
#include "platform/user/dialog.h"

// Looks the control up by id and records it in m_hWndLastControl, so Fail needs no argument to
// mark which control went wrong. The DDX functions take a null return as their cue to leave the
// member alone. An id that isn't found returns null without setting m_failed and leaves the last
// control as it was.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    // An exchange stops at its first failure, leaving the failed control as the one to return to.
    if (m_failed) return nullptr;
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (h) m_hWndLastControl = h;
    return h;
}

void CDataExchange::Fail() { m_failed = true; }

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return;  // bound by an earlier exchange
    HWND h = pDX->PrepareCtrl(nIDC);
    // A failure here makes PrepareCtrl return null for the rest of this exchange, so the DDX calls
    // after it do nothing.
    if (!h || !rControl.SubclassWindow(h)) pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(h)->GetWindowText(value);
    } else {
        ::SetWindowText(h, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        // TRUE accepts a minus sign. The result travels as a UINT, so -5 arrives as 4294967291 and
        // the cast to int turns it back into -5.
        const int read = int(::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &ok, TRUE));
        // Text that isn't a number fails the exchange and keeps the member's old value.
        if (ok) value = read;
        else pDX->Fail();
    } else {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, UINT(value), TRUE);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        // FALSE reads the text as unsigned, which lets values above the int maximum through.
        const UINT read = ::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &ok, FALSE);
        if (ok) value = read;
        else pDX->Fail();
    } else {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, value, FALSE);
    }
}

// The check state passes through as a number, so a three-state box can give 2 (BST_INDETERMINATE)
// as well as 0 and 1.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) value = int(::SendMessage(h, BM_GETCHECK, 0, 0));
    else ::SendMessage(h, BM_SETCHECK, WPARAM(value), 0);
}

// Maps a radio group to the zero-based position of its checked button, with nIDC naming the first
// one. With the second of three buttons checked, value becomes 1; with none checked it stays at
// -1. In the other direction, a value of -1 matches no index and clears the group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND first = pDX->PrepareCtrl(nIDC);
    if (!first) return;
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    // The group runs from the first button to the next control that starts a group.
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The first button normally carries WS_GROUP itself, so it is exempt from the test that
        // ends the group.
        if (h != first && (::GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP)) break;
        // Other controls inside the group are passed over without using up an index: radio, label,
        // radio gives indexes 0 and 1.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessage(h, BM_SETCHECK, WPARAM(index == value ? BST_CHECKED : BST_UNCHECKED), 0);
        }
        ++index;
    }
}

// An index of -1 means no selection in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) index = int(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else ::SendMessage(h, CB_SETCURSEL, WPARAM(index), 0);
}

// When writing, CB_SELECTSTRING searches the whole list (start index -1) for an item that begins
// with the text. Only if none does is the text set as the window text.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(h)->GetWindowText(value);
    } else if (::SendMessage(h, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) == CB_ERR) {
        ::SetWindowText(h, value);
    }
}
