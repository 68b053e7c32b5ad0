#pragma once
// A part of the engine that the frame step drives besides the components: the main-thread queue,
// input, physics, UI events. A world makes the services its definition lists when it is made and
// any other on first use (World::Service<T>()); they run in ascending Order().

namespace engine {

class Component;
class World;

// What a teardown is about to take: at the end of a frame, what was destroyed during it; at a
// scene load, whatever does not persist.
class Teardown {
  public:
    enum class Kind { EndOfFrame, SceneLoad };
    explicit Teardown(Kind kind) : kind_(kind) {}
    Kind GetKind() const { return kind_; }
    bool Takes(const Component& component) const;

  private:
    Kind kind_;
};

class EngineService {
  public:
    virtual ~EngineService() = default;
    // Lower runs earlier in each phase.
    virtual int Order() const { return 0; }
    // Before the fixed steps: run main-thread work, take the input snapshot, route pointer events.
    virtual void BeginFrame(World& /*world*/) {}
    // After the components' physics ticks in each fixed step: simulate, deliver contacts.
    virtual void FixedStep(World& /*world*/, float /*step*/) {}
    // After the late ticks, before end-of-frame destruction.
    virtual void EndFrame(World& /*world*/) {}
    // Just before end-of-frame destruction or a scene load tears objects down, while everything
    // is still whole and running. Not called when a world itself is torn down.
    virtual void BeforeTeardown(World& /*world*/, const Teardown& /*teardown*/) {}
    // After a scene load has built the new scene, so that the first frame after it is a plain one.
    virtual void SceneLoaded(World& /*world*/) {}
};

}  // namespace engine
