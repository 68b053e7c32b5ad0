/*
 * Counts the timer down each tick and either imposes the hold on weapon, movement and inventory or
 * lifts it. The hold is written again on each tick it lasts, so a change made elsewhere in between
 * does not stick.
 */
#include "player/ActionWait.h"

#include "inventory/InventoryManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"
#include "player/WeaponManager.h"

void ActionWait::OnStart() {
    audioSource = GetObject().GetComponent<engine::AudioSource>();
    weaponManager = GetWorld().FindFirst<BraskFPS::WeaponManager>();
}

void ActionWait::OnTick() {
    // Keeps falling below zero while idle, so a new action has to assign the timer rather than add
    // to it.
    actionTimer -= GetWorld().GetTime().deltaTime;
    engine::Object* panel = ActionPanelUI.Get();
    // At exactly 0 the hold still applies, but the label keeps its last text.
    if (actionTimer < 0.0f) {
        // No action under way: this frees the player on every tick, whoever held them.
        if (panel != nullptr && panel->ActiveSelf()) {
            panel->SetActive(false);
        }
        if (!shooter::PlayerController::canMove) {
            shooter::PlayerController::canMove = true;
        }
        return;
    }
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    if (actionTimer > 0.0f) {
        // Whole seconds left, rounded up: 2.4 s reads 3.
        const std::string line = actionText + " :" + std::to_string(static_cast<int>(actionTimer) + 1);
        engine::Log::Write(line);
        if (engine::Text* label = ActionTextUI.Get()) {
            label->text = line;
        }
    }
    if (BraskFPS::WeaponManager* weapons = weaponManager.Get()) {
        weapons->HideWeapon();
    }
    shooter::PlayerController::canMove = false;
    BkInventory::InventoryManager::showInventory = false;
}
