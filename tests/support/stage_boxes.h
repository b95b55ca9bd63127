#pragma once
// Boxes of pieces on the stage, as the played-layout tests compare them: how a box reads in a
// failure, and whether two boxes keep a gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/core/rectangle.h"

namespace test_support {

// "x 10..20, y 5..15"
inline std::string boxText(const platform::Rectangle& box) {
    std::ostringstream out;
    out << "x " << box.left() << ".." << box.right() << ", y " << box.top() << ".." << box.bottom();
    return out.str();
}

// Whether the two boxes stand at least `gap` apart, across or up and down. A negative gap lets
// them share a strip that wide; a box with no area stands clear of every other.
inline bool standApart(const platform::Rectangle& one, const platform::Rectangle& other, double gap) {
    if (one.isEmpty() || other.isEmpty()) return true;
    const double across = std::max(one.left(), other.left()) - std::min(one.right(), other.right());
    const double upDown = std::max(one.top(), other.top()) - std::min(one.bottom(), other.bottom());
    return across >= gap || upDown >= gap;
}

// standApart for EXPECT_PRED_FORMAT2, naming both boxes when they do not.
class StandApart {
public:
    explicit StandApart(double gap) : gap_(gap) {}
    ::testing::AssertionResult operator()(const char* oneName, const char* otherName, const platform::Rectangle& one,
                                          const platform::Rectangle& other) const {
        if (standApart(one, other, gap_)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << oneName << " (" << boxText(one) << ") and " << otherName << " ("
                                             << boxText(other) << ") lie on each other";
    }

private:
    double gap_;
};

}  // namespace test_support
