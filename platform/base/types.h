// The basic value types, handles and helpers that every floor of the platform shares.
// Names, widths and values follow the classic Windows API so that code written against it reads the same.
#pragma once

#include "platform/base/cxx20.h"

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;
using ATOM = WORD;

// Text is UTF-8 throughout.
using CHAR = char;
using TCHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif

// Handles are opaque values, never pointers to real memory: each floor keeps a checked table behind them,
// so a stale or foreign handle is recognised and refused.
using HANDLE = void*;
using HGDIOBJ = void*;
#define DECLARE_ORVEL_HANDLE(name) \
    struct name##__ {              \
        int unused;                \
    };                             \
    using name = name##__*
DECLARE_ORVEL_HANDLE(HWND);
DECLARE_ORVEL_HANDLE(HDC);
DECLARE_ORVEL_HANDLE(HBITMAP);
DECLARE_ORVEL_HANDLE(HRGN);
DECLARE_ORVEL_HANDLE(HPEN);
DECLARE_ORVEL_HANDLE(HBRUSH);
DECLARE_ORVEL_HANDLE(HFONT);
DECLARE_ORVEL_HANDLE(HICON);
DECLARE_ORVEL_HANDLE(HINSTANCE);
DECLARE_ORVEL_HANDLE(HMENU);
#undef DECLARE_ORVEL_HANDLE
using HCURSOR = HICON;
using HMODULE = HINSTANCE;

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
// Half-open: right and bottom are exclusive.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE(c >> 16); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

constexpr WORD LOWORD(DWORD_PTR v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD_PTR v) { return WORD((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(DWORD_PTR v) { return BYTE(v & 0xFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr LPARAM MAKELPARAM(int lo, int hi) { return LPARAM(MAKELONG(WORD(lo), WORD(hi))); }
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return WPARAM(MAKELONG(WORD(lo), WORD(hi))); }
constexpr LRESULT MAKELRESULT(int lo, int hi) { return LRESULT(MAKELONG(WORD(lo), WORD(hi))); }
constexpr int GET_X_LPARAM(LPARAM lp) { return int(SHORT(LOWORD(DWORD_PTR(lp)))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return int(SHORT(HIWORD(DWORD_PTR(lp)))); }
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return int(SHORT(HIWORD(wp))); }

// Integer resource names travel in a string pointer, as in the classic API.
inline LPCTSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCTSTR>(UINT_PTR(WORD(id))); }
inline bool IS_INTRESOURCE(LPCTSTR p) { return (reinterpret_cast<UINT_PTR>(p) >> 16) == 0; }
inline UINT RESOURCE_ID(LPCTSTR p) { return UINT(reinterpret_cast<UINT_PTR>(p) & 0xFFFF); }

// Rectangle and point helpers (pure functions; they never fail on valid pointers).
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rc);
BOOL CopyRect(LPRECT dst, LPCRECT src);
BOOL IsRectEmpty(LPCRECT rc);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL OffsetRect(LPRECT rc, int dx, int dy);
BOOL InflateRect(LPRECT rc, int dx, int dy);
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rc, POINT pt);
int MulDiv(int number, int numerator, int denominator);
