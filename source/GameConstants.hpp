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
/// The running version (Semantic Versioning); the update check compares the store's newest build with it.
inline constexpr std::string_view kVersion = "1.2.0";

/// The store that publishes the game's builds: its latest-build service answers on this host (HTTPS).
inline constexpr std::string_view kStoreHost = "store.example.com";
/// The game's page at the store, which the main menu's update button opens.
inline constexpr std::string_view kStorePage = "https://store.example.com/orvamet/brakmor";

} // namespace brakmor
