// Logical pixels and device pixels. Everything above the graphics floor works in logical pixels; a surface
// drawn at scale s holds s device pixels per logical one. Every edge goes through the same rounding, so that
// pieces that meet in logical pixels meet in device pixels too, and logical pixel x covers the device pixels
// from DeviceEdge(x, s) up to DeviceEdge(x + 1, s).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/base/types.h"

namespace orvel {

constexpr double kSmallestScale = 1.0;
constexpr double kLargestScale = 4.0;

// The device edge of a logical edge: rounded to the nearest, halves upwards, within +-2^30.
inline LONG DeviceEdge(LONG logical, double scale) {
    if (scale == 1.0) return logical;
    const double v = std::floor(double(logical) * scale + 0.5);
    return LONG(std::clamp(v, -1073741824.0, 1073741824.0));
}

// The logical pixel that holds a device pixel: the largest x with DeviceEdge(x) <= device.
inline LONG LogicalPixelOf(LONG device, double scale) {
    if (scale == 1.0) return device;
    auto x = LONG(std::floor((double(device) + 0.5) / scale));
    while (x > -1073741824 && DeviceEdge(x, scale) > device) --x;
    while (x < 1073741824 && DeviceEdge(x + 1, scale) <= device) ++x;
    return x;
}

inline RECT DeviceRect(const RECT& logical, double scale) {
    if (scale == 1.0) return logical;
    return RECT{DeviceEdge(logical.left, scale), DeviceEdge(logical.top, scale), DeviceEdge(logical.right, scale),
                DeviceEdge(logical.bottom, scale)};
}

// A size in device pixels for a logical size: a picture that starts at a device edge.
inline LONG DeviceLength(LONG logical, double scale) { return DeviceEdge(logical, scale); }

// The device pixels of a picture made for a place of a surface at `scale`: its logical (0,0) is logical point
// `phase` of the surface, and its edges are the surface's edges counted from the device edge of that point. A
// picture composed off screen then lands pixel for pixel where it was made for, at any fractional scale.
struct DeviceGrid {
    double scale = 1.0;
    POINT phase{0, 0};

    bool Unit() const { return scale == 1.0; }
    LONG X(LONG x) const { return Unit() ? x : DeviceEdge(x + phase.x, scale) - DeviceEdge(phase.x, scale); }
    LONG Y(LONG y) const { return Unit() ? y : DeviceEdge(y + phase.y, scale) - DeviceEdge(phase.y, scale); }
    RECT Rect(const RECT& r) const {
        if (Unit()) return r;
        return RECT{X(r.left), Y(r.top), X(r.right), Y(r.bottom)};
    }
    // The same picture seen from a point `offset` of it.
    DeviceGrid Shifted(POINT offset) const {
        return DeviceGrid{scale, POINT{phase.x + offset.x, phase.y + offset.y}};
    }
};

}  // namespace orvel
