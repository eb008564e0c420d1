#pragma once

// The whole of the shared game library. Effects are played through the game's `sound`, and the files are its `saves`.

#include "core/anim/analytics.h"
#include "core/anim/constants.h"
#include "core/anim/digits.h"
#include "core/anim/floor_tally.h"
#include "core/anim/network.h"
#include "core/anim/prize_buttons.h"
#include "core/anim/scoring.h"
#include "core/anim/sprites.h"
#include "core/panels/level_complete_screen.h"
#include "core/panels/level_failed_screen.h"
#include "core/panels/options_screen.h"
#include "core/panels/pause_screen.h"
#include "core/panels/skip_screen.h"
