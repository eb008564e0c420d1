#pragma once

namespace quobble {

/// A kind of ball, and the form of the cannon that fires it. The seasons have only the first.
enum class BallKind { Normal, Bouncy, Metal };

} // namespace quobble
