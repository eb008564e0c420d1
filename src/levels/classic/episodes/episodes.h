/*
 * Declares one function per episode, each returning its level records by value, so the caller owns
 * the list.
 */
#pragma once

#include "levels/classic/classic_record.h"

namespace quobble {

std::vector<ClassicRecord> episode1();
std::vector<ClassicRecord> episode2();
std::vector<ClassicRecord> episode3();
std::vector<ClassicRecord> episode4();
std::vector<ClassicRecord> episode5();
std::vector<ClassicRecord> episode6();

} // namespace quobble
