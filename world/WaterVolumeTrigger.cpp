/*
 * Turns trigger entries and exits into swimming state, weapon visibility and the underwater
 * profile. The start step finds the settings and the weapon manager that the handlers use; if
 * either is missing, its part is skipped and the rest still runs. The swimming state lives in
 * static members of PlayerController, so all water volumes write the same values and the latest
 * entry or exit decides them.
 */
#include "world/WaterVolumeTrigger.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/media/PostProcessVolume.h"
#include "platform/physics/Collider.h"
#include "player/WeaponManager.h"
#include "world/WaterVolumePostProcessing.h"

using shooter::PlayerController;

void WaterVolumeTrigger::OnStart() {
    waterPostProcessing = GetComponent<WaterVolumePostProcessing>();
    weaponManager = GetWorld().FindFirst<BraskFPS::WeaponManager>();
}

void WaterVolumeTrigger::OnTriggerEnter(engine::Collider& other) {
    const engine::Object& entering = other.GetObject();
    if (entering.CompareTag("Player")) {
        engine::Log::Write("Player enter water volume");
        PlayerController::isSwimming = true;
        // The top face of a unit box centred on the volume's object and scaled by its own scale.
        const engine::Object& self = GetObject();
        // With the object at y 10 and a y scale of 4, the surface is at 12. It is worked out on
        // entry only, so moving the volume does not update it while the player is inside.
        PlayerController::waterSurfaceHeight = self.Position().y + 0.5f * self.LocalScale().y;
        if (BraskFPS::WeaponManager* weapons = weaponManager.Get()) {
            weapons->HideWeapon();
        }
    }
    if (entering.CompareTag("MainCamera")) {
        ShowUnderwater(true);
    }
}

void WaterVolumeTrigger::OnTriggerExit(engine::Collider& other) {
    const engine::Object& leaving = other.GetObject();
    if (leaving.CompareTag("Player")) {
        if (BraskFPS::WeaponManager* weapons = weaponManager.Get()) {
            weapons->UnhideWeapon();
        }
        engine::Log::Write("Player exit water volume");
        PlayerController::isSwimming = false;
        // Replaces the height stored on entry, so that no old surface level outlasts the swim.
        PlayerController::waterSurfaceHeight = PlayerController::kNoWater;
    }
    if (leaving.CompareTag("MainCamera")) {
        ShowUnderwater(false);
    }
}

void WaterVolumeTrigger::ShowUnderwater(bool underwater) {
    const WaterVolumePostProcessing* settings = waterPostProcessing.Get();
    if (settings == nullptr) {
        return;
    }
    if (engine::PostProcessVolume* volume = settings->postProcessVolume.Get()) {
        volume->profile = underwater ? settings->water : settings->standard;
    }
}
