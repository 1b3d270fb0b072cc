// The colour chooser: a modal dialog with the basic palette, the program's custom colours and, opened full,
// a hue-saturation spectrum with a luminance bar.
#pragma once

#include "platform/base/types.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
constexpr DWORD CC_ENABLETEMPLATEHANDLE = 0x00000040;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours, read and written back on OK
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;   // not called
    LPCTSTR lpTemplateName;  // not used
};
using CHOOSECOLORA = CHOOSECOLOR;
using LPCHOOSECOLOR = CHOOSECOLOR*;

// Runs the chooser modally over hwndOwner (disabled meanwhile). TRUE with rgbResult (and lpCustColors, when
// given, updated) on OK; FALSE on Cancel, on closing the window, or on a bad structure.
BOOL ChooseColor(LPCHOOSECOLOR cc);
