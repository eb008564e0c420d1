/*
 * Turns the shots of a plan into lines of script and such lines back into shots. Each shot is
 * written as a wait, a drag if the cannon has to move, and a tap. Both directions carry the
 * cannon's height from shot to shot, from the same start, so a missing drag reads back as an
 * unchanged height.
 */
#include "solve/plan.h"

#include "levels/common/cannon.h"

#include <fmt/core.h>

#include <sstream>

namespace quobble {

int cannonYAfter(const Plan& plan, std::size_t shots) {
    return shots == 0 ? static_cast<int>(Cannon::startY) : plan[shots - 1].cannonY;
}

std::string waitLine(Beats time) {
    return fmt::format("wait {}\n", std::chrono::milliseconds{time}.count());
}

std::string touchLines(const Plan& plan, std::size_t index) {
    const Shot& shot = plan[index];
    std::string lines;
    // The index is also the number of shots already fired, so this compares with the height that
    // the previous shot left.
    if (const int fromY = cannonYAfter(plan, index); fromY != shot.cannonY) {
        // The finger strays sideways too, or a short drag would count as none.
        constexpr float stray = 5;
        lines =
            fmt::format("down {0} {1}\nmove {2} {3}\nup {2} {3}\n", Cannon::x, fromY, Cannon::x + stray, shot.cannonY);
    }
    return lines + fmt::format("tap {} {}\n", shot.fingerX, shot.fingerY);
}

std::string writePlan(const Plan& plan) {
    std::string script;
    for (std::size_t index = 0; index < plan.size(); ++index)
        script += waitLine(plan[index].delay) + touchLines(plan, index);
    return script;
}

Plan readPlan(std::string_view script) {
    Plan plan;
    Shot shot{.cannonY = cannonYAfter(plan, 0)};
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
        std::string command;
        int first = 0;
        int second = 0;
        std::istringstream(line) >> command >> first >> second;
        // Only a tap completes a shot, so a wait after the last tap is dropped. A wait of 1260
        // rounds to 13 beats.
        if (command == "wait")
            shot.delay = std::chrono::round<Beats>(std::chrono::milliseconds{first});
        else if (command == "move")
            shot.cannonY = second;
        else if (command == "tap")
            plan.push_back({.delay = shot.delay, .cannonY = shot.cannonY, .fingerX = first, .fingerY = second});
    }
    return plan;
}

} // namespace quobble
