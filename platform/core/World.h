#pragma once
// The stand-in engine's root: it owns every scene object and template, drives their lifecycle and
// runs the frame step. What it schedules, the component index behind searches, the build list of
// scenes and the services are parts it owns (Scheduler, SearchIndex, SceneList, ServiceRegistry),
// each keeping its own state; World is the one face they show.
//
// A world is made from a WorldDef: the game, its fixtures and the app start from
// WorldDef::Defaults(); a World made without one is the bare engine, which makes its services on
// first use.
//
// Frame step, in order: services' BeginFrame (main-thread work, input snapshot, pointer events);
// fixed steps from the accumulated scaled time (OnPhysicsTick, then services' FixedStep:
// simulation and contact reports); OnStart for components not yet started; OnTick; due sequences
// and delayed calls; OnLateTick; services' EndFrame; end-of-frame destruction; a pending scene
// load (then services' SceneLoaded).
//
// Every call into a component goes through the FaultBoundary: a fault ends that one call with a
// log line, and the rest of the frame runs.

#include "platform/core/Object.h"
#include "platform/core/SearchIndex.h"
#include "platform/core/ServiceRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/WorldDef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scheduler;
class SceneList;

class World {
  public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(WorldDef def = {});
    // Components see their OnDisable and OnDestroy while every service still exists; nothing
    // else is reported (no trigger exits, no scene load).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldDef& Definition() const { return def_; }

    // --- Objects -------------------------------------------------------------------------------
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A template lives outside every scene: never found, never ticked, kept across scene loads.
    Object& CreateTemplate(std::string name);
    // Copies the whole hierarchy with every component's current field values. References that
    // point inside the original hierarchy are remapped to the copy; others are kept. The copy is
    // a live object (never a template) and is created and enabled before this returns.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    Object& Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent = nullptr);
    template <class T>
    T* Instantiate(const T& component, Object* parent = nullptr) {
        Object& copy = Instantiate(component.GetObject(), parent);
        return static_cast<T*>(CounterpartComponent(component, copy));
    }

    // Deferred: leaves searches at once, destroyed at the end of the frame.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Delayed destruction after `delay` seconds of game time.
    void Destroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    void DestroyImmediate(Component& component);

    // --- Searches over active objects, in creation order -----------------------------------------
    template <class T>
    T* FindFirst() const {
        return search_.FindFirst<T>();
    }
    template <class T>
    std::vector<T*> FindAll() const {
        return search_.FindAll<T>();
    }
    Object* FindByName(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    // Every live object, active or not, in creation order (for tools and tests).
    std::vector<Object*> AllObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // Placement change list, for the one service that mirrors placements (physics), so that it
    // visits only what moved instead of every object. Once tracking is on, every change to an
    // object's local or world position, rotation or scale, its parent, or a copy's root placement
    // queues that object once. Its descendants are not queued: they move with it, and the
    // consumer walks them. Taking hands over the live objects queued since the last take, each
    // once, in the order first queued; objects destroyed meanwhile are left out.
    void TrackPlacementChanges() { trackPlacementChanges_ = true; }
    bool TracksPlacementChanges() const { return trackPlacementChanges_; }
    std::vector<Object*> TakePlacementChanges();

    // Layout watch (see Object::WatchLayout): renewing it starts a new round, which drops every
    // mark made before. One cache per world marks objects (the event system's hit grid); it keeps
    // the round it marked in and rebuilds if another renewal has come between.
    void RenewLayoutWatch();
    std::uint32_t LayoutWatchRound() const { return layoutWatchRound_; }

    // --- Time and the frame step ----------------------------------------------------------------
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float step);
    void Step(float deltaTime);
    void Run(int frames, float deltaTime);

    // --- Scenes ----------------------------------------------------------------------------------
    // Adds a scene to the build list; its build index is its position in the list.
    int AddScene(std::string name, SceneBuilder builder);
    std::size_t SceneCount() const;
    // Asks for a load that takes effect after the current frame. False (and a log line) for an
    // index not in the build list.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Loads at once; for starting the game and for tests, outside a frame step.
    bool LoadSceneNow(int buildIndex);
    int ActiveSceneIndex() const;
    std::string ActiveSceneName() const;
    std::string SceneNameByIndex(int buildIndex) const;
    bool HasPendingSceneLoad() const;

