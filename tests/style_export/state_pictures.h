// A button's picture in each of its four states and while focused, painted by its own DrawItem onto a surface of
// one key colour, so that two buttons dressed alike can be compared pixel for pixel; and the pictures' file form.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "control/OrvelButton.h"

namespace style_export {

struct StatePicture {
    std::string name;
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // row after row
};

inline StatePicture PaintState(COrvelButton& btn, const char* name, UINT itemState, BOOL bOver) {
    constexpr COLORREF kKey = RGB(255, 0, 255);  // where the picture leaves the surface alone (rounded corners)
    StatePicture picture{name};
    CRect rc;
    btn.GetClientRect(&rc);
    picture.width = rc.Width();
    picture.height = rc.Height();
    HDC hWindowDC = ::GetDC(btn.GetSafeHwnd());
    HDC hDC = ::CreateCompatibleDC(hWindowDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hWindowDC, rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    CDC::FromHandle(hDC)->FillSolidRect(&rc, kKey);

    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(btn.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = btn.GetSafeHwnd();
    dis.hDC = hDC;
    dis.rcItem = rc;
    const BOOL bHover = btn.m_bHover;
    btn.m_bHover = bOver;
    btn.DrawItem(&dis);
    btn.m_bHover = bHover;

    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) picture.pixels.push_back(::GetPixel(hDC, x, y));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(btn.GetSafeHwnd(), hWindowDC);
    return picture;
}

inline std::vector<StatePicture> PaintStates(COrvelButton& btn) {
    return {PaintState(btn, "normal", 0, FALSE), PaintState(btn, "pushed", ODS_SELECTED, FALSE),
            PaintState(btn, "over", 0, TRUE), PaintState(btn, "disabled", ODS_DISABLED, FALSE),
            PaintState(btn, "focused", ODS_FOCUS, FALSE)};
}

inline bool WritePictures(const std::string& path, const std::vector<StatePicture>& pictures) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const StatePicture& p : pictures) {
        const std::int32_t size[2] = {p.width, p.height};
        out.write(reinterpret_cast<const char*>(size), sizeof size);
        out.write(reinterpret_cast<const char*>(p.pixels.data()), std::streamsize(p.pixels.size() * sizeof(COLORREF)));
    }
    return bool(out);
}

// The pictures in the order PaintStates makes them; empty when the file is missing or short.
inline std::vector<StatePicture> ReadPictures(const std::string& path, const std::vector<StatePicture>& names) {
    std::ifstream in(path, std::ios::binary);
    std::vector<StatePicture> pictures;
    for (const StatePicture& n : names) {
        std::int32_t size[2] = {0, 0};
        if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] < 0 || size[1] < 0 || size[0] > 4096 ||
            size[1] > 4096)
            return {};
        StatePicture p{n.name, size[0], size[1], std::vector<COLORREF>(std::size_t(size[0]) * std::size_t(size[1]))};
        if (!in.read(reinterpret_cast<char*>(p.pixels.data()), std::streamsize(p.pixels.size() * sizeof(COLORREF))))
            return {};
        pictures.push_back(std::move(p));
    }
    return pictures;
}

}  // namespace style_export
