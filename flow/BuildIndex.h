#pragma once
// The two scenes the flow names by their place in the build list, and the preferences key through
// which the menu tells the loading scene what to load.

namespace BuildIndex {
inline constexpr int LoadingScene = 1;
inline constexpr int GameplayScene = 2;
// Build index of the scene the loading screen loads.
inline constexpr const char* kSceneKey = "Scene";
}  // namespace BuildIndex
