/*
 * Works out the drawing scale from the environment or from a screen's DPI. ORVEL_SCALE decides
 * alone when set; otherwise the GDK variables are multiplied together, and with none of them set
 * the result is empty. A value that cannot be used gives scale 1 and a message for the user.
 */
#include "platform/host/screen_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/base/device_scale.h"

namespace host {

namespace {

// A plain decimal number, the whole text and nothing else, whatever the locale says a decimal point is.
std::optional<double> Number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // Text left over fails the whole value: "1.5x" is refused, and so is "1e2", as the fixed
    // format stops at the e.
    if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Problem(const char* name, const char* value, const char* wanted) {
    return std::string(name) + "=\"" + value + "\" is not " + wanted + "; the windows are drawn at scale 1";
}

// A variable set to nothing counts as unset.
const char* Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::optional<ScaleChoice> ScaleFromEnvironment() {
    if (const char* chosen = Set("ORVEL_SCALE")) {
        const std::optional<double> v = Number(chosen);
        // Out of range is refused here, not clamped as the GDK product is.
        if (!v || *v < orvel::kSmallestScale || *v > orvel::kLargestScale)
            return ScaleChoice{1.0, Problem("ORVEL_SCALE", chosen, "a scale from 1 to 4 (such as 1.5 or 2)")};
        return ScaleChoice{*v, {}};
    }
    const char* gdkScale = Set("GDK_SCALE");
    const char* gdkDpiScale = Set("GDK_DPI_SCALE");
    if (!gdkScale && !gdkDpiScale) return std::nullopt;
    // Only the product has to fit the range, so 2 and 0.75 give 1.5 although 0.75 alone is below
    // 1.
    double product = 1.0;
    for (const char* name : {"GDK_SCALE", "GDK_DPI_SCALE"}) {
        const char* value = Set(name);
        if (!value) continue;
        const std::optional<double> v = Number(value);
        if (!v || *v <= 0) return ScaleChoice{1.0, Problem(name, value, "a positive number")};
        product *= *v;
    }
    return ScaleChoice{std::clamp(product, orvel::kSmallestScale, orvel::kLargestScale), {}};
}

std::optional<double> ScaleFromDpi(double dpi) {
    // Written this way round so that NaN is turned away with zero and negatives. A DPI of 144
    // gives 1.5.
    if (!(dpi > 0)) return std::nullopt;
    return std::clamp(dpi / 96.0, orvel::kSmallestScale, orvel::kLargestScale);
}

}  // namespace host
