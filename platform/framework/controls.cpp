// The control wrappers' members that are more than one message.
#include "platform/framework/controls.h"

#include <string>

#include "platform/controls/button.h"
#include "platform/controls/static.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

// ---- CButton -----------------------------------------------------------------------------------------------

CButton::~CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// The reply to BM_SETIMAGE is the image set before, so the caller can dispose of it or put it
// back; null means there was none.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
HICON CButton::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }

// Does nothing, so an owner-drawn button shows its face only through a derived class that
// overrides this.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes the WM_DRAWITEM meant for the parent and turns it into a virtual DrawItem call, then
// reports it as handled. Other messages go on to CWnd. pResult may be null.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
}

// ---- CStatic -----------------------------------------------------------------------------------------------

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID);
}
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
// Uses the static control's own icon message, which carries the handle in wParam; the bitmap
// setter uses STM_SETIMAGE with the handle in lParam.
HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }

// ---- CEdit -------------------------------------------------------------------------------------------------

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_EDIT, "", dwStyle, rect, pParentWnd, nID);
}
// Positions count characters from 0, and 0 with -1 selects all the text. EM_SETSEL alone does not
// bring the caret into view, hence the second message unless bNoScroll is set.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, WPARAM(nStartChar), LPARAM(nEndChar));
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}
// Passes pointers so that both positions come back in full 32 bits; the overload without arguments
// gets them packed into 16 bits each.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    // Starting from zero gives the caller 0 and 0 if the control writes nothing back.
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = int(start);
    nEndChar = int(end);
}
DWORD CEdit::GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }

// ---- Lists -------------------------------------------------------------------------------------------------

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTBOX, "", dwStyle, rect, pParentWnd, nID);
}
// Asks for the length first, because LB_GETTEXT takes no buffer size and writes the whole text. A
// negative length is LB_ERR, as for an index out of range, and gives an empty string.
void CListBox::GetText(int i, CString& rString) const {
    const int length = GetTextLen(i);
    if (length < 0) {
        rString = "";
        return;
    }
    // One more than the length, for the terminating zero: a 5-character item needs 6.
    std::string buffer(size_t(length) + 1, '\0');
    GetText(i, buffer.data());
    // Assigning through c_str stops at the terminator, so the spare byte does not become part of
    // the text.
    rString = buffer.c_str();
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_COMBOBOX, "", dwStyle, rect, pParentWnd, nID);
}
// Same two steps as CListBox::GetText, with the combo box messages: measure, then copy into a
// buffer with room for the terminator.
void CComboBox::GetLBText(int i, CString& rString) const {
    const int length = GetLBTextLen(i);
    if (length < 0) {
        rString = "";
        return;
    }
    std::string buffer(size_t(length) + 1, '\0');
    GetLBText(i, buffer.data());
    rString = buffer.c_str();
}

// ---- CTabCtrl ----------------------------------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROL, "", dwStyle, rect, pParentWnd, nID);
}
BOOL CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    // The message returns the new tab's index, and 0 is a valid one, so success is tested against
    // -1 and not by casting to BOOL.
    return SendMessage(TCM_INSERTITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)) != -1;
}
BOOL CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }
BOOL CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage) {
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}
// The text overloads end up here. nMask tells the control which fields to read, so the zeros
// passed for an unused image or lParam have no effect.
BOOL CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam) {
    TCITEM item{};
    item.mask = nMask;
    // TCITEM has a writable pointer because it also serves for reading items back; an insert only
    // reads the text.
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}
// The caller sets mask first to say which fields are wanted, and for text also supplies pszText
// and cchTextMax.
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    return BOOL(SendMessage(TCM_GETITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
    return BOOL(SendMessage(TCM_SETITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

// ---- CSliderCtrl -------------------------------------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TRACKBAR_CLASS, "", dwStyle, rect, pParentWnd, nID);
}

// ---- CToolTipCtrl ------------------------------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // A null parent gives an ownerless tip.
    HWND owner = pParentWnd ? ::GetAncestor(pParentWnd->GetSafeHwnd(), GA_ROOT) : nullptr;
    // Created with no size or position, as the tooltip control places and sizes itself when it
    // shows a tip.
    return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0, owner, nullptr);
}

// A tool is named by its window and id; id 0 with no rectangle stands for the window's whole client area.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    // Clears the whole structure first, so flags, rectangle and text are empty unless the caller
    // fills them in afterwards.
    ti = TOOLINFO{};
    ti.cbSize = sizeof(TOOLINFO);
    ti.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    ti.uId = nIDTool;
}

// A window is required here. The pair of pWnd and nIDTool must be given again to DelTool and
// UpdateTipText, as it is how they find the tool.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool) ti.rect = *lpRectTool;
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return BOOL(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

// Only the window and id are filled in, since they are enough to find the tool.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

// Changes the text alone; the tool keeps its rectangle.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}
