#pragma once

#include <string_view>

namespace brakmor {

// Fixed names of the game and its maker, in one place. The values are placeholders of our own.

/// The maker's reverse-domain identifier; the save slot and the package name start with it.
inline constexpr std::string_view kMakerIdentifier = "com.example";
/// The company: the folder of the save file and, with kProductFile, the application-storage folder.
inline constexpr std::string_view kCompany = "Orvamet";
/// The product's file name: with kCompany, the application-storage folder.
inline constexpr std::string_view kProductFile = "Brakmor";
/// The game's page at its store, opened by the main menu's update button.
inline constexpr std::string_view kStorePageUrl = "https://store.example.com/brakmor";

} // namespace brakmor
