#pragma once
// The loading scene (build index 1): a loading caption and the loading screen, which plays the
// scene the menu stored.

namespace engine {
class World;
}

namespace content {

struct LoadingScene {
    static void Build(engine::World& world);
};

}  // namespace content
