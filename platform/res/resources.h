// The resources compiled into the program, and the classic calls that load them.
// Every resource belongs to the program's one module; there are no files to open at run time.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/types.h"

namespace res {

enum class Type { Bitmap, Wave, Cursor, Icon, Dialog };

// The resource's file bytes as they were compiled in (a .bmp, .wav, .cur or .ico); empty when absent.
std::span<const std::uint8_t> FindData(Type type, UINT id);

// The program's module handle; loaders refuse any other non-NULL instance.
HINSTANCE ModuleHandle();
bool IsProgramModule(HINSTANCE instance);

}  // namespace res

// Resource types, as integer resource names.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// LoadImage types and flags.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_MONOCHROME = 0x0001;
constexpr UINT LR_LOADFROMFILE = 0x0010;  // refused: the program opens no file
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

// System cursors (hInstance NULL). The host draws them itself.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// System icons (hInstance NULL).
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_ERROR IDI_HAND
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// NULL gives the program's module; any other name names no module here.
HINSTANCE GetModuleHandle(LPCTSTR moduleName);

// A new bitmap (the caller deletes it): 32-bit for colour pictures, 1-bit for monochrome ones.
// NULL when the resource is missing or malformed. Names are integer ids or "#<id>".
HBITMAP LoadBitmap(HINSTANCE instance, LPCTSTR name);

// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR from the program's resources. cx, cy 0 pick the resource's
// own size (or the system size with LR_DEFAULTSIZE). A new handle each call unless LR_SHARED.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags);

// Shared handles, kept for the program's lifetime: never destroy them.
HICON LoadIcon(HINSTANCE instance, LPCTSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
