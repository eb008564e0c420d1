#pragma once

#include <string>
#include <vector>

// What the game sets for the whole process. The environment has no lock, and the heap's settings hold for every
// thread, so this is done once, first thing in `main`, before any thread exists.
namespace quobble {

/// For the game's window: the heap for pictures that several threads decode, and the environment that the window's
/// libraries read as they start.
void prepareProcessForWindow();

/// The environment for a program that the game starts: the process's own, with what `prepareProcessForWindow` changed
/// in it as the player had it.
std::vector<std::string> playerEnvironment();

} // namespace quobble
