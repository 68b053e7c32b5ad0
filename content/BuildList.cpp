/*
 * Registers the four scene builders in build order; both playable levels share one set of
 * templates, made here once and handed to their builders at each load.
 */
#include "content/BuildList.h"

#include "content/DepotScene.h"
#include "content/GameTemplates.h"
#include "content/LoadingScene.h"
#include "content/MainMenuScene.h"
#include "content/RailwayScene.h"
#include "content/SceneNames.h"
#include "platform/core/World.h"

namespace content {

void AddBuildList(engine::World& world) {
    world.AddScene(SceneNames::kMainMenuName, MainMenuScene::Build);
    world.AddScene(SceneNames::kLoadingName, LoadingScene::Build);
    const GameTemplates templates = GameTemplates::Create(world);
    // Captured by value, so the builder can run after this function has returned.
    world.AddScene(SceneNames::kGameplayName,
                   [templates](engine::World& w) { RailwayScene::Build(w, templates); });
    world.AddScene(SceneNames::kSecondLevelName,
                   [templates](engine::World& w) { DepotScene::Build(w, templates); });
}

}  // namespace content
