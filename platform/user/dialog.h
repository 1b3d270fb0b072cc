// The dialog manager: dialogs built from templates, their modal loop, keyboard navigation between their
// controls, and the dialog-item helpers.
#pragma once

#include "platform/base/types.h"
#include "platform/res/dialog_template.h"
#include "platform/user/messages.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// The class every dialog window belongs to.
#define WC_DIALOG "#32770"

// Builds a dialog from a template: the dialog window (a popup, or a child of hWndParent for a WS_CHILD
// template), then every item in template order, each given the template's font; then WM_INITDIALOG goes to
// dlgProc with initParam. NULL when the template is missing or a window cannot be made.
HWND CreateDialogIndirectParam(HINSTANCE hInstance, const res::DialogTemplate* dialogTemplate, HWND hWndParent,
                               DLGPROC dlgProc, LPARAM initParam);
HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR templateName, HWND hWndParent, DLGPROC dlgProc, LPARAM initParam);
// Runs a dialog modally, pumping the one queue until EndDialog; the owner is disabled meanwhile.
// Returns EndDialog's result, or -1 when the dialog cannot be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, const res::DialogTemplate* dialogTemplate, HWND hWndParent,
                               DLGPROC dlgProc, LPARAM initParam);
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR templateName, HWND hWndParent, DLGPROC dlgProc, LPARAM initParam);
// Ends a modal dialog once the current message is done; hides a modeless one.
BOOL EndDialog(HWND hDlg, INT_PTR result);

// The standard procedure of the dialog class: calls the window's DLGPROC first, then does the default.
LRESULT CALLBACK DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Keyboard navigation: TRUE when msg was a key for the dialog and has been handled.
BOOL IsDialogMessage(HWND hDlg, LPMSG msg);

// GetDlgItem and GetDlgCtrlID are the window floor's (user.h).
LRESULT SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND hDlg, int id, LPCTSTR text);
UINT GetDlgItemText(HWND hDlg, int id, LPTSTR buffer, int maxCount);
BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND hDlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, int id);
BOOL CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId);

// Windows' group and tab walks; both cycle, and both skip hidden and disabled controls.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL previous);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL previous);

BOOL MapDialogRect(HWND hDlg, LPRECT rect);
LONG GetDialogBaseUnits();

// Beyond the classic calls: what the framework's own modal loop and the system button need.
#include <functional>
#include <utility>
#include <vector>
namespace user {

// Makes a dialog as DialogBox does: hidden until RunModalDialog shows it.
HWND CreateModalDialog(HINSTANCE hInstance, const res::DialogTemplate* dialogTemplate, HWND owner, DLGPROC dlgProc,
                       LPARAM initParam);
// Disables the owner, shows the dialog and pumps the one queue until EndDialog; then enables the owner again,
// destroys the dialog and returns EndDialog's result. `preTranslate` sees each message first and swallows it
// by returning true. When the host will never deliver more input the dialog ends with IDCANCEL.
INT_PTR RunModalDialog(HWND dlg, HWND owner, const std::function<bool(MSG&)>& preTranslate = {});
// TRUE when hWnd is a dialog window made by this manager.
BOOL IsDialogWindow(HWND hWnd);
// Gives the default push button look to a push button that takes the focus, and back to the dialog's default
// button when the focus goes elsewhere.
void UpdateDefaultPushButton(HWND hDlg, HWND newFocus);
// Every shown label of the dialog's controls (pages included) with the control its mnemonic sends the focus to.
std::vector<std::pair<HWND, HWND>> LabelsAndControls(HWND hDlg);
// Makes room in the dialog for each of its controls whose text was translated until its text fits
// (dialog_fit.cpp). Returns how far right and down the controls it moved reach, each edge counted where it moved;
// {0, 0} when it moved none.
SIZE MakeRoomForTranslations(HWND hDlg, const std::vector<HWND>& translated);

}  // namespace user
