// Where the pages keep the sample's members: every value a person can give through the pages lies inside these.
#pragma once

#include <string>
#include <vector>

#include "control/OrvelButton.h"

namespace reliability {

// One line per member found outside the pages' ranges; empty when all are inside.
std::vector<std::string> SampleOutsideRanges(const COrvelButton& sample);

}  // namespace reliability
