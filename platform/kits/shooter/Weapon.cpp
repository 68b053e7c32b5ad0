/*
 * Runs a weapon on two deadlines in world time, the next allowed shot and the end of a reload, and
 * on the count of rounds in the magazine. Key presses read in the tick and the operations
 * registered by name both enter through Shoot and Reload, so the readiness checks sit there and
 * not in the input code. A shot passes through Fire, which casts from the camera and deals the
 * damage; a reload passes through TryReload, which moves rounds out of the inventory stacks by way
 * of TakeAmmo.
 */
#include "platform/kits/shooter/Weapon.h"

#include "inventory/BkFPSInventoryExtended.h"
#include "inventory/BkInventory.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/SolidRaycast.h"
#include "platform/kits/shooter/Combat.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "player/InputManager.h"
#include "player/ReticleAnimation.h"
#include "player/UseObjects.h"

#include <algorithm>

namespace shooter {

void Weapon::OnCreate() {
    if (audioSource == nullptr) {
        audioSource = GetObject().GetComponent<engine::AudioSource>();
    }
    if (animator == nullptr) {
        animator = GetObject().GetComponentInChildren<engine::Animator>(true);
    }
    if (inputManager == nullptr) {
        inputManager = GetWorld().FindFirst<InputManager>();
    }
}

// The use animation is handled ahead of the early return, so it can also end while the inventory
// window is open or mobile input is on.
void Weapon::OnTick() {
    // A use animation under way goes on only while the use ray has an item in view.
    if (engine::Animator* anim = animator.Get();
        anim != nullptr && anim->HasParameter("Use") && anim->GetBool("Use")) {
        anim->SetBool("Use", BraskFPS::UseObjects::useState);
    }

    if (BkInventory::InventoryManager::showInventory || PlayerStats::isPlayerDead ||
        InputManager::useMobileInput) {
        return;
    }
    const auto& input = GetWorld().Service<engine::Input>();
    const InputManager* keys = inputManager.Get();
    if (input.GetKeyDown(keys != nullptr ? keys->Reload : engine::KeyCode::R)) {
        Reload();
    }
    const engine::KeyCode fire = keys != nullptr ? keys->Fire : engine::KeyCode::Mouse0;
    // Holding the key calls Shoot on each tick in automatic mode; the interval check inside Shoot
    // sets the actual rate.
    if (fireMode == FireMode::Automatic ? input.GetKey(fire) : input.GetKeyDown(fire)) {
        Shoot();
    }
}

bool Weapon::IsReloading() const { return GetWorld().GetTime().time < reloadedAt_; }

void Weapon::Shoot() {
    // Only the weapon in the player's hands fires, and not while the window or death holds input.
    if (!IsActiveAndEnabled() || BkInventory::InventoryManager::showInventory || PlayerStats::isPlayerDead) {
        return;
    }
    const double now = GetWorld().GetTime().time;
    if (IsReloading() || now < nextShotAt_) {
        return;
    }
    if (usesAmmo && currentAmmo <= 0) {
        if (!TryReload()) {
            PlayClip(emptySound);
        }
        // Returns even when the reload started: this press loads the weapon and fires nothing.
        return;
    }
    // The next deadline counts from this tick, not from the previous deadline. With an interval of
    // 0.1 s and ticks of 0.04 s, shots fall at 0, 0.12 and 0.24 s.
    nextShotAt_ = now + fireInterval;
    if (usesAmmo) {
        --currentAmmo;
    }
    // The round is already off the magazine here, so listeners of onShot, raised last, read the
    // reduced count.
    Fire();
    ReticleAnimation::shot = true;
    onShot.Invoke();
}

void Weapon::Fire() {
    PlayClip(shotSound);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetTrigger("Fire");
    }
    engine::World& world = GetWorld();
    // The shot goes where the player looks: along the main camera's view.
    const engine::Camera* camera = engine::Camera::Main(world);
    // Without a main camera the shot starts from the weapon's own object and follows its forward
    // axis.
    const engine::Object* eye = camera != nullptr ? &camera->GetObject() : &GetObject();
    // The player's own rig (body, camera) is never in the way of the shot.
    if (auto hit = kits::FirstSolidHit(world, {eye->Position(), eye->Forward()}, range, hitMask,
                                       &GetObject().Root())) {
        if (const engine::Collider* target = hit->collider.Get()) {
            DealDamage(*target, damage, &GetObject());
        }
    }
}

void Weapon::Reload() { TryReload(); }

bool Weapon::TryReload() {
    if (!usesAmmo || currentAmmo >= magazineSize || IsReloading()) {
        return false;
    }
    // The request is above zero because a full magazine has returned already. With 12 of 30 loaded
    // it asks for 18; stacks of 10 and 20 then give 10 and 8, the first is removed and the second
    // keeps 12.
    const int taken = TakeAmmo(magazineSize - currentAmmo);
    if (taken == 0) {
        return false;
    }
    // The rounds count as loaded from the start of the reload; IsReloading is what holds back
    // firing until the time is up.
    currentAmmo += taken;
    reloadedAt_ = GetWorld().GetTime().time + reloadTime;
    PlayClip(reloadSound);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetTrigger("Reload");
    }
    return true;
}

int Weapon::AmmoInInventory() const {
    int rounds = 0;
    for (const auto& entry : BkInventory::BkFPSInventoryExtended::ammoItems) {
        const BkInventory::InventoryItem* placed = entry.Get();
        const BkInventory::Item* item = placed != nullptr ? placed->item.Get() : nullptr;
        if (item != nullptr && item->id == ammoItemId) {
            rounds += std::max(item->stackSize, 0);
        }
    }
    return rounds;
}

int Weapon::TakeAmmo(int wanted) {
    int taken = 0;
    // The list is the inventory's own; removing a stack changes the inventory, not this copy.
    const auto stacks = BkInventory::BkFPSInventoryExtended::ammoItems;
    for (const auto& entry : stacks) {
        if (taken >= wanted) {
            break;
        }
        BkInventory::InventoryItem* placed = entry.Get();
        BkInventory::Item* item = placed != nullptr ? placed->item.Get() : nullptr;
        if (item == nullptr || item->id != ammoItemId || item->stackSize <= 0) {
            continue;
        }
        const int take = std::min(wanted - taken, item->stackSize);
        item->stackSize -= take;
        taken += take;
        // A used-up stack without an inventory to remove it from stays at size 0, and the test
        // above skips it on later calls.
        if (item->stackSize == 0) {
            if (BkInventory::BkInventory* inventory = placed->inventory.Get()) {
                inventory->RemoveItem(placed);
            }
        }
    }
    return taken;
}

void Weapon::PlayClip(const engine::AudioClipPtr& clip) {
    if (engine::AudioSource* source = audioSource.Get(); source != nullptr && clip) {
        source->PlayOneShot(clip);
    }
}

void Weapon::RegisterOperations(engine::Operations<Weapon>& ops) {
    ops.Add("Shoot", &Weapon::Shoot);
    ops.Add("Reload", &Weapon::Reload);
}

}  // namespace shooter
