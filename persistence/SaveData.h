#pragma once
// The save controller. On its save key it writes the scene's whole state to the scene's save set:
// the player's statistics, pose and look, the soldiers and zombies, the inventory's placed items
// and the weapon in hand, the loose items and the loot. On its load key it reloads the scene (first
// re-creating the player rig if the player is dead) and, on its first frame tick in the fresh
// scene, lays the saved state over it through the catalogue. It also keeps a scene's loose items
// and loot across level transitions, and carries the two class-wide values through which the game
// knows whether a player rig is registered and whether a load is pending.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace engine {
class Object;
}

namespace BraskFPS {
class WeaponManager;
}

namespace BkInventory {

class AssetsDatabase;

class SaveData : public engine::Component {
  public:
    // The catalogue that items, soldiers and zombies are rebuilt from.
    engine::Ref<AssetsDatabase> assetsDatabase;
    engine::KeyCode saveKeyCode = engine::KeyCode::F5;
    engine::KeyCode loadKeyCode = engine::KeyCode::F9;
    // A load is pending: set by the load key, kept across the scene reload, cleared by the frame
    // tick that runs the load (whether or not it found a save).
    static bool loadDataTrigger;
    // The registered player rig, which survives scene loads; none until one registers.
    static engine::Ref<engine::Object> instance;
    // The first save controller that became active; later ones remove themselves while it lives.
    static engine::Ref<SaveData> saveInstance;

  private:
    // Found in the scene on first use by a save or a load when not set.
    engine::Ref<BraskFPS::WeaponManager> weaponManager;

  public:
    // The player rig a load after the player's death re-creates the player from.
    engine::Ref<engine::Object> gameTemplate;

    void OnStart() override;
    // A pending load first, then the save key, then the load key.
    void OnTick() override;

    // Writes the active scene's save set, all of it or (logged) none of it.
    void Save();
    // Lays the active scene's save set over the scene. A set with a file missing, empty or
    // damaged is not applied at all: one line for each such file, and the scene stays as built.
    void Load();

    // Writes the active scene's loose items and loot to its scene persistence files.
    void SaveLevelPeristence();
    // Lays the active scene's persistence files over its loose items and loot, when a player rig
    // is registered and no game load is pending.
    void LoadLevelPersistence();
    // Deletes the scene persistence files of every scene in the build list.
    void ClearScenePersistence();

    static void RegisterOperations(engine::Operations<SaveData>& ops);

  private:
    // The load key: reload the scene, re-creating the player rig first if the player is dead.
    void RequestLoad();
    BraskFPS::WeaponManager* FindWeaponManager();
};

}  // namespace BkInventory
