/*
 * Polls the input service each tick and reloads whichever scene is active by its own index.
 */
#include "flow/GameManagerDemo.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

void GameManagerDemo::OnTick() {
    engine::World& world = GetWorld();
    if (world.Service<engine::Input>().GetKeyDown(engine::KeyCode::T)) {
        world.LoadScene(world.ActiveSceneIndex());
    }
}
