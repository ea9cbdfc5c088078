#pragma once

#include <algorithm>
#include <vector>

namespace tolvane::bench {

// The value below which `fraction` of `values` lie; 0.5 gives the median of an odd count.
inline double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

} // namespace tolvane::bench
