#include "content/DepotScene.h"

#include "content/GameTemplates.h"
#include "content/PlayerRig.h"
#include "content/Props.h"
#include "content/SceneNames.h"
#include "content/Ui.h"
#include "flow/GameManagerDemo.h"
#include "flow/MainMenu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "player/UseObjects.h"

namespace content {

void DepotScene::Build(engine::World& world, const GameTemplates& templates) {
    props::Solid(world, "Terrain", {0.0f, -0.5f, 0.0f}, {120.0f, 1.0f, 120.0f}).SetTag("Terrain");
    engine::Object& entry = props::LevelEntry(world, "Depot Entry", {0.0f, 0.0f, 0.0f}, true);
    const LevelPlayer player = LevelPlayer::Join(world, *templates.playerRig, {0.0f, 0.0f, 0.0f});
    props::SaveController(world, templates);
    // Behind the player as they come in, the siding back to the line.
    props::LevelWay(world, "To The Line", {0.0f, 1.2f, -6.0f}, {4.0f, 2.0f, 2.0f}, SceneNames::kGameplay);

    props::Crate(world, templates.items, "Depot Crate", {-3.0f, 0.5f, 6.0f},
                 {"Rifle Ammo", "Medkit", "Wood", "Grenade"}, 2);
    // Planks on the workbench by the way in.
    props::Solid(world, "Workbench", {1.0f, 0.45f, 2.0f}, {1.2f, 0.9f, 0.6f});
    props::Loose(world, templates.items, "Wood", {1.0f, 0.98f, 2.0f});
    props::Loose(world, templates.items, "Canned Food", {-1.0f, 0.1f, 2.5f});
    props::Zombie(world, templates, {10.0f, 0.0f, 30.0f});

    // Testers reload the yard with T.
    world.CreateObject("Depot Manager").AddComponent<GameManagerDemo>();
    // The way back to the line, and back to the line's start after a death here.
    engine::Object& exit = world.CreateObject("Depot Exit");
    exit.AddComponent<MainMenu>()->demoLevelId = SceneNames::kGameplay;
    engine::Object& yard = ui::Canvas(world, "Depot Interface", 4);
    ui::Bind(
        ui::MakeButton(world, yard, "Back To The Line Button", "To the line", ui::kTopLeft, {80.0f, -60.0f}),
        exit, "LoadDemoLevel");
    engine::Object& menus = ui::Canvas(world, "Menus", 20);
    engine::Object& gameOver = ui::Panel(world, menus, SceneNames::kGameOverPanel);
    ui::Label(world, gameOver, "Game Over", "You did not make it.", 48);
    gameOver.SetActive(false);
    engine::Button& again =
        ui::MakeButton(world, gameOver, "Try Again Button", "Try again", ui::kCentre, {0.0f, -80.0f});

    // The run's player, wired to this yard: nothing here to drive, a game over of its own.
    if (player.stats != nullptr) {
        player.stats->UIA = &yard;
        player.stats->UIG = &gameOver;
        player.stats->EnemyA = nullptr;
        player.stats->respawnPoint = &entry;
        ui::Bind(again, *player.body, "Respawn");
    }
    ui::Bind(again, exit, "LoadDemoLevel");
    if (player.use != nullptr) {
        player.use->TrainC = nullptr;
    }
}

}  // namespace content
