/*
 * Gives the game's sound files names that code can share, and SoundModel::load goes through them
 * one by one. A sound added here is loaded there only once it is added to that list too. Each
 * constant is a view of a string literal, which lasts as long as the program, so it can be copied
 * and kept.
 */
#pragma once

#include <string_view>

namespace quobble {

/// A sound's file name. A scene may name further ones of its own.
using Sound = std::string_view;

inline constexpr Sound backgroundSound = "background.mp3";
inline constexpr Sound tapSound = "buttonClick.ogg";

// The text must match the file's name exactly, so a spelling changes only together with the file.
inline constexpr Sound devilLaughSound = "DevilLaugh.ogg";
inline constexpr Sound devilAngrySound = "DevilAngry.ogg";
inline constexpr Sound levelFailSound = "levelfail.ogg";
inline constexpr Sound levelCompSound = "levelcomp.ogg";
inline constexpr Sound ballHitSound = "ballhit.ogg";
inline constexpr Sound smilyLaughSound1 = "SmilyLaugh1.ogg";
inline constexpr Sound smilyLaughSound2 = "SmilyLaugh2.ogg";
inline constexpr Sound smilyLaughSound3 = "SmilyLaugh3.ogg";
inline constexpr Sound smilyLaughSound4 = "SmilyLaugh4.ogg";
inline constexpr Sound smilyLaughSound5 = "SmilyLaugh5.ogg";
inline constexpr Sound dontstopSound = "dontstopachive.ogg";
inline constexpr Sound canonFireSound = "CanonFire.ogg";
inline constexpr Sound highscoreSound = "highscore.ogg";
inline constexpr Sound bingoSound = "BingAchiv.ogg";
inline constexpr Sound starSound = "starSound.ogg";
inline constexpr Sound blastSound = "tinyBombBlast.mp3";
inline constexpr Sound cannonChangeSound = "CannonChangeSound.mp3";
inline constexpr Sound cannonReleaseSound = "CannonReleaseSound.mp3";
inline constexpr Sound cannonMoveSound = "CannonMoveSound.mp3";

} // namespace quobble
