// The names the sound players look things up by. Keeping them here means a typo fails to
// compile instead of failing to find.
#pragma once

#include <string_view>

namespace sound_names {

inline constexpr std::string_view kBGSounds = "BGSounds"; // The object that plays the music.

} // namespace sound_names
