#pragma once
// The shooter kit's weapon, stood in: a weapon object under the player's weapon holder, shown while
// its scene object is active. The weapon slots match it to an inventory item by name. A shown
// weapon fires along the main camera's look ray and hurts what it hits; it loads its magazine
// from the inventory's ammunition of its ammo id, taking rounds off those stacks and removing a
// stack it used up. Fire input is ignored while the inventory window is open or the player is dead.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/media/AudioClip.h"
#include "platform/physics/Layers.h"

#include <string>

class InputManager;

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace BkInventory {
class Item;
}

namespace shooter {

class Weapon : public engine::Component {
  public:
    enum class FireMode { Single, Automatic };

    // Equals the title of the inventory item this weapon is drawn from.
    std::string weaponName;
    // The item the weapon was drawn from; written by the weapon slots.
    engine::Ref<BkInventory::Item> currentItem;

    FireMode fireMode = FireMode::Automatic;
    // Damage per hit, reach of the look ray and seconds between two shots.
    float damage = 20.0f;
    float range = 100.0f;
    float fireInterval = 0.1f;
    // Layers the shot can hit (and be stopped by).
    int hitMask = engine::Layers::kDefaultRaycastLayers;

    // Ammunition: the `id` of the inventory items that load it, the magazine and what is in it.
    bool usesAmmo = true;
    int ammoItemId = 0;
    int magazineSize = 30;
    int currentAmmo = 0;
    float reloadTime = 1.5f;
    // How far soldiers hear this weapon's shots.
    float weaponShotNPCDetectionDistance = 25.0f;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr shotSound;
    engine::AudioClipPtr reloadSound;
    engine::AudioClipPtr emptySound;
    engine::Ref<InputManager> inputManager;
    // Raised on every shot (perception binds its shot hearing here).
    engine::Signal onShot;

    void OnCreate() override;
    void OnTick() override;

    // One shot if the weapon is ready: loaded, not reloading and past its fire interval. An empty
    // weapon reloads instead, or clicks when there is nothing to load. Bound to the fire button.
    void Shoot();
    // Fills the magazine from the inventory's ammunition. Bound to the reload button.
    void Reload();
    // Rounds of this weapon's ammunition in the inventory, magazine not counted.
    int AmmoInInventory() const;
    bool IsReloading() const;

    static void RegisterOperations(engine::Operations<Weapon>& ops);

  protected:
    // What one shot does; a weapon kind with another way of firing overrides it.
    virtual void Fire();
    void PlayClip(const engine::AudioClipPtr& clip);

  private:
    // Reload's work; false when the magazine is full, a reload runs or there is nothing to take.
    bool TryReload();
    // Takes up to `wanted` rounds off the ammunition stacks, in the ammo list's order, removing
    // each stack it empties; returns how many it took.
    int TakeAmmo(int wanted);

    double nextShotAt_ = 0.0;
    double reloadedAt_ = 0.0;
};

}  // namespace shooter
