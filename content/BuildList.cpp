#include "content/BuildList.h"

#include "content/DepotScene.h"
#include "content/LoadingScene.h"
#include "content/MainMenuScene.h"
#include "content/RailwayScene.h"
#include "content/SceneNames.h"
#include "platform/core/World.h"

namespace content {

void AddBuildList(engine::World& world) {
    world.AddScene(SceneNames::kMainMenuName, MainMenuScene::Build);
    world.AddScene(SceneNames::kLoadingName, LoadingScene::Build);
    world.AddScene(SceneNames::kGameplayName, RailwayScene::Build);
    world.AddScene(SceneNames::kSecondLevelName, DepotScene::Build);
}

}  // namespace content
