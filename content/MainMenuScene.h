#pragma once
// The main menu (build index 0): the persistent ad manager, the menu camera, light, fog and music,
// the home panel (Continue, New Game, Settings, Quit), the new-game panel and the settings'
// volume sliders, every button bound to the menu's operations.

namespace engine {
class World;
}

namespace content {

struct MainMenuScene {
    static void Build(engine::World& world);
};

}  // namespace content
