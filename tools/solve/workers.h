#pragma once

#include <functional>
#include <span>
#include <string>

namespace quobble {

/// Does `work` for every item, `jobs` at a time, and counts those for which it returned false, threw or crashed.
/// Each runs in a process of its own, since neither the physics library nor the fonts can be shared among threads.
int countFailures(std::span<const std::string> items, unsigned jobs,
                  const std::function<bool(const std::string&)>& work);

} // namespace quobble
