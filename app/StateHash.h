#pragma once
// A fingerprint of the game's state after a frame: the time, every live object's name, active flag
// and placement, the player's health and what the inventory holds where. Two plays that agree on
// every frame's fingerprint played alike.

#include <cstdint>

namespace engine {
class World;
}

namespace app {

std::uint64_t StateHash(const engine::World& world);

}  // namespace app
