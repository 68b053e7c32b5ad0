#pragma once
// The values a scenario can expect, read from the live game by name:
//
//   scene             build index of the active scene
//   time, timeScale   game time in seconds, and the time scale
//   health, dead      the player's health, and 1 while the player is dead
//   player.x|y|z      the player's position
//   items             stacks carried (backpack and holsters, not the loot grid); item:TITLE the
//                     units of TITLE among them
//   loose:TITLE       how many items titled TITLE lie loose in the scene
//   looting           1 while the inventory window shows a container's loot
//   inventory.open    1 while the inventory window is open
//   weapon:NAME       1 while NAME is the weapon in the hands
//   train.speed       the locomotive's speed; train.engine 1 while its engines run
//   turret.manned     1 while the player mans the turret; turret.firing 1 while it fires
//   spider.distance   from the spider to the player
//   soldiers.alive, zombies.alive
//   paused            1 while the game manager has the game paused
//   gameover          1 while the game-over panel is shown
//
// A value the scene cannot give (no locomotive in the menu) is none.

#include <optional>
#include <string_view>

namespace engine {
class World;
}

namespace app {

std::optional<double> ReadScenarioValue(const engine::World& world, std::string_view name);
// Whether `name` is one of the values above, so that a scenario naming another fails at once.
bool IsScenarioValue(std::string_view name);

}  // namespace app
