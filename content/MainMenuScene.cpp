/*
 * Lays out the menu scene in three stages: the scenery and panels, then a controller whose fields
 * are pointed at them, then the buttons, bound by operation name. After that, clicks drive
 * everything. They go to one of three receivers: the menu controller, the record keeper that
 * forgets a past journey, or the shortcut that opens the depot. Receivers and panels must exist
 * before the buttons that refer to them.
 */
#include "content/MainMenuScene.h"

#include "content/SceneNames.h"
#include "content/Ui.h"
#include "flow/ApplovinMaxManager.h"
#include "flow/MainMenu.h"
#include "flow/MainMenuu.h"
#include "persistence/SaveData.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/PostProcessProfile.h"
#include "platform/media/PostProcessVolume.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace content {

namespace {

// The y offset is measured from the panel's centre, upwards. The two sliders sit at 60 and -20,
// which leaves a gap of 40 between bars 40 high.
engine::Slider& VolumeSlider(engine::World& world, engine::Object& parent, const std::string& name, float y) {
    engine::Object& o = world.CreateObject(name, &parent);
    ui::Place(o, ui::kCentre, {0.0f, y}, {400.0f, 40.0f});
    o.AddComponent<engine::Image>();
    auto* slider = o.AddComponent<engine::Slider>();
    // Starts at full without raising a change event, so no listener mistakes the initial value for
    // a choice by the player.
    slider->SetValueWithoutNotify(1.0f);
    return *slider;
}

}  // namespace

void MainMenuScene::Build(engine::World& world) {
    // The result is not needed; the call is there so that the event system is in the world before
    // any button is. Without one the buttons would get no pointer input.
    world.Service<engine::EventSystem>();
    // Created in the menu and kept for the whole game.
    world.CreateObject("Ad Manager").AddComponent<ApplovinMaxManager>();

    engine::Object& camera = world.CreateObject("Menu Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0.0f, 2.0f, -6.0f});
    auto* lens = camera.AddComponent<engine::Camera>();
    auto* post = camera.AddComponent<engine::PostProcessVolume>();
    auto* sun = world.CreateObject("Sun").AddComponent<engine::Light>();
    sun->GetObject().SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
    engine::Object& fog = world.CreateObject("Height Fog");
    engine::Object& musicObject = world.CreateObject("Music");
    auto* music = musicObject.AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::Make("menu_theme", 120.0f);
    music->loop = true;
    auto* click = world.CreateObject("Menu Sounds").AddComponent<engine::AudioSource>();
    // Silent until something plays it, unlike the music source above.
    click->playOnAwake = false;

    engine::Object& canvas = ui::Canvas(world, "Menu Canvas", 0);
    engine::Object& home = ui::Panel(world, canvas, "Home Panel");
    ui::Label(world, home, "Title", "LONGRAIL", 64);
    engine::Object& newGame = ui::Panel(world, canvas, "New Game Panel");
    ui::Label(world, newGame, "Warning", "Start over? Your saved journey stays until you save again.", 24);
    // Hidden from the start, so the home panel is what the player sees first. Its Start and Back
    // buttons are still added further down, under the inactive panel.
    newGame.SetActive(false);
    engine::Object& settings = ui::Panel(world, canvas, "Settings Panel");
    engine::Slider& master = VolumeSlider(world, settings, "Master Volume", 60.0f);
    engine::Slider& effects = VolumeSlider(world, settings, "Effects Volume", -20.0f);
    engine::Text& fps = ui::Label(world, settings, "Frame Rate", "", 18);
    settings.SetActive(false);

    engine::Object& menuObject = world.CreateObject("Main Menu Controller");
    // The controller is given its scene by these fields, so an object added to the menu has no
    // effect on it until it is assigned here.
    auto* menu = menuObject.AddComponent<MainMenuu>();
    menu->MainCamera = lens;
    menu->GloabalLighting.emplace_back(sun);
    menu->FogS = &fog;
    menu->Music = music;
    menu->EffectController.emplace_back(click);
    menu->MasterController = &master;
    menu->MusicController = &effects;
    menu->FPS.emplace_back(&fps);
    menu->EffectCamera = post;
    // Two looks for the one volume on the menu camera, a plain and a blurred one; the controller
    // holds both along with the volume.
    menu->EffectProfile = engine::PostProcessProfile::Make("Menu Look");
    menu->EffectProfileBlur = engine::PostProcessProfile::Make("Menu Blur");
    menu->MainHomePanel = &home;
    menu->NewGamePanel = &newGame;
    // The testers' shortcut into the depot.
    engine::Object& shortcut = world.CreateObject("Depot Shortcut");
    // The target level is fixed here, while the button's caption is set at the end of the
    // function; change both together.
    shortcut.AddComponent<MainMenu>()->demoLevelId = SceneNames::kSecondLevel;

    // A row is one button: the panel it sits on, its object name, its caption, its height on the
    // panel and the controller method it calls. The method is given as text, so a misspelt one
    // still compiles.
    struct Entry {
        engine::Object* panel;
        const char* name;
        const char* caption;
        float y;
        const char* operation;
    };
    // Rows on a panel are 80 units apart. "Continue" appears as an operation twice, for the home
    // panel's Continue and for the new game panel's Start: both enter the game the same way, and
    // what sets them apart is the extra binding in the loop below.
    const Entry entries[] = {
        {&home, "Continue Button", "Continue", 80.0f, "Continue"},
        {&home, "New Game Button", "New Game", 0.0f, "NewGame"},
        {&home, "Settings Button", "Settings", -80.0f, "OpenSettings"},
        {&home, "Quit Button", "Quit", -160.0f, "Quit"},
        {&newGame, "Start Button", "Start", -80.0f, "Continue"},
        {&newGame, "Back Button", "Back", -160.0f, "BecameFromNewGame"},
    };
    // Starting over forgets what the levels of the last journey kept (what lay where, what the
    // crates held); the saved game itself stays. No keys here: the menu neither saves nor loads.
    engine::Object& records = world.CreateObject("Journey Records");
    auto* levels = records.AddComponent<BkInventory::SaveData>();
    levels->saveKeyCode = engine::KeyCode::None;
    levels->loadKeyCode = engine::KeyCode::None;
    for (const Entry& e : entries) {
        engine::Button& button = ui::MakeButton(world, *e.panel, e.name, e.caption, ui::kCentre, {0.0f, e.y});
        // The operation alone cannot tell Start from Continue, so the panel is compared too. Start
        // matches both tests and also clears the records; the home panel's Continue fails the
        // first and leaves them alone. The clearing is bound ahead of the operation so that it is
        // first in line when the click is handled, before the menu moves on.
        if (e.panel == &newGame && std::string_view(e.operation) == "Continue") {
            ui::Bind(button, records, "ClearScenePersistence");
        }
        ui::Bind(button, menuObject, e.operation);
    }
    // Kept out of the table because its receiver is the shortcut, not the controller, and because
    // it is anchored to the bottom-right corner: -120 and 80 move it left and up from there.
    ui::Bind(ui::MakeButton(world, home, "Depot Button", "Depot", ui::kBottomRight, {-120.0f, 80.0f}),
             shortcut, "LoadDemoLevel");
}

}  // namespace content
