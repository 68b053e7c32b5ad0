#include "player/SoundManager.h"

#include "platform/core/Object.h"
#include "platform/media/AudioSource.h"

void SoundManager::OnStart() { source = GetObject().GetComponent<engine::AudioSource>(); }

void SoundManager::Pickup() { PlayOnce(pickupSound); }

void SoundManager::InventoryOpen() { PlayOnce(inventoryOpenSound); }

void SoundManager::Click() { PlayOnce(clickSound); }

void SoundManager::WeaponPicking(bool hide) { PlayOnce(hide ? weaponHide : weaponUnhide); }

void SoundManager::PlayOnce(const engine::AudioClipPtr& clip) {
    // Without a source (none on the object, or not yet first active) there is nothing to play on.
    if (engine::AudioSource* s = source.Get()) {
        s->PlayOneShot(clip);
    }
}

void SoundManager::RegisterOperations(engine::Operations<SoundManager>& ops) {
    ops.Add("Pickup", &SoundManager::Pickup);
    ops.Add("InventoryOpen", &SoundManager::InventoryOpen);
    ops.Add("Click", &SoundManager::Click);
}
