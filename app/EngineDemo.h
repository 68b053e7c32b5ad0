#pragma once
// A small headless scene that shows the engine core at work: scene loads, a persistent object,
// a timed sequence, a delayed call and deferred destruction, all reported through the log.

namespace app {
void RunEngineDemo(int frames);
}
