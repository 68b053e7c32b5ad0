#pragma once
// The default game's build list, and the names of the scene objects that scenarios and tools reach
// by name (buttons a player presses, panels they check).

namespace content::SceneNames {

inline constexpr int kMainMenu = 0;
inline constexpr int kLoading = 1;
inline constexpr int kGameplay = 2;
inline constexpr int kSecondLevel = 3;

inline constexpr const char* kMainMenuName = "Main Menu";
inline constexpr const char* kLoadingName = "Loading";
inline constexpr const char* kGameplayName = "Railway";
inline constexpr const char* kSecondLevelName = "Depot";

inline constexpr const char* kGameOverPanel = "Game Over Panel";

}  // namespace content::SceneNames
