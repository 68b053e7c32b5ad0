#pragma once
// The default game's scenes in build order: 0 the main menu, 1 the loading screen, 2 the railway
// (the gameplay scene) and 3 the depot, a second level.

namespace engine {
class World;
}

namespace content {

// Makes the game's templates once (kept across scene loads) and adds the scenes, after any already
// in the world's build list.
void AddBuildList(engine::World& world);

}  // namespace content
