#pragma once
// The names of the game's scenes, written once so menus, loaders and tests agree.

#include <string_view>

namespace ts::scene_names {

inline constexpr std::string_view kMenu = "Menu";
// The modes the main menu leads to.
inline constexpr std::string_view kCarSelect = "CarSelect";
inline constexpr std::string_view kBusSelect = "BusSelect";
inline constexpr std::string_view kTruckSelect = "TruckSelect";
inline constexpr std::string_view kCourse = "Course";
inline constexpr std::string_view kLevelBoard = "LevelBoard";
inline constexpr std::string_view kTruckMenu = "TruckMenu";
inline constexpr std::string_view kGarage = "Garage";
// The day-or-night screens the showrooms lead to.
inline constexpr std::string_view kCarMode = "CarMode";
inline constexpr std::string_view kBusMode = "BusMode";
inline constexpr std::string_view kTruckMode = "TruckMode";
inline constexpr std::string_view kCarDay = "CarDay";
inline constexpr std::string_view kCarNight = "CarNight";
inline constexpr std::string_view kBusDay = "BusDay";
inline constexpr std::string_view kBusNight = "BusNight";
inline constexpr std::string_view kTruckDay = "TruckDay";
inline constexpr std::string_view kTruckNight = "TruckNight";
inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kDayCar = "Day_Car";
// The bus garage; the car garage is kGarage. The truck course follows the
// truck menu in build order.
inline constexpr std::string_view kGarageBus = "Garage Bus";
inline constexpr std::string_view kTruckCourse = "TruckCourse";
// The player's own levels, after the game's own scenes: the editor, the
// list, and the two scenes that play one (tried from the editor, or played
// from the list).
inline constexpr std::string_view kEditor = "Editor";
inline constexpr std::string_view kMyLevels = "My levels";
inline constexpr std::string_view kTryLevel = "Try level";
inline constexpr std::string_view kPlayMyLevel = "Play my level";

}  // namespace ts::scene_names
