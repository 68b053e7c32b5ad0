/*
 * Passes both menu actions straight to the engine, with the scene index as configured, and
 * registers them by name.
 */
#include "flow/MainMenu.h"

#include "platform/core/World.h"
#include "platform/media/Application.h"

void MainMenu::LoadDemoLevel() { GetWorld().LoadScene(demoLevelId); }

void MainMenu::Quit() { GetWorld().Service<engine::Application>().Quit(); }

void MainMenu::RegisterOperations(engine::Operations<MainMenu>& ops) {
    ops.Add("LoadDemoLevel", &MainMenu::LoadDemoLevel);
    ops.Add("Quit", &MainMenu::Quit);
}
