// Where the scale of the program's windows comes from: the user's choice (ORVEL_SCALE), the desktop's
// (GDK_SCALE times GDK_DPI_SCALE), the X server's text resolution (Xft.dpi / 96); 1 otherwise.
#pragma once

#include <optional>
#include <string>

namespace host {

struct ScaleChoice {
    double scale = 1.0;
    std::string problem;  // one line naming a variable whose value is no scale, which was then taken as 1
};

// The scale the environment asks for: ORVEL_SCALE (from 1 to 4, fractional allowed), else GDK_SCALE times
// GDK_DPI_SCALE (where one of them is set; kept between 1 and 4). Nothing when neither is set. A value that
// is no number, or an ORVEL_SCALE outside 1 to 4, gives scale 1 and a problem naming it.
std::optional<ScaleChoice> ScaleFromEnvironment();

// The scale of a text resolution in dots per inch (Xft.dpi): dpi / 96, kept between 1 and 4; nothing for 0
// or less (not set).
std::optional<double> ScaleFromDpi(double dpi);

}  // namespace host
