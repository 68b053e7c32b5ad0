#pragma once
// The player rig's heads-up display and interaction, as a designer would set them up: an on-screen
// canvas with the crosshair, the use prompt ("UseCursor") and the touch use button ("UseButton"),
// a slot button per holster, the timed action panel, a fading message line and an F1 help line,
// and the building menu; the use ray and building placement on the camera, the world pickup and
// the start-up items on the player, and the pointer's way into the world for click-to-pick-up.

#include <vector>

namespace engine {
class Button;
class Object;
class Text;
class World;
}  // namespace engine

namespace BkInventory {
class PickupItem;
}

namespace BraskFPS {
class ObjectPlacement;
class UseObjects;
}  // namespace BraskFPS

namespace shooter {
class BuildingMenu;
}

class ActionWait;
class AddItemsOnStart;
class ReticleAnimation;

namespace content {

struct Buildings;
struct InventoryRig;
struct WeaponRig;

struct HudRig {
    // The touch use button's name, by which the interaction finds it.
    static constexpr const char* kUseButton = "UseButton";

    engine::Object* canvas = nullptr;
    ReticleAnimation* reticle = nullptr;
    engine::Object* useCursor = nullptr;
    engine::Text* usePrompt = nullptr;
    engine::Button* useButton = nullptr;
    // One per holster, in holster order.
    std::vector<engine::Button*> slotButtons;
    ActionWait* action = nullptr;
    engine::Text* message = nullptr;
    engine::Text* help = nullptr;
    shooter::BuildingMenu* buildingMenu = nullptr;
    BraskFPS::UseObjects* use = nullptr;
    BraskFPS::ObjectPlacement* placement = nullptr;
    BkInventory::PickupItem* pickup = nullptr;
    // Empty: a scene lists what the player starts with.
    AddItemsOnStart* startItems = nullptr;

    // Builds onto the rig's player and camera (from WeaponRig::Build).
    static HudRig Build(engine::World& world, const InventoryRig& rig, const WeaponRig& hands,
                        const Buildings& buildings);
};

}  // namespace content
