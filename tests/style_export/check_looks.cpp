// The code that "Copy as C++" exported for each look, compiled in here against the library, dresses a button of
// this program's own; every state's picture, and the focused one, must equal the demo sample's pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "control/OrvelButton.h"
#include "platform/host/headless.h"
#include "resources/resource.h"
#include "state_pictures.h"

namespace {

// The exported statements, as pasted into a program.
void DressPicture(COrvelButton& m_btnSample) {
#include "picture.inc"
}
// The parameter's name is part of the contract: the included statements refer to m_btnSample.
void DressRounded(COrvelButton& m_btnSample) {
#include "rounded.inc"
}
void DressCheckBox(COrvelButton& m_btnSample) {
#include "checkbox.inc"
}

// The generated _button.inc files fill this by position, as kind, width, height and caption, so
// the order of the fields must match what the exporter writes.
struct LookButton {
    DWORD dwKind;
    int cx, cy;  // dialog units
    const char* pszCaption;
};

struct Look {
    // Also the base name of the .pixels file that holds the expected pictures.
    const char* pszName;
    void (*pDress)(COrvelButton&);
    LookButton button;
};

const Look kLooks[] = {
    {"picture",
     DressPicture,
     {
#include "picture_button.inc"
     }},
    {"rounded",
     DressRounded,
     {
#include "rounded_button.inc"
     }},
    {"checkbox",
     DressCheckBox,
     {
#include "checkbox_button.inc"
     }},
};

// A dialog made in code with the one button the code was exported for, dressed by it in OnInitDialog.
class CLookDialog : public CDialog {
public:
    explicit CLookDialog(const Look& look) : m_look(look) {
        m_template.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        // 14 leaves a margin of 7 units on both sides of the button, which is placed at 7, 7.
        m_template.cx = look.button.cx + 14;
        m_template.cy = look.button.cy + 14;
        // The font decides how many pixels a dialog unit takes. The exporter divided by 6/4 across
        // and 13/8 down, so a button 75 pixels wide was written as 50 units; another font here
        // would give pictures of a different size.
        m_template.fontFace = "MS Sans Serif";
        m_template.fontPointSize = 8;
        m_template.items.push_back({.id = IDC_SAMPLE,
                                    .className = "Button",
                                    .style = WS_VISIBLE | WS_TABSTOP | look.button.dwKind,
                                    .text = look.button.pszCaption,
                                    .x = 7,
                                    .y = 7,
                                    .cx = look.button.cx,
                                    .cy = look.button.cy});
    }
    // Creates the dialog without a modal loop. OnInitDialog runs during creation, so the button is
    // already dressed when this returns.
    BOOL Open() { return CreateIndirect(&m_template, nullptr); }

    COrvelButton m_btnSample;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_SAMPLE, m_btnSample);
    }
    BOOL OnInitDialog() override {
        // The base class runs the data exchange that attaches m_btnSample to its window, so it
        // must come before the dressing.
        CDialog::OnInitDialog();
        m_look.pDress(m_btnSample);
        return TRUE;
    }

private:
    // Only a reference is kept, so the look must outlive the dialog; the entries of kLooks are
    // static.
    const Look& m_look;
    res::DialogTemplate m_template;
};

class ExportedStyle : public testing::Test {
protected:
    void SetUp() override {
        // The host is in place before the library is initialised, and TearDown takes it out again.
        host::Install(std::make_unique<host::HeadlessHost>());
        AfxWinInit();
    }
    void TearDown() override { host::Install(nullptr); }
};

TEST_F(ExportedStyle, DressesAButtonExactlyAsTheSampleInEveryStateAndFocused) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.pszName);
        CLookDialog dlg(look);
        ASSERT_TRUE(dlg.Open());
        const auto pictures = style_export::PaintStates(dlg.m_btnSample);
        // The painted pictures are passed in for their names and number. A missing or short file
        // gives an empty list, which the size check below catches.
        const auto expected =
            style_export::ReadPictures(std::string(ORVEL_LOOKS_DIR) + "/" + look.pszName + ".pixels", pictures);
        ASSERT_EQ(expected.size(), pictures.size()) << "the sample's pictures are missing";
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            SCOPED_TRACE(pictures[i].name);
            // With equal sizes the pixel loop below can use one index for both pictures.
            ASSERT_EQ(pictures[i].width, expected[i].width);
            ASSERT_EQ(pictures[i].height, expected[i].height);
            ASSERT_FALSE(expected[i].pixels.empty());
            // If all pixels equal the first one, the picture is a single colour and a match would
            // prove little.
            ASSERT_NE(std::count(expected[i].pixels.begin(), expected[i].pixels.end(), expected[i].pixels[0]),
                      std::ptrdiff_t(expected[i].pixels.size()))
                << "the sample's picture shows nothing to compare";
            int nDiffering = 0, nFirst = -1;
            // Differences are counted so that a bad picture gives one message rather than
            // thousands. The index turns back into a position by width: at 75 pixels a row, index
            // 160 is x 10, y 2.
            for (std::size_t p = 0; p < pictures[i].pixels.size(); ++p) {
                if (pictures[i].pixels[p] != expected[i].pixels[p]) {
                    if (nFirst < 0) nFirst = int(p);
                    ++nDiffering;
                }
            }
            EXPECT_EQ(nDiffering, 0) << "first at " << nFirst % pictures[i].width << "," << nFirst / pictures[i].width;
        }
        // No modal loop closes this dialog, so its window is destroyed here, while the dialog and
        // button objects still exist.
        dlg.DestroyWindow();
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