    // --- Services --------------------------------------------------------------------------------
    // The world's service of type S, made with this world on first use.
    template <class S>
    S& Service() {
        return services_.FindOrMake<S>([this] { return std::make_unique<S>(*this); });
    }
    template <class S>
    S* FindService() const {
        return services_.Find<S>();
    }

  private:
    // They reach only the section called by them below; the world in turn drives their private
    // lifecycle state.
    friend class Object;
    friend class Component;

    // Components in the order one tick hook walks them. Removal leaves a hole, closed once nothing
    // walks the list, so removal during a walk is safe.
    struct TickList {
        std::vector<Component*> entries;
        bool hasHoles = false;
    };

    // --- Called by Object and Component ---------------------------------------------------------
    // The children list `object` sits in: its parent's, or the roots.
    std::vector<Object*>& SiblingsOf(const Object& object);
    // A transform or parent change of `object`: queues it when tracking.
    void PlacementChanged(Object& object);
    // A component that layout reads was added, removed, enabled or disabled.
    static void LayoutComponentChanged(const Component& c);
    // A component was attached to a live object: index it, and bring it to life if the object is
    // active.
    void Attached(Component& c);
    void ActivateComponent(Component& c);    // its object became active in the hierarchy
    void DeactivateComponent(Component& c);  // its object left the active state
    void StartRunning(Component& c);
    void StopRunning(Component& c);
    Scheduler& GetScheduler() { return *scheduler_; }

    // --- Objects and their lifecycle --------------------------------------------------------------
    Object& NewObject(std::string name, bool isTemplate);
    void LinkUnder(Object& object, Object* parent);
    void CopyHierarchy(const Object& source, Object* parent, detail::RemapTable& table,
                       std::vector<std::pair<const Object*, Object*>>& pairs);
    Component* CounterpartComponent(const Component& component, Object& copy);
    void CreateComponent(Component& c);
    void TearDown(Object& object);
    void TearDownComponent(Component& c, bool detach);
    // Drops torn-down roots from `roots_` in one pass.
    void CompactRoots();
    // Takes the components torn down before their first start off the pending-start list.
    void DropTornDownStarts();
    // Tells the services what a teardown is about to take, while all of it is still whole.
    void AnnounceTeardown(Teardown::Kind kind);

    // --- The frame step ---------------------------------------------------------------------------
    void AddToTickLists(Component& c);
    void RemoveFromTickLists(Component& c);
    void WalkTickList(int list);
    void RunStarts();
    void RunDelayedDestroys();
    void FlushDestroyed();
    void ApplySceneLoad(int buildIndex);

    WorldDef def_;
    Time time_;
    double fixedAccumulator_ = 0.0;
    // Inside Step(), up to the pending scene load: guards against re-entry and mid-frame teardown.
    bool inStep_ = false;

    // Live objects in creation order; destroyed ones are compacted away at the end of the frame.
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Object*> roots_;
    std::uint64_t nextCreationId_ = 1;
    std::uint64_t nextAttachOrder_ = 1;
    bool needsCompaction_ = false;
    bool rootsHaveHoles_ = false;
    bool trackPlacementChanges_ = false;
    // Anchors, so that an object destroyed while queued is simply skipped.
    std::vector<std::shared_ptr<Anchor>> placementChanges_;
    // Objects carry it shifted left once, so it stays below 2^31; objects start unmarked at 0.
    std::uint32_t layoutWatchRound_ = 1;

    std::vector<std::shared_ptr<Anchor>> destroyQueue_;
    std::vector<std::shared_ptr<Anchor>> componentDestroyQueue_;
    // Components removed from their objects, freed at the end of the frame so that a component
    // destroying itself inside a hook returns into live memory.
    std::vector<std::unique_ptr<Component>> graveyard_;

    TickList tickLists_[3];
    std::vector<Component*> pendingStarts_;
    bool startsHaveHoles_ = false;

    SearchIndex search_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneList> scenes_;
    ServiceRegistry services_;
};

}  // namespace engine
