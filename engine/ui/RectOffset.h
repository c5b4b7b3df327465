/*
 * Keeps four independent integers, zero by default, sums them per axis and ties each to a document
 * key.
 */
#pragma once
// Whole-number insets of a rectangle's four sides (padding of layout groups, margins).

#include "engine/serialization/Describe.h"

namespace wf {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    // Arguments go axis by axis, not clockwise: (10, 10, 20, 30) gives top 20 and bottom 30, so
    // vertical() is 50.
    constexpr RectOffset(int left_, int right_, int top_, int bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_) {}
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;

    // Documents store these keys, so fields can be renamed freely but keys cannot.
    WF_SERIALIZABLE(RectOffset, WF_MEMBER("m_Left", left), WF_MEMBER("m_Right", right),
                    WF_MEMBER("m_Top", top), WF_MEMBER("m_Bottom", bottom))
};

}  // namespace wf
