// The chooser's state and the window classes of its picture parts: the basic and custom colour grids, the
// hue-saturation spectrum, the luminance bar and the preview. The parts read and change the state of the
// dialog they sit on.
#pragma once

#include <array>

#include "platform/controls/color_space.h"
#include "platform/controls/commctrl.h"

namespace controls {

// Control ids of the chooser dialog.
enum ChooserId : int {
    kIdBasicLabel = 700,
    kIdBasicGrid,
    kIdCustomLabel,
    kIdCustomGrid,
    kIdDefineCustom,
    kIdSpectrum,
    kIdLuminance,
    kIdPreview,
    kIdPreviewLabel,
    kIdHueLabel,
    kIdHue,
    kIdSatLabel,
    kIdSat,
    kIdLumLabel,
    kIdLum,
    kIdRedLabel,
    kIdRed,
    kIdGreenLabel,
    kIdGreen,
    kIdBlueLabel,
    kIdBlue,
    kIdAddCustom,
};

struct ChooserState {
    CHOOSECOLOR* request = nullptr;
    COLORREF color = 0;
    Hls hls;
    std::array<COLORREF, 16> custom{};
    int basicSelected = -1;
    int customSelected = -1;
    int nextCustom = 0;
    bool full = false;
    bool updatingFields = false;
};

// The state of the chooser dialog that holds `part` (nullptr once the dialog is gone).
ChooserState* ChooserOf(HWND part);

// Called by the parts when the user picks: a whole colour, or hue and saturation, or luminance.
void ChooseRgb(HWND dialog, COLORREF color);
void ChooseHls(HWND dialog, Hls hls);

// Class names of the parts; registered on first use.
#define ORVEL_COLOR_GRID "OrvelColorGrid"
#define ORVEL_COLOR_SPECTRUM "OrvelColorSpectrum"
#define ORVEL_COLOR_LUMINANCE "OrvelColorLuminance"
#define ORVEL_COLOR_PREVIEW "OrvelColorPreview"
void RegisterChooserPartClasses();

// The spectrum's and the luminance bar's mapping between values and client points.
POINT SpectrumPoint(RECT client, Hls hls);
Hls SpectrumValue(RECT client, POINT p, int lum);
int LuminanceY(RECT client, int lum);
int LuminanceValue(RECT client, int y);

}  // namespace controls
