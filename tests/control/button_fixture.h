// A parent window on the headless desktop holding COrvelButtons attached to system buttons, and helpers that
// paint a button off screen or read what the screen shows of it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control/OrvelButton.h"
#include "platform/gdi/device.h"
#include "support/desktop.h"

namespace control_test {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A picture held in a memory DC: what one off-screen paint of a button produced.
class Picture {
public:
    Picture(int width, int height, COLORREF fill = RGB(1, 2, 3));
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Bounding box of the pixels of one colour, empty when there are none.
    CRect BoundsOf(COLORREF colour) const;
    int Count(COLORREF colour) const;
    // Bounding box of every pixel that is not the background, outside `exclude`.
    CRect InkBounds(COLORREF background, CRect exclude = CRect(0, 0, 0, 0)) const;

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// A small 32-bit bitmap made from rows of colours, top row first.
HBITMAP MakeBitmap(int width, int height, const std::vector<COLORREF>& pixels);
HBITMAP MakeSolidBitmap(int width, int height, COLORREF colour);

// The parent window: counts the click notifications of its buttons, and runs onClick (when set) as each
// arrives, as a program's handler would.
class TestParent : public CWnd {
public:
    std::map<UINT, int> clicks;
    std::function<void(UINT id)> onClick;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == BN_CLICKED) {
            ++clicks[LOWORD(wParam)];
            if (onClick) onClick(LOWORD(wParam));
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ButtonTest : public desktop::Desktop {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The parent's client origin is at this screen point.
    static constexpr int kParentX = 100, kParentY = 100;
    static constexpr int kParentW = 400, kParentH = 300;

    TestParent& Parent() { return *parent_; }
    int Clicks(CWnd& button) { return parent_->clicks[UINT(button.GetDlgCtrlID())]; }
    HFONT DialogFont() const { return font_; }

    // A system button of the given style at a client rectangle of the parent, attached to a new COrvelButton.
    COrvelButton& AddButton(DWORD style, CRect rect, const char* caption = "OK", UINT id = 0);
    // The same, attached to an object of a class derived from COrvelButton.
    template <class T>
    T& AddButtonOf(DWORD style, CRect rect, const char* caption = "OK", UINT id = 0) {
        auto owned = std::make_unique<T>();
        T& button = *owned;
        Attach(button, style, rect, caption, id);
        buttons_.push_back(std::move(owned));
        return button;
    }

    // Destroys a button's window and object now.
    void Destroy(COrvelButton& button);
    // The parent's client area as the screen shows it, written as a PNG.
    bool CaptureParent(const std::string& path);

    // One paint of `button` into an off-screen picture, with the draw request's item state.
    std::unique_ptr<Picture> Render(COrvelButton& button, UINT itemState = 0);
    // The centre of a button's client area in screen coordinates.
    POINT CenterOf(CWnd& wnd);
    // The live graphics objects, once temporary wrappers have gone at idle time.
    gdi::ObjectCounts Counts();

private:
    void Attach(COrvelButton& button, DWORD style, CRect rect, const char* caption, UINT id);
    std::unique_ptr<TestParent> parent_;
    std::vector<std::unique_ptr<COrvelButton>> buttons_;
    HFONT font_ = nullptr;
    UINT nextId_ = 1000;
};

}  // namespace control_test
