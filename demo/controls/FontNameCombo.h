// A combo box that lists the face names of the installed fonts as soon as it is attached.
#pragma once

#include "platform/framework/afxwin.h"

class CFontNameCombo : public CComboBox {
public:
    CFontNameCombo() = default;

protected:
    void PreSubclassWindow() override;

private:
    void FillFontList();
    static int CALLBACK EnumFontProc(const LOGFONT* plf, const TEXTMETRIC* ptm, DWORD dwType, LPARAM lParam);
};
