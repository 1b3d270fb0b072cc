/*
 * Fills a combo box with font face names by passing the combo itself through the GDI enumeration's
 * LPARAM to a static callback, which turns it back into an object and adds one string per call.
 */
#include "demo/controls/FontNameCombo.h"

void CFontNameCombo::PreSubclassWindow() {
    FillFontList();
    CComboBox::PreSubclassWindow();
}

void CFontNameCombo::FillFontList() {
    CClientDC dc(this);
    ::EnumFonts(dc.GetSafeHdc(), nullptr, &CFontNameCombo::EnumFontProc, reinterpret_cast<LPARAM>(this));
    // The combo's own sorting decides which face comes first.
    SetCurSel(0);
}

int CALLBACK CFontNameCombo::EnumFontProc(const LOGFONT* plf, const TEXTMETRIC* /*ptm*/, DWORD /*dwType*/,
                                          LPARAM lParam) {
    auto* pCombo = reinterpret_cast<CFontNameCombo*>(lParam);
    pCombo->AddString(plf->lfFaceName);
    // A nonzero result keeps the enumeration going; 0 would end it after this face.
    return 1;
}
