/*
 * Fills the loading scene with a camera, a captioned canvas and a LoadingScreen component, and
 * keeps no pointers to them.
 */
#include "content/LoadingScene.h"

#include "content/Ui.h"
#include "flow/LoadingScreen.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"

namespace content {

void LoadingScene::Build(engine::World& world) {
    engine::Object& camera = world.CreateObject("Loading Camera");
    // Tagged like the menu's camera, the usual mark of a scene's main camera.
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::Object& canvas = ui::Canvas(world, "Loading Canvas", 0);
    ui::Label(world, canvas, "Loading Caption", "Loading…", 36);
    world.CreateObject("Loading Screen").AddComponent<LoadingScreen>();
}

}  // namespace content
