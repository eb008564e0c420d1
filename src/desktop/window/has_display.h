#pragma once

namespace quobble {

/// Whether SDL's video reached a display that a window shows on. Where it finds none, SDL falls back on a driver that
/// shows nothing, which is of use only if it was asked for. False while the video is not running.
bool hasDisplay();

} // namespace quobble
