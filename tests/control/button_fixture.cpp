/*
 * Builds the window scene for the button tests and reads back what was painted. SetUp creates a
 * visible popup parent and a font; AddButton creates a system button on that parent and subclasses
 * it with a COrvelButton the fixture owns. Pixels come by two routes: Render calls DrawItem
 * straight into an off-screen Picture, while CaptureParent reads the screen after pending paints
 * are done. TearDown undoes the set-up in reverse, buttons before parent.
 */
#include "button_fixture.h"

#include <algorithm>
#include <cstring>

namespace control_test {

namespace {

constexpr const char* kParentClass = "OrvelButtonTestParent";

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterParentClass() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &ParentProc;
    wc.hInstance = AfxGetInstanceHandle();
    // A class background given as a system colour is the colour's index plus one, cast to a brush
    // handle.
    wc.hbrBackground = HBRUSH(UINT_PTR(COLOR_BTNFACE + 1));
    wc.lpszClassName = kParentClass;
    ::RegisterClass(&wc);  // fails harmlessly once registered
}

}  // namespace

Picture::Picture(int width, int height, COLORREF fill) : width_(width), height_(height) {
    // A zero or negative size still gets a 1 by 1 bitmap, so there is something to select. width_
    // and height_ keep the size asked for, and the scans then visit no pixel.
    std::vector<COLORREF> pixels(size_t(std::max(width, 1)) * size_t(std::max(height, 1)), fill);
    bitmap_ = gdi::CreateColorBitmap(std::max(width, 1), std::max(height, 1), pixels);
    dc_ = ::CreateCompatibleDC(nullptr);
    old_ = ::SelectObject(dc_, bitmap_);
}

// The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into a
// DC.
Picture::~Picture() {
    ::SelectObject(dc_, old_);
    ::DeleteDC(dc_);
    ::DeleteObject(bitmap_);
}

// Right and bottom are exclusive: a single match at (3, 4) gives (3, 4, 4, 5). No match gives an
// all-zero box.
CRect Picture::BoundsOf(COLORREF colour) const {
    CRect box(0, 0, 0, 0);
    bool any = false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) != colour) continue;
            if (!any) {
                box.SetRect(x, y, x + 1, y + 1);
                any = true;
            } else {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    return box;
}

// A box that is still empty means no ink so far, since one pixel already makes it 1 by 1.
CRect Picture::InkBounds(COLORREF background, CRect exclude) const {
    CRect box(0, 0, 0, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) == background || exclude.PtInRect(CPoint(x, y))) continue;
            const CRect pixel(x, y, x + 1, y + 1);
            if (box.IsRectEmpty()) box = pixel;
            else box.UnionRect(&box, &pixel);
        }
    return box;
}

int Picture::Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) n += At(x, y) == colour;
    return n;
}

HBITMAP MakeBitmap(int width, int height, const std::vector<COLORREF>& pixels) {
    return gdi::CreateColorBitmap(width, height, pixels);
}

HBITMAP MakeSolidBitmap(int width, int height, COLORREF colour) {
    return MakeBitmap(width, height, std::vector<COLORREF>(size_t(width) * size_t(height), colour));
}

void ButtonTest::SetUp() {
    Desktop::SetUp();
    AfxWinInit();
    RegisterParentClass();
    parent_ = std::make_unique<TestParent>();
    ASSERT_TRUE(parent_->CreateEx(0, kParentClass, "Buttons", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS, kParentX,
                                  kParentY, kParentW, kParentH, nullptr, nullptr));
    LOGFONT lf{};
    // Negative means character height without internal leading: 8 points at 96 dpi are 8 * 96 /
    // 72, rounded to 11 pixels.
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    font_ = ::CreateFontIndirect(&lf);
    PumpUntilIdle();
}

// Tolerates a SetUp that stopped early, hence the null checks. Button windows are destroyed while
// their objects still live, and before the parent would take its children along.
void ButtonTest::TearDown() {
    for (auto& button : buttons_)
        if (button->GetSafeHwnd()) button->DestroyWindow();
    buttons_.clear();
    if (parent_ && parent_->GetSafeHwnd()) parent_->DestroyWindow();
    parent_.reset();
    if (font_) ::DeleteObject(font_);
    font_ = nullptr;
    Desktop::TearDown();
}

// Id 0 asks for the next free number. The font is set before subclassing, so the button already
// carries it when COrvelButton takes over.
void ButtonTest::Attach(COrvelButton& button, DWORD style, CRect rect, const char* caption, UINT id) {
    if (id == 0) id = nextId_++;
    HWND hwnd = ::CreateWindowEx(0, "Button", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left, rect.top,
                                 rect.Width(), rect.Height(), parent_->GetSafeHwnd(),
                                 reinterpret_cast<HMENU>(UINT_PTR(id)), AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hwnd, nullptr);
    ::SendMessage(hwnd, WM_SETFONT, WPARAM(font_), FALSE);
    ASSERT_TRUE(button.SubclassWindow(hwnd));
}

COrvelButton& ButtonTest::AddButton(DWORD style, CRect rect, const char* caption, UINT id) {
    return AddButtonOf<COrvelButton>(style, rect, caption, id);
}

std::unique_ptr<Picture> ButtonTest::Render(COrvelButton& button, UINT itemState) {
    // Only the picture is clamped; rcItem below keeps the button's own numbers. A width of 5000
    // paints into 1024 columns with a request that still says 5000.
    const CRect rc = button.m_rcClient;
    // A hostile client rectangle gets a picture of a sane size; the button must cope with either.
    auto picture =
        std::make_unique<Picture>(std::clamp<int>(rc.Width(), 0, 1024), std::clamp<int>(rc.Height(), 0, 1024));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = UINT(button.GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.GetSafeHwnd();
    dis.hDC = picture->dc();
    dis.rcItem = rc;
    button.DrawItem(&dis);
    return picture;
}

// The caller's reference dangles after this. A button the fixture does not own is left alone.
void ButtonTest::Destroy(COrvelButton& button) {
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it) {
        if (it->get() != &button) continue;
        if (button.GetSafeHwnd()) button.DestroyWindow();
        buttons_.erase(it);
        return;
    }
}

bool ButtonTest::CaptureParent(const std::string& path) {
    PumpUntilIdle();
    std::vector<COLORREF> pixels(size_t(kParentW) * kParentH);
    // Rows are stored top first, so client point (5, 2) goes to index 2 * 400 + 5 = 805.
    for (int y = 0; y < kParentH; ++y)
        for (int x = 0; x < kParentW; ++x) pixels[size_t(y) * kParentW + x] = ClientPixel(parent_->GetSafeHwnd(), x, y);
    HBITMAP shot = MakeBitmap(kParentW, kParentH, pixels);
    const bool written = gdi::WriteBitmapPng(shot, path.c_str()) != FALSE;
    ::DeleteObject(shot);
    return written;
}

gdi::ObjectCounts ButtonTest::Counts() {
    PumpUntilIdle();
    AfxOnIdle();
    return gdi::LiveObjectCounts();
}

POINT ButtonTest::CenterOf(CWnd& wnd) {
    CRect rc;
    wnd.GetClientRect(&rc);
    return ToScreen(wnd.GetSafeHwnd(), rc.Width() / 2, rc.Height() / 2);
}

}  // namespace control_test
