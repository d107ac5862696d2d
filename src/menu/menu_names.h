// The names the menus look things up by: store keys, scene objects and sequences.
#pragma once

#include <string_view>

namespace menu_names {

inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kBGMusic = "BGMusic";
inline constexpr std::string_view kOn = "On";
inline constexpr std::string_view kOff = "Off";
inline constexpr std::string_view kBGSounds = "BGSounds";

} // namespace menu_names
