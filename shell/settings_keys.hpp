// Every persistent settings key the game uses, written exactly as stored.
#pragma once

namespace cradle::keys {

// bool: the sound switch; written true at every start-up, read by nothing.
inline constexpr const char* kSoundOn = "SoundOn";
// int: position in the praise-sound rotation shared by all screens.
inline constexpr const char* kPraiseRotation = "sound_1";
// int: 1 once the mother's dress-up lists have made their first-show scroll.
inline constexpr const char* kLoadDress = "LoadDress";
inline constexpr const char* kLoadPurse = "LoadPurse";
inline constexpr const char* kLoadSandal = "LoadSandel";
// int: the meal screen's pizza-or-burger alternation, 0 or 1.
inline constexpr const char* kFoodRandom = "foodRandom_1";

}  // namespace cradle::keys
