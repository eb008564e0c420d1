#pragma once

// Every kind of object, for the level tables.
#include "levels/common/level_object.h"
#include "levels/objects/bell_rope.h"
#include "levels/objects/blast.h"
#include "levels/objects/bouncy_wall.h"
#include "levels/objects/eye_ball.h"
#include "levels/objects/glass_block.h"
#include "levels/objects/hook_chain.h"
#include "levels/objects/moving_plate.h"
#include "levels/objects/rotating_bar.h"
#include "levels/objects/seasonal_tnt.h"
#include "levels/objects/slope_block.h"
#include "levels/objects/spongy_wall.h"
