#pragma once
// The railway (build index 2), the gameplay scene: the run's player rig, the train with its cab levers,
// turret and locomotive on a track, the spider, soldiers with cover and zombies, containers with
// random loot, loose items, the hazards (radiation, an anomaly, water, the engine cut-off), a
// helicopter, the opening, the pause and game-over panels, and the countdown.

namespace engine {
class World;
}

namespace content {

struct GameTemplates;

struct RailwayScene {
    static void Build(engine::World& world, const GameTemplates& templates);
};

}  // namespace content
