/*
 * Hangs a screen canvas on the rig's player, puts interaction scripts on that player and on the
 * weapons' camera, and wires them to the inventory, weapon manager and building assets passed in.
 * It works in one pass over finished parts, so the inventory rig, the weapon rig and the buildings
 * come first. Input then arrives by two routes: click listeners on the buttons, and a picker given
 * to the event system that turns a screen point into the object a ray from the main camera hits.
 */
#include "content/HudRig.h"

#include "content/Buildings.h"
#include "content/InventoryRig.h"
#include "content/Ui.h"
#include "content/WeaponRig.h"
#include "inventory/BkInventory.h"
#include "inventory/PickupItem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/BuildingMenu.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/ActionWait.h"
#include "player/AddItemsOnStart.h"
#include "player/FadeMessage.h"
#include "player/HideMessage.h"
#include "player/ObjectPlacement.h"
#include "player/ReticleAnimation.h"
#include "player/UseObjects.h"
#include "player/WeaponManager.h"

#include <string>

namespace content {

using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kTop;
using ui::kTopRight;
using ui::Label;
using ui::MakeButton;
using ui::Place;

// rig.player and hands.camera must point at live objects, since components are added straight onto
// them. The returned struct holds plain pointers and owns nothing.
HudRig HudRig::Build(engine::World& world, const InventoryRig& rig, const WeaponRig& hands,
                     const Buildings& buildings) {
    HudRig hud;
    hud.canvas = &world.CreateObject("HUD", rig.player);
    // The inventory canvas is given 10, so the HUD sorts below an open inventory window.
    hud.canvas->AddComponent<engine::Canvas>()->sortingOrder = 5;

    // The crosshair: four bars around the centre.
    engine::Object& cross = world.CreateObject("Reticle", hud.canvas);
    // A point of no size: it serves as the shared origin the bars are centred on.
    Place(cross, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    hud.reticle = cross.AddComponent<ReticleAnimation>();
    // Each row names the ReticleAnimation field its image goes into, as a pointer to member, so
    // one loop can fill four different fields. A fifth bar would need a field there as well as a
    // row here.
    const struct {
        const char* name;
        engine::Ref<engine::Image> ReticleAnimation::*part;
        engine::Vec2 size;
    } bars[] = {{"Top", &ReticleAnimation::top, {4.0f, 16.0f}},
                {"Bottom", &ReticleAnimation::bottom, {4.0f, 16.0f}},
                {"Left", &ReticleAnimation::left, {16.0f, 4.0f}},
                {"Right", &ReticleAnimation::right, {16.0f, 4.0f}}};
    for (const auto& bar : bars) {
        engine::Object& o = world.CreateObject(bar.name, &cross);
        // The bars start on the same spot and differ only in size: 4 by 16 for the upright pair,
        // 16 by 4 for the level pair.
        Place(o, kCentre, {0.0f, 0.0f}, bar.size);
        auto* image = o.AddComponent<engine::Image>();
        // A bar that took the pointer would count as a HUD element in the middle of the screen and
        // keep clicks there from reaching the world picker set below.
        image->raycastTarget = false;
        hud.reticle->*bar.part = image;
    }

    // The use prompt under the crosshair; the use ray finds it by name.
    hud.useCursor = &world.CreateObject("UseCursor", hud.canvas);
    // Offsets run upwards, so -60 puts the prompt below the crosshair.
    Place(*hud.useCursor, kCentre, {0.0f, -60.0f}, {240.0f, 40.0f});
    hud.useCursor->AddComponent<engine::Image>()->raycastTarget = false;
    hud.usePrompt = &Label(world, *hud.useCursor, "Prompt", "", 20);

    // Touch controls: the use button and a slot button per holster.
    hud.useButton = &MakeButton(world, *hud.canvas, kUseButton, "Use", kBottomRight, {-120.0f, 260.0f});
    for (std::size_t i = 0; i < rig.panels.size(); ++i) {
        // Names and captions count from 1 while the index counts from 0. The buttons run to the
        // right in steps of 160: x is 120, 280 and, with a grenade pouch, 440.
        engine::Button& slot =
            MakeButton(world, *hud.canvas, "Slot " + std::to_string(i + 1), std::to_string(i + 1),
                       kBottomLeft, {120.0f + 160.0f * static_cast<float>(i), 60.0f});
        const engine::Ref<BraskFPS::WeaponManager> slots(hands.weapons);
        // Both captures are by value because the listener outlives this loop. The button captioned
        // 2 passes slot index 1.
        slot.onClick.AddListener([slots, index = static_cast<int>(i)] {
            if (slots != nullptr) {
                slots->MobileSlotInput(index);
            }
        });
        // Pushed in panel order, so slotButtons[i] belongs to rig.panels[i].
        hud.slotButtons.push_back(&slot);
    }

    // The timed action panel, shown only while an action runs.
    engine::Object& actionObject = world.CreateObject("Action Wait", hud.canvas);
    actionObject.AddComponent<engine::AudioSource>()->playOnAwake = false;
    hud.action = actionObject.AddComponent<ActionWait>();
    // The panel is a separate object from the one carrying ActionWait, so hiding it does not
    // switch off the script that has to show it again.
    engine::Object& panel = world.CreateObject("Action Panel", hud.canvas);
    Place(panel, kTop, {0.0f, -160.0f}, {320.0f, 60.0f});
    panel.AddComponent<engine::Image>()->raycastTarget = false;
    hud.action->ActionTextUI = &Label(world, panel, "Action Text", "", 24);
    hud.action->ActionPanelUI = &panel;
    panel.SetActive(false);

    // Centred 100 units above the action panel, with heights of 40 and 60, so a message and a
    // running action do not overlap.
    engine::Object& messageLine = world.CreateObject("Message", hud.canvas);
    Place(messageLine, kTop, {0.0f, -60.0f}, {600.0f, 40.0f});
    hud.message = messageLine.AddComponent<engine::Text>();
    hud.message->raycastTarget = false;
    messageLine.AddComponent<FadeMessage>();
    engine::Object& helpLine = world.CreateObject("Help", hud.canvas);
    Place(helpLine, kBottomLeft, {260.0f, 160.0f}, {500.0f, 30.0f});
    hud.help = helpLine.AddComponent<engine::Text>();
    hud.help->text = "F: use / search   1, 2: weapons   G: grenade   F1: hide this line";
    hud.help->raycastTarget = false;
    helpLine.AddComponent<HideMessage>();

    // The building menu: its buttons come from this template, one per building.
    engine::Object& menuObject = world.CreateObject("Building Menu", hud.canvas);
    Place(menuObject, kTopRight, {-120.0f, -80.0f}, {160.0f, 80.0f});
    engine::Object& menuButton = world.CreateTemplate("Building Button");
    Place(menuButton, kCentre, {0.0f, 0.0f}, {150.0f, 70.0f});
    menuButton.AddComponent<engine::Image>();
    menuButton.AddComponent<engine::Button>();
    // Made on its own and then parented to the button template, so that a copy of the button
    // brings its caption along.
    engine::Object& caption = world.CreateTemplate("Building Caption");
    caption.AddComponent<engine::Text>()->raycastTarget = false;
    caption.SetParent(&menuButton);
    // Its objectPlacement link is set further down, once the placement script exists.
    hud.buildingMenu = menuObject.AddComponent<shooter::BuildingMenu>();
    hud.buildingMenu->buttonTemplate = &menuButton;
    hud.buildingMenu->buildings = buildings.assets;
    hud.buildingMenu->inventory = rig.inventory;

    hud.use = hands.camera->AddComponent<BraskFPS::UseObjects>();
    hud.placement = hands.camera->AddComponent<BraskFPS::ObjectPlacement>();
    hud.placement->canBuild = buildings.canBuild;
    hud.placement->cantBuild = buildings.cantBuild;
    hud.placement->inventory = rig.inventory;
    hud.placement->weaponManager = hands.weapons;
    hud.buildingMenu->objectPlacement = hud.placement;
    hud.pickup = rig.player->AddComponent<BkInventory::PickupItem>();
    hud.pickup->playerCamera = hands.camera;
    hud.pickup->inventory = rig.inventory;
    // PlayerRig::CreateTemplate adds the starting items to this list.
    hud.startItems = rig.player->AddComponent<AddItemsOnStart>();

    // A click or tap over no HUD element goes to what the main camera sees there.
    engine::World* scene = &world;
    // The camera is looked up at each pick instead of being captured, so the picker keeps working
    // when a scene change brings another main camera. The captured world pointer must stay valid
    // for as long as the picker is installed.
    world.Service<engine::EventSystem>().SetWorldPicker([scene](engine::Vec2 point) -> engine::Object* {
        const engine::Camera* eye = engine::Camera::Main(*scene);
        if (eye == nullptr) {
            return nullptr;
        }
        const auto hit = engine::Physics::Raycast(*scene, eye->ScreenPointToRay(point));
        // A ray that hits nothing and a hit whose collider is gone both end as null, which means
        // there is nothing to pick.
        const engine::Collider* collider = hit ? hit->collider.Get() : nullptr;
        return collider != nullptr ? &collider->GetObject() : nullptr;
    });
    return hud;
}

}  // namespace content
