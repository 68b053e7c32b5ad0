#pragma once
// The stand-in engine's root: it owns every scene object and template, runs the frame step,
// answers scene searches, loads scenes from the build list and schedules sequences and delayed
// calls.
//
// Frame step, in order: services' BeginFrame (input snapshot); fixed steps from the accumulated
// scaled time (OnPhysicsTick, then services' FixedStep: simulation and contact callbacks);
// OnStart for components not yet started; OnTick; due sequences and delayed calls; OnLateTick;
// services' EndFrame; end-of-frame destruction; a pending scene load (then services' SceneLoaded).

#include "platform/core/EngineService.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class World {
  public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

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
        return CounterpartIn<T>(component, copy);
    }

    // Deferred: leaves searches at once, destroyed at the end of the frame.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Delayed destruction after `delay` seconds of game time.
    void Destroy(Object& object, float delay);
    void DestroyImmediate(Object& object);
    void DestroyImmediate(Component& component);

    // --- Searches over active objects, in creation order -----------------------------------------
    // Component searches go through an index of components by exact type, so their cost grows
    // with the number of component types and of matching components, not of objects.
    template <class T>
    T* FindFirst() const {
        T* best = nullptr;
        SearchKey bestKey{};
        for (std::size_t t = 0; t < typeLists_.size(); ++t) {
            if (!TypeMatches<T>(t)) {
                continue;
            }
            for (Component* c : typeLists_[t].entries) {
                if (c != nullptr && Searchable(*c)) {
                    const SearchKey key = KeyOf(*c);
                    if (best == nullptr || key < bestKey) {
                        best = dynamic_cast<T*>(c);
                        bestKey = key;
                    }
                    break;
                }
            }
        }
        return best;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<std::pair<SearchKey, T*>> found;
        for (std::size_t t = 0; t < typeLists_.size(); ++t) {
            if (!TypeMatches<T>(t)) {
                continue;
            }
            for (Component* c : typeLists_[t].entries) {
                if (c != nullptr && Searchable(*c)) {
                    found.emplace_back(KeyOf(*c), dynamic_cast<T*>(c));
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> result;
        result.reserve(found.size());
        for (const auto& entry : found) {
            result.push_back(entry.second);
        }
        return result;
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

    // --- Time and the frame step ----------------------------------------------------------------
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetFixedDeltaTime(float step);
    void Step(float deltaTime);
    void Run(int frames, float deltaTime);

    // --- Scenes ----------------------------------------------------------------------------------
    // Adds a scene to the build list; its build index is its position in the list.
    int AddScene(std::string name, SceneBuilder builder);
    std::size_t SceneCount() const { return scenes_.size(); }
    // Asks for a load that takes effect after the current frame. False (and a log line) for an
    // index not in the build list.
    bool LoadScene(int buildIndex);
    bool LoadScene(std::string_view name);
    // Loads at once; for starting the game and for tests, outside a frame step.
    bool LoadSceneNow(int buildIndex);
    int ActiveSceneIndex() const { return activeScene_; }
    std::string ActiveSceneName() const;
    std::string SceneNameByIndex(int buildIndex) const;
    bool HasPendingSceneLoad() const { return pendingScene_.has_value(); }

    // --- Services --------------------------------------------------------------------------------
    template <class S>
    S& Service() {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end()) {
            return static_cast<S&>(*it->second);
        }
        auto service = std::make_unique<S>(*this);
        S& ref = *service;
        RegisterService(std::type_index(typeid(S)), std::move(service));
        return ref;
    }
    template <class S>
    S* FindService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

  private:
    friend class Object;
    friend class Component;
    friend struct WaitSeconds;
    friend struct NextFrame;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct RunningSequence {
        SequenceId id;
        Component* owner;  // none once stopped; the frame is freed when it is not running
        Sequence::Handle handle;
    };
    struct DelayedCall {
        std::shared_ptr<Anchor> owner;
        std::string operation;
        double dueAt;
    };
    struct DelayedDestroy {
        std::shared_ptr<Anchor> object;
        double dueAt;
    };
    // Components in an order the engine walks: one list per tick hook, one per exact type (for
    // searches). Removal leaves a hole, closed once nothing walks the list, so removal during a
    // walk is safe.
    struct ComponentList {
        std::vector<Component*> entries;
        bool hasHoles = false;
    };
    // Closes the holes of `entries`, telling each moved component its new slot.
    template <class SetSlot>
    static void CloseHoles(std::vector<Component*>& entries, SetSlot setSlot) {
        std::size_t kept = 0;
        for (Component* c : entries) {
            if (c != nullptr) {
                setSlot(*c, kept);
                entries[kept++] = c;
            }
        }
        entries.resize(kept);
    }

    static bool Searchable(const Object& o) { return o.activeInHierarchy_ && !o.pendingDestroy_; }
    static bool Searchable(const Component& c) { return !c.pendingDestroy_ && Searchable(*c.object_); }

    // Creation order of the object, then order of attachment on it: the order searches report.
    using SearchKey = std::pair<std::uint64_t, std::uint64_t>;
    static SearchKey KeyOf(const Component& c) { return {c.object_->creationId_, c.attachOrder_}; }
    // The type lists hold the live components of one exact type each, in search order; their holes
    // are closed at the end of the frame.
    void IndexComponent(Component& c);
    void UnindexComponent(Component& c);
    void CloseTypeListHoles();
    // Whether the exact type at `index` is, or derives from, T. Every instance of an exact type
    // answers alike, so the answer is learnt once from any live instance; a type with none has
    // nothing to find anyway.
    template <class T>
    bool TypeMatches(std::size_t index) const {
        std::vector<std::int8_t>& known = castCache_[std::type_index(typeid(T))];
        if (known.size() < typeLists_.size()) {
            known.resize(typeLists_.size(), -1);
        }
        if (known[index] < 0) {
            const auto& entries = typeLists_[index].entries;
            auto sample = std::find_if(entries.begin(), entries.end(), [](const Component* c) { return c; });
            if (sample == entries.end()) {
                return false;
            }
            known[index] = dynamic_cast<const T*>(*sample) != nullptr ? 1 : 0;
        }
        return known[index] == 1;
    }
    template <class T>
    static T* CounterpartIn(const T& component, Object& copy);
    Component* CounterpartComponent(const Component& component, Object& copy);

    Object& NewObject(std::string name, bool isTemplate);
    void CopyHierarchy(const Object& source, Object* parent, detail::RemapTable& table,
                       std::vector<std::pair<const Object*, Object*>>& pairs);
    void RegisterService(std::type_index type, std::unique_ptr<EngineService> service);
    void InsertInOrder(EngineService* service);
    // Runs `fn` on every service in order. A service made during the walk joins after it.
    template <class Fn>
    void ForEachService(Fn&& fn) {
        walkingServices_ = true;
        for (EngineService* service : serviceOrder_) {
            fn(*service);
        }
        walkingServices_ = false;
        for (EngineService* service : joiningServices_) {
            InsertInOrder(service);
        }
        joiningServices_.clear();
    }
    // A transform or parent change of `object`: queues it when tracking.
    void PlacementChanged(Object& object);
    void LinkUnder(Object& object, Object* parent);

    // Lifecycle transitions driven by Object.
    void ActivateComponent(Component& c);    // object became active in hierarchy
    void DeactivateComponent(Component& c);  // object left the hierarchy's active state
    void CreateComponent(Component& c);
    void StartRunning(Component& c);
    void StopRunning(Component& c);
    void TearDown(Object& object);
    // Drops torn-down roots from `roots_` in one pass.
    void CompactRoots();
    void TearDownComponent(Component& c, bool detach);

    void AddToTickLists(Component& c);
    void RemoveFromTickLists(Component& c);
    void WalkTickList(int list, void (Component::*hook)());
    void CloseHoles(int list);

    void RunStarts();
    void RunSequences();
    void RunDelayedCalls();
    void FlushDestroyed();
    // Stops the owner's sequence `id`, or all of its sequences when `id` is 0.
    void StopSequences(const Component& owner, SequenceId id = 0);
    void ResumeSequence(std::size_t index);
    // Frees the frames of stopped sequences once no sequence is running.
    void CollectStoppedSequences();
    bool SequenceDue(const Sequence::Handle& handle) const;
    void ApplySceneLoad(int buildIndex);

    Time time_;
    double fixedAccumulator_ = 0.0;
    std::uint64_t nextCreationId_ = 1;
    bool trackPlacementChanges_ = false;
    // Anchors, so that an object destroyed while queued is simply skipped.
    std::vector<std::shared_ptr<Anchor>> placementChanges_;
    // Live objects in creation order; destroyed ones are compacted away at the end of the frame.
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<Object*> roots_;
    std::vector<std::shared_ptr<Anchor>> destroyQueue_;
    std::vector<std::shared_ptr<Anchor>> componentDestroyQueue_;
    // Components removed from their objects, freed at the end of the frame so that a component
    // destroying itself inside a hook returns into live memory.
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool needsCompaction_ = false;
    bool rootsHaveHoles_ = false;

    ComponentList tickLists_[3];
    std::vector<ComponentList> typeLists_;
    std::unordered_map<const ComponentType*, std::size_t> typeListIndex_;
    mutable std::unordered_map<std::type_index, std::vector<std::int8_t>> castCache_;
    std::uint64_t nextAttachOrder_ = 1;
    std::vector<Component*> pendingStarts_;

    std::vector<RunningSequence> sequences_;
    SequenceId nextSequenceId_ = 1;
    // Resumes in flight (and the sequence phase's own walk): stopped frames are freed after them.
    int resumeDepth_ = 0;
    bool sequencesStopped_ = false;
    std::vector<DelayedCall> delayedCalls_;

    // Inside Step(), up to the pending scene load: guards against re-entry and mid-frame teardown.
    bool inStep_ = false;
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    std::optional<int> pendingScene_;

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    bool walkingServices_ = false;
    std::vector<EngineService*> joiningServices_;
};

template <class T>
T* World::CounterpartIn(const T& component, Object& copy) {
    return static_cast<T*>(static_cast<World&>(copy.GetWorld())
                               .CounterpartComponent(static_cast<const Component&>(component), copy));
}

}  // namespace engine
