#pragma once
// The player's equipment in a small scene built in code, on top of the inventory scene: the main
// camera looking along +z from eye height, the weapon holder with its animator and the three
// weapons (rifle, pistol, grenade) waiting inactive under it, the weapon slots on the player, an
// on-screen HUD canvas for buttons, and solid boxes for the world. Frames run at a fixed 0.02 s,
// one physics step each; every scene starts from fresh class-wide values.

#include "inventory/BkFPSInventoryExtended.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/Weapon.h"
#include "platform/kits/shooter/WeaponSway.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "player/WeaponManager.h"
#include "tests/inventory/InventoryFixture.h"

#include <string>

namespace equiptest {

inline constexpr float kFrame = 0.02f;
inline constexpr engine::Vec3 kEye{0.0f, 1.6f, 0.0f};

// Two one-cell weapon holsters, the first on key 1 and the second on key 2.
inline invtest::Setup WeaponSlots() {
    invtest::Setup setup;
    setup.panels = {{"Weapon", 1, 1}, {"Weapon", 1, 1}};
    return setup;
}

class EquipScene : public invtest::InventoryScene {
  public:
    explicit EquipScene(const invtest::Setup& setup = WeaponSlots()) : InventoryScene(setup) {
        sounds->weaponUnhide = engine::AudioClip::Make("unhide");
        sounds->pickupSound = engine::AudioClip::Make("pickup");
        const engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                        engine::KeyCode::Alpha3};
        for (std::size_t p = 0; p < panels.size() && p < 3; ++p) {
            panels[p]->activateKey = keys[p];
        }

        camera = &world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition(kEye);
        camera->AddComponent<engine::Camera>();

        holder = &world.CreateObject("Weapon Holder", camera);
        holder->AddComponent<shooter::WeaponSway>();
        holderAnimator = holder->AddComponent<engine::Animator>();
        holderAnimator->AddLayer("Arms", 1.0f);
        rifle = Weapon<shooter::Weapon>("Rifle");
        pistol = Weapon<shooter::Weapon>("Pistol");
        grenade = Weapon<shooter::GrenadeWeapon>("Grenade");
        grenadeBody = &world.CreateTemplate("Thrown Grenade");
        grenadeBody->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        grenadeBody->AddComponent<engine::Rigidbody>();
        grenade->grenadeTemplate = grenadeBody;

        weapons = player->AddComponent<BraskFPS::WeaponManager>();
        weapons->weaponHolderAnimator = holderAnimator;
        for (auto* panel : panels) {
            weapons->equipmentPanel.emplace_back(panel);
        }

        hud = &world.CreateObject("HUD");
        hud->AddComponent<engine::Canvas>()->sortingOrder = 20;
    }

    // --- Frames in game time ----------------------------------------------------------------------
    void Step() { world.Step(kFrame); }
    void Run(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) {
            Step();
        }
    }
    // A key pressed for one frame.
    void Tap(engine::KeyCode key) {
        input->PressKey(key);
        Step();
        input->ReleaseKey(key);
    }

    // --- The world ----------------------------------------------------------------------------------
    // A solid box centred at `centre`.
    engine::Object& Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size = {1.0f, 1.0f, 1.0f},
                        const std::string& tag = "Untagged") {
        engine::Object& o = world.CreateObject(name);
        o.SetPosition(centre);
        o.SetTag(tag);
        o.AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    // An item lying in the world, `distance` ahead of the eye, with a small collider tagged "Item".
    BkInventory::Item& WorldItem(float distance, int id = 1, const std::string& title = "", int width = 1,
                                 int height = 1) {
        BkInventory::Item& item = MakeItem(width, height, id, "Misc", 1, false, 1, title);
        engine::Object& o = item.GetObject();
        o.SetTag("Item");
        o.SetPosition(kEye + engine::Vec3{0.0f, 0.0f, distance + 0.1f});
        o.AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return item;
    }
    // A weapon item picked up: it goes straight into the first free holster.
    BkInventory::Item& Holster(const std::string& title, int id) {
        BkInventory::Item& item = MakeItem(1, 1, id, "Weapon", 1, false, 1, title);
        EXPECT_TRUE(inventory->AddItem(&item));
        return item;
    }
    BkInventory::Item& Grenades(int count, bool stackable = true) {
        BkInventory::Item& item = MakeItem(1, 1, 50, "Grenade", count, stackable, 5, "Grenade");
        EXPECT_TRUE(inventory->AddItem(&item));
        return item;
    }

    // --- The HUD --------------------------------------------------------------------------------------
    // A 100 × 60 button whose centre sits at `centre` on screen, running `action` when pressed.
    engine::Button& ScreenButton(const std::string& name, engine::Vec2 centre, std::function<void()> action) {
        engine::Object& o = world.CreateObject(name, hud);
        auto* rect = o.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = centre;
        rect->SetSize({100.0f, 60.0f});
        o.AddComponent<engine::Image>();
        auto* button = o.AddComponent<engine::Button>();
        button->onClick.AddListener(std::move(action));
        return *button;
    }
    // A finger put down on the point and lifted again, a frame each.
    void TouchTap(engine::Vec2 at) {
        input->SetTouch(0, at);
        Step();
        input->EndTouch(0);
        Step();
    }

    bool Shown(const shooter::Weapon* weapon) const { return weapon->GetObject().ActiveSelf(); }

    engine::Object* camera = nullptr;
    engine::Object* holder = nullptr;
    engine::Animator* holderAnimator = nullptr;
    shooter::Weapon* rifle = nullptr;
    shooter::Weapon* pistol = nullptr;
    shooter::GrenadeWeapon* grenade = nullptr;
    engine::Object* grenadeBody = nullptr;
    BraskFPS::WeaponManager* weapons = nullptr;
    engine::Object* hud = nullptr;

  private:
    template <class W>
    W* Weapon(const std::string& name) {
        engine::Object& o = world.CreateObject(name, holder);
        auto* weapon = o.AddComponent<W>();
        weapon->weaponName = name;
        o.SetActive(false);
        return weapon;
    }
};

}  // namespace equiptest
