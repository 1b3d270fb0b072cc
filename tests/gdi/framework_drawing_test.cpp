// CString, CRect and the drawing object wrappers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "canvas.h"
#include "platform/drawing/afxdraw.h"

namespace {

// Wrappers with static lifetime, made before the graphics floor's tables and given their handles later,
// delete those handles after main returns; the sanitizer build catches any use of a table already gone.
CBrush g_brushMadeEarly;
CFont g_fontMadeEarly;

// Only gives the two early wrappers their handles and leaves them undeleted on purpose; the part
// that matters runs after main, when their destructors let the handles go.
TEST(CGdiObject, AWrapperWithStaticLifetimeLetsGoOfItsHandleAtExit) {
    ASSERT_TRUE(g_brushMadeEarly.CreateSolidBrush(RGB(4, 5, 6)));
    LOGFONT lf{};
    lf.lfHeight = -11;
    ASSERT_TRUE(g_fontMadeEarly.CreateFontIndirect(&lf));
    EXPECT_EQ(CGdiObject::FromHandle(g_brushMadeEarly.m_hObject), &g_brushMadeEarly);
}

TEST(CString, FormatHandlesAnyLength) {
    CString s;
    // The 5000 characters rule out a fixed-size format buffer; the rest, "-42-1.50", adds the 8
    // counted below.
    const std::string big(5000, 'x');
    s.Format("%s-%d-%.2f", big.c_str(), 42, 1.5);
    EXPECT_EQ(s.GetLength(), 5000 + 8);
    EXPECT_EQ(s.Right(8), CString("-42-1.50"));
    s.AppendFormat("%d%%", 7);
    EXPECT_EQ(s.Right(2), "7%");
    // Format replaces the earlier text, where AppendFormat above kept it.
    s.Format("%d%%", -12);
    EXPECT_EQ(s, "-12%");
}

// Positions and counts out of range are clamped, not rejected: Left(-1) is empty, Left(99) is the
// whole string, and Mid(-3, 2) starts at 0 but keeps its count of 2, giving "He".
TEST(CString, SubstringsAndSearchesStayInRange) {
    const CString s("Hello, World");
    struct Case {
        CString got;
        const char* expected;
    } cases[] = {{s.Left(5), "Hello"}, {s.Left(-1), ""},      {s.Left(99), "Hello, World"},
                 {s.Mid(7), "World"},  {s.Mid(7, 2), "Wo"},   {s.Mid(99), ""},
                 {s.Mid(-3, 2), "He"}, {s.Right(5), "World"}, {s.Right(99), "Hello, World"}};
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(s.Find('o'), 4);
    EXPECT_EQ(s.Find('o', 5), 8);
    EXPECT_EQ(s.Find("World"), 7);
    EXPECT_EQ(s.Find("x"), -1);
    // A start beyond the end finds nothing, and GetAt beyond the end gives 0.
    EXPECT_EQ(s.Find('o', 99), -1);
    EXPECT_EQ(s.ReverseFind('o'), 8);
    EXPECT_EQ(s.GetAt(99), 0);
    EXPECT_EQ(s[0], 'H');
}

TEST(CString, EditsCompareAndCase) {
    CString s("  a-b-c  ");
    s.Trim();
    EXPECT_EQ(s, "a-b-c");
    // Returns the number of matches, not of characters. The inserted text must not be searched
    // again, or replacing "-" with "--" would never finish.
    EXPECT_EQ(s.Replace("-", "--"), 2);
    EXPECT_EQ(s, "a--b--c");
    EXPECT_EQ(s.Remove('-'), 4);
    EXPECT_EQ(s, "abc");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC");
    EXPECT_EQ(s.CompareNoCase("abc"), 0);
    EXPECT_LT(s.Compare("ABD"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    CString t = s + "-" + CString('x', 3);
    EXPECT_EQ(t, "ABC-xxx");
    // A null pointer makes an empty string; the cast selects the string constructor.
    EXPECT_EQ(CString(static_cast<LPCTSTR>(nullptr)), "");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    CString u("ü-Ü");  // multi-byte characters survive case changes
    u.MakeLower();
    EXPECT_EQ(u, "ü-Ü");
}

TEST(CString, GetBufferAndReleaseBuffer) {
    CString s("abc");
    char* p = s.GetBuffer(10);
    // Exactly 10 characters, the length asked for, so the buffer must also have room for the
    // terminator.
    std::strcpy(p, "longer one");
    // Without an argument the new length is found from the terminator, so the text written through
    // p has to end in one.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "longer one");
    // Asking for 0 must not shorten the text: the old contents stay, and the terminator written at
    // index 2 cuts them to "lo". The pointer is fetched again because the earlier one ended with
    // ReleaseBuffer.
    p = s.GetBuffer(0);
    p[2] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, "lo");
    s.GetBuffer(8);
    // An explicit length is taken instead of looking for the terminator, so "lo" becomes "l".
    s.ReleaseBuffer(1);
    EXPECT_EQ(s, "l");
}

TEST(CRect, HelpersFollowTheHalfOpenRules) {
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
    CRect d = r;
    d.DeflateRect(3, 3);
    // Each side moves in by 3, so both width and height shrink by 6: 20 by 40 becomes 14 by 34.
    EXPECT_EQ(d, CRect(13, 23, 27, 57));
    d.OffsetRect(-13, -23);
    EXPECT_EQ(d.TopLeft(), CPoint(0, 0));
    // An intersection takes the larger left and top and the smaller right and bottom; the union
    // below does the opposite.
    EXPECT_EQ((r & CRect(0, 0, 15, 25)), CRect(10, 20, 15, 25));
    EXPECT_EQ((r | CRect(0, 0, 1, 1)), CRect(0, 0, 30, 60));
    EXPECT_TRUE((r & CRect(0, 0, 5, 5)).IsRectEmpty());
    CRect n(5, 5, 1, 1);
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(1, 1, 5, 5));
    EXPECT_TRUE(CRect().IsRectNull());
    r += CPoint(1, 1);
    EXPECT_EQ(r, CRect(11, 21, 31, 61));
    LPCRECT p = r;
    EXPECT_EQ(p->left, 11);
}

TEST(CGdiObject, AWrapperDeletesItsHandleUnlessDetached) {
    const auto before = gdi::LiveObjectCounts();
    HGDIOBJ kept = nullptr;
    {
        CPen a(PS_SOLID, 1, RGB(1, 1, 1));
        CBrush b(RGB(2, 2, 2));
        EXPECT_EQ(gdi::LiveObjectCount(gdi::ObjectKind::Pen), before.pen + 1);
        // After Detach the wrapper no longer owns the brush, so it survives the block and the test
        // must delete it before the final count.
        kept = b.Detach();
    }
    EXPECT_EQ(gdi::LiveObjectCount(gdi::ObjectKind::Pen), before.pen);
    EXPECT_EQ(GetObjectType(kept), DWORD(OBJ_BRUSH));
    DeleteObject(kept);
    {
        CRgn r;
        r.CreateRectRgn(0, 0, 1, 1);
        r.CreateRectRgn(0, 0, 2, 2);  // the first region is let go, not leaked
    }
    // Compares all the counts with those at the start, so a leaked first region would show here as
    // well.
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(CGdiObject, FromHandleGivesTheOwnerOrATemporaryThatNeverDeletes) {
    CBrush owner(RGB(3, 3, 3));
    EXPECT_EQ(CGdiObject::FromHandle(owner.m_hObject), &owner);
    HPEN raw = CreatePen(PS_SOLID, 1, 0);
    CPen* temp = CPen::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CPen::FromHandle(raw), temp) << "one temporary per handle";
    // From here temp must not be used, as its wrapper is gone; only the raw handle is still good.
    DeleteTempDrawingObjects();
    EXPECT_EQ(GetObjectType(raw), DWORD(OBJ_PEN)) << "temporaries never delete";
    DeleteObject(raw);
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CDC::SafeHandle(nullptr), nullptr);
}

