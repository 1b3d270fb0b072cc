// Captions in other scripts on the sample itself: ideographs wrap inside the button in every wrap mode.
#include <string>
#include <vector>

#include "button_fixture.h"

namespace control_test {
namespace {

using CaptionScriptsTest = ButtonTest;

// The rows of ink below the border, grouped into lines separated by empty rows.
std::vector<CRect> InkLines(const Picture& p, const CRect& inside) {
    std::vector<CRect> lines;
    bool inLine = false;
    for (int y = inside.top; y < inside.bottom; ++y) {
        CRect row(inside.right, y, inside.left, y + 1);
        for (int x = 0; x < p.Width(); ++x)
            if (p.At(x, y) != kFace)
                row.left = std::min<LONG>(row.left, x), row.right = std::max<LONG>(row.right, x + 1);
        const bool ink = row.left < row.right;
        if (ink && !inLine) lines.push_back(row);
        if (ink) {
            CRect& line = lines.back();
            line.left = std::min(line.left, row.left);
            line.right = std::max(line.right, row.right);
            line.bottom = y + 1;
        }
        inLine = ink;
    }
    return lines;
}

TEST_F(CaptionScriptsTest, TwelveIdeographsWrapOnThreeLinesInsideANinetyPixelButtonInEveryWrapMode) {
    const std::string hello = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C";  // 你好世界
    const std::string caption = hello + hello + hello;
    for (const UINT mode : {POS_WRAP_LEFT, POS_WRAP_CENTER, POS_WRAP_RIGHT}) {
        SCOPED_TRACE(mode);
        COrvelButton& b = AddButton(BS_PUSHBUTTON, CRect(0, 0, 90, 52), caption.c_str());
        b.m_bDrawBorder = 0;
        for (UINT& p : b.m_nTextPosition) p = mode;
        for (int& e : b.m_n3DEffect) e = EFFECT_FLAT;
        b.ApplySettings(nullptr, -1, FALSE);
        // At 12 points five ideographs fit a line (at the dialog's 8 points, eight do: two lines).
        for (int& h : b.m_nFontHeight) h = -16;
        const std::unique_ptr<Picture> picture = Render(b);
        const CRect content(3, 3, 87, 49);
        const std::vector<CRect> lines = InkLines(*picture, CRect(0, 0, 90, 52));
        ASSERT_EQ(lines.size(), 3u);
        for (const CRect& line : lines) {
            EXPECT_GE(line.left, content.left);
            EXPECT_LE(line.right, content.right);
            EXPECT_GE(line.top, content.top);
            EXPECT_LE(line.bottom, content.bottom);
        }
        Destroy(b);
    }
}

}  // namespace
}  // namespace control_test
