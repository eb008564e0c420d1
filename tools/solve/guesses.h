#pragma once

#include "engine/random.h"
#include "solve/player.h"

// The plans that are worth a try next. All keep within what a player can do.
namespace quobble {

/// The plan of `outcome` and one more shot, at random.
Plan extended(const Outcome& outcome, Random& random);
/// The plan with one of its shots changed, mostly by a little. It must have one.
Plan nudged(Plan plan, Random& random);
/// Every plan that differs by a slip of the hand: one pixel, in one shot's drag or tap.
std::vector<Plan> slipsOf(const Plan& plan);

} // namespace quobble
