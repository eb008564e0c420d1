#pragma once

#include "engine/group.h"

namespace quobble::anim {

/// The pictures of a number's digits, least significant first and at least two. A negative number shows as 00.
std::vector<std::string> getNoImage(int number);

struct DigitStyle {
    Size size;
    /// From one digit's centre to the next.
    float pitch = 0;
};

/// Draws a number rightward from the centre of its first digit. Returns where one more digit would stand.
Vec2 addNumber(Group& group, int number, const DigitStyle& style, Vec2 first);

} // namespace quobble::anim