TEST(CDC, SelectObjectReturnsThePreviousObjectToSelectBack) {
    const auto before = gdi::LiveObjectCounts();
    {
        Canvas canvas(8, 8);
        CDC* dc = CDC::FromHandle(canvas.dc);
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CPen* old = dc->SelectObject(&pen);
        // A new DC starts with the stock black pen, so old is a temporary wrapper around a stock
        // object.
        EXPECT_EQ(old->m_hObject, GetStockObject(BLACK_PEN));
        EXPECT_EQ(dc->GetCurrentPen(), &pen);
        CPoint was = dc->MoveTo(1, 1);
        EXPECT_EQ(was, CPoint(0, 0));
        dc->LineTo(5, 1);
        // LineTo leaves out its end point, so (4, 1) is the last pixel drawn, not (5, 1).
        EXPECT_EQ(dc->GetPixel(4, 1), RGB(255, 0, 0));
        // Must happen while old still exists, before the temporaries are dropped, and before pen's
        // destructor deletes a pen that is still selected.
        dc->SelectObject(old);
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 2, 2);
        EXPECT_EQ(dc->SelectClipRgn(&rgn), SIMPLEREGION);
        // Null removes the clip; what remains is the whole 8 by 8 bitmap, again a simple region.
        EXPECT_EQ(dc->SelectClipRgn(nullptr), SIMPLEREGION);
        EXPECT_NE(dc->SelectStockObject(NULL_BRUSH), nullptr);
        EXPECT_EQ(dc->GetTextExtent(CString("")).cx, 0);
        DeleteTempDrawingObjects();
    }
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(CDC, AnOwningDCIsDeletedWithItsWrapper) {
    const auto before = gdi::LiveObjectCount(gdi::ObjectKind::DC);
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&mem, 4, 4);
        BITMAP bm{};
        bitmap.GetBitmap(&bm);
        // The bitmap is one-bit because mem, freshly made, still holds its initial one-bit bitmap.
        EXPECT_EQ(bm.bmBitsPixel, 1);
        // The owning wrapper itself comes back, not a temporary one for the same DC.
        EXPECT_EQ(CDC::FromHandle(mem.m_hDC), &mem);
        EXPECT_EQ(gdi::LiveObjectCount(gdi::ObjectKind::DC), before + 1);
    }
    EXPECT_EQ(gdi::LiveObjectCount(gdi::ObjectKind::DC), before);
    EXPECT_EQ(CDC::SafeHdc(nullptr), nullptr);
}

}  // namespace
