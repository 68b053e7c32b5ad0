#pragma once
// The depot (build index 3), a second level: a yard with a crate, loose items, a zombie and the
// way back to the railway.

namespace engine {
class World;
}

namespace content {

struct GameTemplates;

struct DepotScene {
    static void Build(engine::World& world, const GameTemplates& templates);
};

}  // namespace content
