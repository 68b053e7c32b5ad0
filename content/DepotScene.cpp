#include "content/DepotScene.h"

#include "content/ItemTemplates.h"
#include "content/PlayerRig.h"
#include "content/Props.h"
#include "content/SceneNames.h"
#include "content/Ui.h"
#include "flow/GameManagerDemo.h"
#include "flow/MainMenu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace content {

void DepotScene::Build(engine::World& world) {
    const std::vector<engine::Object*> templates = ItemTemplates::Create(world);
    props::Solid(world, "Terrain", {0.0f, -0.5f, 0.0f}, {120.0f, 1.0f, 120.0f}).SetTag("Terrain");
    props::LevelEntry(world, "Depot Entry", {0.0f, 0.0f, 0.0f}, true);
    const PlayerRig player = PlayerRig::Build(world, templates, {0.0f, 0.0f, 0.0f});
    props::SaveController(world, templates);
    // Behind the player as they come in, the siding back to the line.
    props::LevelWay(world, "To The Line", {0.0f, 1.2f, -6.0f}, {4.0f, 2.0f, 2.0f}, SceneNames::kGameplay);

    props::Crate(world, templates, "Depot Crate", {-3.0f, 0.5f, 6.0f},
                 {"Rifle Ammo", "Medkit", "Wood", "Grenade"}, 2);
    props::Loose(world, templates, "Wood", {1.0f, 0.1f, 2.0f});
    props::Loose(world, templates, "Canned Food", {-1.0f, 0.1f, 2.5f});
    props::Zombie(world, {10.0f, 0.0f, 30.0f});

    // Testers reload the yard with T.
    world.CreateObject("Depot Manager").AddComponent<GameManagerDemo>();
    // The way back to the line.
    engine::Object& exit = world.CreateObject("Depot Exit");
    exit.AddComponent<MainMenu>()->demoLevelId = SceneNames::kGameplay;
    ui::Bind(ui::MakeButton(world, *player.equipment.hud.canvas, "Back To The Line Button", "To the line",
                            ui::kTopLeft, {80.0f, -60.0f}),
             exit, "LoadDemoLevel");
}

}  // namespace content
