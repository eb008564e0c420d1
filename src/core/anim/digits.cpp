/*
 * Turns a number into digit pictures and lays them out in a row.
 */
#include "core/anim/digits.h"

#include <algorithm>

namespace quobble::anim {

std::vector<std::string> getNoImage(int number) {
    std::vector<std::string> pictures;
    // Digits come off the low end, and the size test pads to two: 7 gives 7 then 0, which
    // `addNumber` reads backwards and draws as 07.
    for (int rest = std::max(number, 0); rest > 0 || pictures.size() < 2; rest /= 10)
        pictures.push_back(std::to_string(rest % 10) + ".png");
    return pictures;
}

Vec2 addNumber(Group& group, int number, const DigitStyle& style, Vec2 first) {
    const std::vector<std::string> pictures = getNoImage(number);
    Vec2 position = first;
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) {
        group.addImage(*picture, style.size, position);
        position.x += style.pitch;
    }
    return position;
}

} // namespace quobble::anim
