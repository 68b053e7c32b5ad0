#pragma once
// A part of the engine that the frame step drives besides the components: input, physics, UI
// events. Services are made on first use by World::Service<T>() and run in ascending Order().

namespace engine {

class World;

class EngineService {
  public:
    virtual ~EngineService() = default;
    // Lower runs earlier in each phase.
    virtual int Order() const { return 0; }
    // Before the fixed steps: take the input snapshot, route pointer events.
    virtual void BeginFrame(World& /*world*/) {}
    // After the components' physics ticks in each fixed step: simulate, deliver contacts.
    virtual void FixedStep(World& /*world*/, float /*step*/) {}
    // After the late ticks, before end-of-frame destruction.
    virtual void EndFrame(World& /*world*/) {}
    // After a scene load has built the new scene, so that the first frame after it is a plain one.
    virtual void SceneLoaded(World& /*world*/) {}
};

}  // namespace engine
