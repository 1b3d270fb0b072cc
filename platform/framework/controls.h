// Thin wrappers of the system controls: each member is one message to the control's window.
#pragma once

#include "platform/controls/commctrl.h"
#include "platform/framework/wnd.h"

// Puts typed C++ calls over the messages of the system controls, so callers pass ints and strings
// instead of WPARAM and LPARAM. Constructing an object makes no window: Create or a subclassing
// call binds one first, and the inline members then send a message and cast the LRESULT back.
// Nothing is cached in these classes, so an answer reflects the control's state at that moment.
// Failure codes such as LB_ERR and CB_ERR come back unchanged as negative ints, which callers have
// to test for. Parent notifications travel the other way, reflected by CWnd into the child
// object's OnChildNotify.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override;

    // CWnd::Create stays in the overload set through the protected using-declaration below, so an
    // outside call that matches the window-class form fails to compile instead of making some
    // other kind of window.
    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A bit set, not a single value: the check state sits in the low two bits, BST_PUSHED is 4 and
    // BST_FOCUS is 8, so a checked button held down gives 5. Mask it before comparing.
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
    // Changes the pressed look alone; the check state stays as it was and the parent gets no
    // click.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, WPARAM(bHighlight)); }
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    // The low word of a window style belongs to the control's class and the high word holds the
    // WS_ bits, so a style of 0x5001000B gives 0x000B.
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    // Goes through a message and not the window's style word, so that the control learns of the
    // change and can repaint at once.
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, WPARAM(nStyle), LPARAM(bRedraw)); }
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;

    // Paints an owner-drawn button; the framework calls it for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    // Reached when the parent reflects a message it was sent: CWnd::OnDrawItem finds this object
    // by hwndItem and ends up here. Returning TRUE stops the parent from passing the message to
    // its default processing.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    // The default id 0xFFFF is shared by labels that nobody looks up; give a distinct id to a
    // static that must be found by GetDlgItem or bound by DDX_Control.
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // EM_LIMITTEXT takes 0 as the control's own maximum, not as "no characters". The limit holds
    // for what the user enters; text set by the program may be longer.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
    UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, WPARAM(nMax)); }
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // Start is in the low word and end in the high word: 0x00050002 selects from 2 up to 5. Each
    // half stops at 65535, so larger positions need the two-int form. The argument's type picks
    // the overload: with an int first argument, SetSel(n, TRUE) means start n, end 1.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        SetSel(int(LOWORD(dwSelection)), int(HIWORD(dwSelection)), bNoScroll);
    }
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;
    // Inserts at the caret when nothing is selected. With the default bCanUndo the user can't undo
    // the replacement.
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE) {
        SendMessage(EM_REPLACESEL, WPARAM(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
    }
    // The flag lives in the control and is set by the user's edits; clear it with SetModify(FALSE)
    // once the text has been stored, or it goes on reporting old changes.
    BOOL GetModify() const { return BOOL(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, WPARAM(bModified)); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(bReadOnly))); }
    BOOL CanUndo() const { return BOOL(SendMessage(EM_CANUNDO)); }
    BOOL Undo() { return BOOL(SendMessage(EM_UNDO)); }
    // Deletes the selected text, not the whole contents, and leaves the clipboard alone; Cut is
    // the form that also copies.
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Gives the index where the string landed. In a sorted list that need not be the end, so use
    // this value, not GetCount() - 1, for a following SetItemData.
    int AddString(LPCTSTR s) { return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
    // An index of -1 appends. The string goes exactly where asked, even in a list with the sort
    // style, which can leave such a list out of order.
    int InsertString(int i, LPCTSTR s) {
        return int(SendMessage(LB_INSERTSTRING, WPARAM(i), reinterpret_cast<LPARAM>(s)));
    }
    // Returns the number of items left. Later items move down by one, so a loop that deletes
    // several should run from the highest index to the lowest.
    int DeleteString(UINT i) { return int(SendMessage(LB_DELETESTRING, WPARAM(i))); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
    // Passing -1 clears the selection, and the LB_ERR that returns is then no failure. The parent
    // gets no LBN_SELCHANGE, so the caller does whatever its handler would have done.
    int SetCurSel(int i) { return int(SendMessage(LB_SETCURSEL, WPARAM(i))); }
    int GetTextLen(int i) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(i))); }
    // The control writes the text and its terminator without knowing the size of buf: allow
    // GetTextLen(i) + 1 characters, so 6 for a five-letter item.
    int GetText(int i, LPTSTR buf) const {
        return int(SendMessage(LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf)));
    }
    void GetText(int i, CString& rString) const;
    // Matches a prefix without regard to case. The search begins after start and wraps round to
    // it, so -1 covers the list from the top.
    int FindString(int start, LPCTSTR s) const {
        return int(SendMessage(LB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(s)));
    }
    int FindStringExact(int start, LPCTSTR s) const {
        return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(start), reinterpret_cast<LPARAM>(s)));
    }
    int SelectString(int start, LPCTSTR s) {
        return int(SendMessage(LB_SELECTSTRING, WPARAM(start), reinterpret_cast<LPARAM>(s)));
    }
    // LB_ERR becomes a DWORD_PTR with all bits set, which a stored value of -1 can't be told from;
    // check the index first where that matters.
    DWORD_PTR GetItemData(int i) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(i))); }
    int SetItemData(int i, DWORD_PTR data) { return int(SendMessage(LB_SETITEMDATA, WPARAM(i), LPARAM(data))); }

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

