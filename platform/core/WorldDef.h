#pragma once
// What a world is made from, in the way physics engines take a world definition: the clock's
// steps, gravity, the screen, the services made up front and the input driver. Start from
// WorldDef::Defaults() and change what differs; a plain WorldDef{} is the bare engine, which makes
// no service up front.

#include "platform/math/Math.h"

#include <functional>
#include <vector>

namespace engine {

class Input;
class World;

struct WorldDef {
    // Makes one service in a new world; see MakeService.
    using ServiceMaker = void (*)(World&);
    template <class S, class W = World>
    static void MakeService(W& world) {
        world.template Service<S>();
    }

    // Length of one fixed step, in seconds of game time.
    float fixedDeltaTime = 0.02f;
    // Longer frames are cut to this, so physics cannot spiral.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Read by the physics service when it is made.
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // The display the game draws at, in pixels; the screen, the UI and cameras start from it.
    struct ScreenSize {
        int width = 1920;
        int height = 1080;
    } screen;
    // Made in this order when the world is made, before any object exists.
    std::vector<ServiceMaker> services;
    // Runs at the start of every frame, just before the input snapshot, to write what the device
    // reported since the last frame (a window, a scripted run). A driver makes the input service
    // up front.
    std::function<void(Input&)> inputDriver;

    // The world the game runs in: the values above, with the main-thread queue (other threads may
    // post from the start) and the event system (it routes the pointer from the very first frame,
    // and takes world pointer events through the main camera's ray) made up front.
    static WorldDef Defaults();

    // Makes the listed services, and the input service when there is a driver.
    void MakeServices(World& world) const;
};

}  // namespace engine
