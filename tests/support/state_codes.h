// State codes that name none of the button's four states: every per-state getter answers zero for them and
// every layer draws nothing. One list for every floor's tests.
#pragma once

#include <climits>

inline constexpr int kStateCodesOutsideTheFour[] = {INT_MIN, -1, 0, 3, 259, 264, 270, 1000, 1 << 30, INT_MAX};
