#pragma once
// The default game's item templates: weapons, their ammunition, a grenade, food, water, a medkit
// and wood for building. Copies of these are what lies in the world and in the inventory.

#include <string_view>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

class ItemTemplates {
  public:
    // Item ids, shared by stacks, building costs and the weapons' ammunition.
    static constexpr int kRifle = 1;
    static constexpr int kPistol = 2;
    static constexpr int kRifleAmmo = 3;
    static constexpr int kPistolAmmo = 4;
    static constexpr int kGrenade = 5;
    static constexpr int kCannedFood = 6;
    static constexpr int kWaterBottle = 7;
    static constexpr int kMedkit = 8;
    static constexpr int kWood = 9;

    // Makes every template in `world`, in catalogue order.
    static std::vector<engine::Object*> Create(engine::World& world);
    // A live copy of the template titled `title` from `templates`, at the world's root; none if no
    // template carries that title.
    static engine::Object* Spawn(engine::World& world, const std::vector<engine::Object*>& templates,
                                 std::string_view title);
};

}  // namespace content