// A list plus a selection or edit field. The list members follow CListBox's rules with CB_
// messages, including -1 for no selection and for failure.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(LPCTSTR s) { return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
    int InsertString(int i, LPCTSTR s) {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(i), reinterpret_cast<LPARAM>(s)));
    }
    int DeleteString(UINT i) { return int(SendMessage(CB_DELETESTRING, WPARAM(i))); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return int(SendMessage(CB_GETCURSEL)); }
    // Also updates the text shown in the field, and -1 empties it. No CBN_SELCHANGE goes to the
    // parent.
    int SetCurSel(int i) { return int(SendMessage(CB_SETCURSEL, WPARAM(i))); }
    int GetLBTextLen(int i) const { return int(SendMessage(CB_GETLBTEXTLEN, WPARAM(i))); }
    // buf needs GetLBTextLen(i) + 1 characters; the CString form below spares the caller the
    // sizing.
    int GetLBText(int i, LPTSTR buf) const {
        return int(SendMessage(CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buf)));
    }
    // Empty for an index out of range.
    void GetLBText(int i, CString& rString) const;
    int FindString(int start, LPCTSTR s) const {
        return int(SendMessage(CB_FINDSTRING, WPARAM(start), reinterpret_cast<LPARAM>(s)));
    }
    int FindStringExact(int start, LPCTSTR s) const {
        return int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(start), reinterpret_cast<LPARAM>(s)));
    }
    int SelectString(int start, LPCTSTR s) {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(start), reinterpret_cast<LPARAM>(s)));
    }
    DWORD_PTR GetItemData(int i) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(i))); }
    int SetItemData(int i, DWORD_PTR data) { return int(SendMessage(CB_SETITEMDATA, WPARAM(i), LPARAM(data))); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(bShowIt)); }
    BOOL GetDroppedState() const { return BOOL(SendMessage(CB_GETDROPPEDSTATE)); }
    BOOL LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }
    DWORD GetEditSel() const { return DWORD(SendMessage(CB_GETEDITSEL)); }
    // Both positions are packed into 16 bits each. SetEditSel(0, -1) sends 0xFFFF0000, and the
    // control takes the 0xFFFF end as "to the end of the text".
    BOOL SetEditSel(int start, int end) { return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end))); }

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

// Holds the tabs alone. The pages are separate windows that the owner shows, hides and places,
// with AdjustRect giving the area for them.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL InsertItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL InsertItem(int nItem, LPCTSTR lpszItem);
    BOOL InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    // nMask says which of the text, image and lParam arguments count; the others are ignored.
    BOOL InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam);
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    // Returns the tab selected before, or -1. It sends no TCN_SELCHANGE, so the caller must switch
    // the visible page itself.
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const {
        return BOOL(SendMessage(TCM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
    }
    // Works in place and in both directions: FALSE turns the control's rectangle into the page
    // area inside it, TRUE turns a wanted page area into the size the control needs.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) {
        SendMessage(TCM_ADJUSTRECT, WPARAM(bLarger), reinterpret_cast<LPARAM>(lpRect));
    }
    // The caller fills in pt, in client coordinates; the control writes flags back and returns -1
    // when the point is on no tab.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const {
        return int(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
    }
    int GetCurFocus() const { return int(SendMessage(TCM_GETCURFOCUS)); }

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Both ends share one LPARAM, 16 bits each. Wider limits have to go through SetRangeMin and
    // SetRangeMax, which pass the whole value.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
        SendMessage(TBM_SETRANGE, WPARAM(bRedraw), MAKELPARAM(nMin, nMax));
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, WPARAM(bRedraw), LPARAM(nMin)); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, WPARAM(bRedraw), LPARAM(nMax)); }
    void GetRange(int& nMin, int& nMax) const {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
    int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
    // TRUE asks for a redraw. The control keeps the position within its range, and the parent gets
    // no scroll message for a move made here.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, LPARAM(nPos)); }
    int GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
    // The step for Page Up, Page Down and clicks in the channel; the line size below is the step
    // for the arrow keys. Both setters return the former size.
    int SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, LPARAM(nSize))); }
    int GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
    int SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, LPARAM(nSize))); }
    // Takes effect with the automatic-ticks style: a frequency of 10 on a range of 0 to 100 marks
    // every tenth position.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
    BOOL SetTic(int nTic) { return BOOL(SendMessage(TBM_SETTIC, 0, LPARAM(nTic))); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, WPARAM(bRedraw)); }

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    // A popup owned by pParentWnd's top-level window.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A tool over pWnd: its whole client area when lpRectTool is NULL (the id is then the window's handle).
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    // A tool is known by its window and id together, so pass the same pair that AddTool was given.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, WPARAM(bActivate)); }
    // Lets the tip see mouse messages bound for its tools' windows. It has to run before the
    // message is dispatched, which makes PreTranslateMessage the usual caller.
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
    void SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, WPARAM(clr)); }
    void SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, WPARAM(clr)); }
    COLORREF GetTipTextColor() const { return COLORREF(SendMessage(TTM_GETTIPTEXTCOLOR)); }
    COLORREF GetTipBkColor() const { return COLORREF(SendMessage(TTM_GETTIPBKCOLOR)); }
    // Sets all three delays from one number: the tip appears after nDelay, stays ten times as long
    // and reappears after a fifth. 500 gives 500, 5000 and 100 ms.
    void SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, 0 /* TTDT_AUTOMATIC */, LPARAM(nDelay)); }
    // Despite its name, dwDuration is the TTDT_ selector of the delay to set; iTime is the time in
    // milliseconds.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, WPARAM(dwDuration), LPARAM(iTime)); }
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }
    void Pop() { SendMessage(TTM_POP); }
    void Update() { SendMessage(TTM_UPDATE); }

private:
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;

protected:
    using CWnd::Create;  // the window-class form, for derived classes only
};
