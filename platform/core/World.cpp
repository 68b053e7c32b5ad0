/*
 * Owns the objects and templates, runs their components' life hooks and drives the frame. A
 * component moves from Waiting through Created and Started to Destroyed; the tick lists, the
 * pending starts and the search index hold raw pointers to it on the way. Destruction therefore
 * has two stages: tearing down runs the hooks, cuts the anchors and marks the object, and
 * FlushDestroyed frees the memory after those lists are cleaned. Step runs fixed steps, starts,
 * ticks, scheduled work and late ticks, then flushes and applies a requested scene load. Loops
 * that call hooks work on copies, swapped-out lists or indices, because a hook may create or
 * destroy while they run.
 */
#include "platform/core/World.h"

#include "platform/core/FaultBoundary.h"
#include "platform/core/LayoutVersion.h"
#include "platform/core/Log.h"
#include "platform/core/SceneList.h"
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
// These three index kTickHooks, tickLists_ and each component's tickSlot_ alike, so the table
// below must keep this order.
constexpr int kTick = 0;
constexpr int kPhysicsTick = 1;
constexpr int kLateTick = 2;
struct TickHook {
    Hook hook;
    void (Component::*call)();
    std::string_view name;
};
constexpr TickHook kTickHooks[3] = {{Hook::Tick, &Component::OnTick, "OnTick"},
                                    {Hook::PhysicsTick, &Component::OnPhysicsTick, "OnPhysicsTick"},
                                    {Hook::LateTick, &Component::OnLateTick, "OnLateTick"}};

// Object searches see the active objects that are not being destroyed.
bool Searchable(const Object& o) { return o.ActiveInHierarchy() && !o.IsPendingDestroy(); }

// A setting of the definition that cannot be used: a log line, and the engine's own value.
float Checked(float value, float fallback, const char* what) {
    // isfinite turns away infinity, which would pass the second test; NaN, zero and negative
    // values are refused too.
    if (std::isfinite(value) && value > 0.0f) {
        return value;
    }
    // to_chars writes the shortest digits that read back as the same float, so 0.02f is logged as
    // 0.02. It adds no terminator, hence the length taken from the end pointer.
    char shortest[32];
    const char* end = std::to_chars(shortest, shortest + sizeof shortest, fallback).ptr;
    Log::Write(std::string("World definition: ") + what + " must be above 0; using " +
               std::string(shortest, static_cast<std::size_t>(end - shortest)));
    return fallback;
}
}  // namespace

// The scheduler keeps a reference to time_, so whatever Step writes there is what delays are
// measured on.
World::World(WorldDef def)
    : def_(std::move(def)),
      scheduler_(std::make_unique<Scheduler>(time_)),
      scenes_(std::make_unique<SceneList>()) {
    const WorldDef engineDefaults;
    def_.fixedDeltaTime = Checked(def_.fixedDeltaTime, engineDefaults.fixedDeltaTime, "the fixed step");
    def_.maximumDeltaTime =
        Checked(def_.maximumDeltaTime, engineDefaults.maximumDeltaTime, "the longest frame");
    if (def_.screen.width < 1 || def_.screen.height < 1) {
        Log::Write("World definition: the screen must be at least 1 x 1 pixels; using " +
                   std::to_string(engineDefaults.screen.width) + " x " +
                   std::to_string(engineDefaults.screen.height));
        def_.screen = engineDefaults.screen;
    }
    time_.fixedDeltaTime = def_.fixedDeltaTime;
    time_.maximumDeltaTime = def_.maximumDeltaTime;
    // Last, so that services are made when the settings are checked and the clock already holds
    // them.
    def_.MakeServices(*this);
}

World::~World() {
    // Components see their OnDisable and OnDestroy while every service still exists.
    const std::vector<Object*> roots = roots_;
    // Hooks may add or move roots, so a copy is walked; the check skips a root that an earlier
    // hook has already torn down.
    for (Object* root : roots) {
        if (!root->destroyed_) {
            TearDown(*root);
        }
    }
    CompactRoots();
    for (auto& t : templates_) {
        if (!t->destroyed_ && t->parent_ == nullptr) {
            DestroyImmediate(*t);
        }
    }
    // Tearing down still calls Stop and Cancel on the scheduler, so it goes only now, yet before
    // the components its sequences point to.
    scheduler_.reset();
    pendingStarts_.clear();
    objects_.clear();
    templates_.clear();
    graveyard_.clear();
    services_.Clear();
}

// --- Objects -------------------------------------------------------------------------------------

Object& World::NewObject(std::string name, bool isTemplate) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name), isTemplate));
    Object& ref = *object;
    // Ids only grow, and templates draw from the same counter. The search index sorts by this id
    // first, so it must be set before a component is attached.
    ref.creationId_ = nextCreationId_++;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    return ref;
}

// Expects an object that is in no list yet: nothing is unlinked from an earlier parent here.
void World::LinkUnder(Object& object, Object* parent) {
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        if (parent->WatchesLayout()) {
            // Made after the layout cache was built: whatever joins the UI tree through it later
            // must still count as a layout change.
            object.WatchLayout(false);
        }
    } else {
        roots_.push_back(&object);
    }
}

// A parent that is a template or already torn down is ignored, and the object becomes a root.
Object& World::CreateObject(std::string name, Object* parent) {
    Object& object = NewObject(std::move(name), false);
    LinkUnder(object, parent != nullptr && !parent->isTemplate_ && !parent->destroyed_ ? parent : nullptr);
    object.RefreshActiveInHierarchy();
    return object;
}

// Never linked into roots_, so a scene load, which walks the roots, leaves templates standing.
Object& World::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

void World::PlacementChanged(Object& object) {
    if (trackPlacementChanges_ && !object.placementQueued_) {
        // The flag keeps an object to one entry however often it moves before the list is taken.
        // The queue holds the anchor, which outlives the object.
        object.placementQueued_ = true;
        placementChanges_.push_back(object.anchor_);
    }
}

void World::RenewLayoutWatch() {
    constexpr std::uint32_t kLastRound = (1u << 31) - 1;
    // Rounds run from 1 to 2147483647 and then start again at 1, so this never yields 0.
    layoutWatchRound_ = layoutWatchRound_ >= kLastRound ? 1 : layoutWatchRound_ + 1;
}

void World::LayoutComponentChanged(const Component& c) {
    if (c.type_ != nullptr && c.type_->affectsLayout) {
        LayoutVersion::Bump();
    }
}

std::vector<Object*> World::TakePlacementChanges() {
    std::vector<Object*> changed;
    if (placementChanges_.empty()) {
        return changed;
    }
    changed.reserve(placementChanges_.size());
    for (const auto& anchor : placementChanges_) {
        // An object torn down since it was queued has a null pointer in its anchor, and its entry
        // is dropped. Clearing the flag lets the next move queue the object again.
        if (Object* o = anchor->object; o != nullptr && !o->destroyed_) {
            o->placementQueued_ = false;
            changed.push_back(o);
        }
    }
    placementChanges_.clear();
    return changed;
}

void World::CopyHierarchy(const Object& source, Object* parent, detail::RemapTable& table,
                          std::vector<std::pair<const Object*, Object*>>& pairs) {
    // The hierarchy as it stands before any copy is attached: the copy may go under part of the
    // original, and must not take in itself.
    constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
    // Each entry holds an original and its parent's place in this list, parents first. For R with
    // children A and B, and C under A, the list is R (none), A (0), C (1), B (0).
    std::vector<std::pair<const Object*, std::size_t>> order;
    auto collect = [&order](auto& self, const Object& o, std::size_t parentIndex) -> void {
        const std::size_t index = order.size();
        order.emplace_back(&o, parentIndex);
        for (const Object* child : o.children_) {
            if (!child->destroyed_) {
                self(self, *child, index);
            }
        }
    };
    collect(collect, source, kNoParent);
    // The caller's list may already hold pairs, so parent indices count from here. When C comes up
    // with index 1, pairs[first + 1] is the copy of A, made two rounds earlier at most.
    const std::size_t first = pairs.size();
    for (const auto& [original, parentIndex] : order) {
        Object* copyParent = parentIndex == kNoParent ? parent : pairs[first + parentIndex].second;
        // The copy is an ordinary object even when the source is a template.
        Object& copy = NewObject(original->name_, false);
        copy.tag_ = original->tag_;
        copy.layer_ = original->layer_;
        copy.activeSelf_ = original->activeSelf_;
        copy.localPosition_ = original->localPosition_;
        copy.localRotation_ = original->localRotation_;
        copy.localScale_ = original->localScale_;
        LinkUnder(copy, copyParent);
        table[original->anchor_.get()] = copy.anchor_;
        for (const auto& c : original->components_) {
            if (!c->pendingDestroy_) {
                // The anchor is made ahead of the component, so a reference can be pointed at a
                // copy that does not exist yet. Instantiate hands this same anchor to the clone.
                table[c->anchor_.get()] = std::make_shared<Anchor>();
            }
        }
        pairs.emplace_back(original, &copy);
    }
}

// Works in three passes: all the objects are made and linked, then components are cloned onto
// them, then the root is switched on. No component of the copy is activated while the hierarchy is
// incomplete.
Object& World::Instantiate(const Object& original, Object* parent) {
    if (parent != nullptr && (parent->isTemplate_ || parent->destroyed_)) {
        parent = nullptr;
    }
    detail::RemapTable table;
    std::vector<std::pair<const Object*, Object*>> pairs;
    CopyHierarchy(original, parent, table, pairs);
    {
        // Components are copied after every counterpart exists, so that their references into the
        // hierarchy, and their signals' listeners, can be pointed at the copy.
        detail::RemapScope scope(table);
        for (auto [source, copy] : pairs) {
            for (const auto& c : source->components_) {
                if (c->pendingDestroy_) {
                    continue;
                }
                if (c->type_->clone == nullptr) {
                    Log::Write("Component " + c->type_->name + " cannot be copied; left out of " +
                               copy->name_);
                    continue;
                }
                std::unique_ptr<Component> clone = c->type_->clone(*c);
                // Replaces the clone's anchor with the one the table already gives out.
                // CopyHierarchy skips the same components that are being destroyed, so an entry
                // exists for each one that gets here.
                clone->anchor_ = table.at(c->anchor_.get());
                // Not yet active: attaching creates nothing until the copy is switched on below.
                copy->Attach(std::move(clone), *c->type_);
            }
        }
    }
    Object& root = *pairs.front().second;
    // A root's local placement is its world placement, so a copy of a nested original takes over
    // where that stands in the world. The local scale stays as copied.
    if (parent == nullptr) {
        root.localPosition_ = original.Position();
        root.localRotation_ = original.Rotation();
    }
    // The fields were written directly, so the change has to be reported by hand.
    PlacementChanged(root);
    // Switching the root on reaches every object below it.
    root.RefreshActiveInHierarchy();
    return root;
}

Object& World::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    Object& copy = Instantiate(original, parent);
    copy.SetPositionAndRotation(position, rotation);
    return copy;
}

Component* World::CounterpartComponent(const Component& component, Object& copy) {
    const auto& originals = component.object_->components_;
    std::size_t index = 0;
    for (const auto& c : originals) {
        if (c.get() == &component) {
            break;
        }
        if (!c->pendingDestroy_) {
            ++index;
        }
    }
    return index < copy.components_.size() ? copy.components_[index].get() : nullptr;
}

// Marks the whole hierarchy at once but runs no hook. A second call, or one for an object below an
// already marked one, returns early.
void World::Destroy(Object& object) {
    if (object.pendingDestroy_ || object.destroyed_) {
        return;
    }
    // Leaves every search now, canvas searches included, so hits may change at once; torn down
    // at the end of the frame.
    bool layoutChanged = false;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        // One bump covers the whole hierarchy, so once something affects the layout the remaining
        // objects are marked without being checked.
        layoutChanged = layoutChanged || o->WatchesLayout() ||
                        std::any_of(o->components_.begin(), o->components_.end(),
                                    [](const auto& c) { return c->type_->affectsLayout; });
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    if (layoutChanged) {
        LayoutVersion::Bump();
    }
    // Only the top object is queued; TearDown gathers what is below it when the queue is drained.
    destroyQueue_.push_back(object.anchor_);
}

void World::Destroy(Component& component) {
    if (component.pendingDestroy_ || component.state_ == Component::State::Destroyed) {
        return;
    }
    component.pendingDestroy_ = true;
    LayoutComponentChanged(component);  // lookups by type skip it from now on
    componentDestroyQueue_.push_back(component.anchor_);
}

void World::Destroy(Object& object, float delay) {
    // A delay of zero or less still means the end of the frame, not at once; only DestroyImmediate
    // runs the hooks before returning.
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    scheduler_->DestroyLater(object.anchor_, delay);
}

// The hooks have run and the anchors are cut when this returns, but the memory stays until the
// next FlushDestroyed.
void World::DestroyImmediate(Object& object) {
    if (object.destroyed_) {
        return;
    }
    TearDown(object);
    CompactRoots();
}

void World::DestroyImmediate(Component& component) {
    if (component.state_ == Component::State::Destroyed) {
        return;
    }
    TearDownComponent(component, true);
}

// The filter reads each component's state, so this must run before the memory of torn-down
// components is freed.
void World::DropTornDownStarts() {
    if (startsHaveHoles_) {
        std::erase_if(pendingStarts_,
                      [](const Component* c) { return c->state_ == Component::State::Destroyed; });
        startsHaveHoles_ = false;
    }
}

// Until this runs, roots_ can still hold torn-down objects, which is why walks over the roots
// check destroyed_.
void World::CompactRoots() {
    if (rootsHaveHoles_) {
        std::erase_if(roots_, [](const Object* o) { return o->destroyed_; });
        rootsHaveHoles_ = false;
    }
}

void World::TearDown(Object& object) {
    // Collect the hierarchy first, depth first in sibling order: hooks may reparent or destroy
    // while it is being torn down.
    std::vector<std::shared_ptr<Anchor>> anchors;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        anchors.push_back(o->anchor_);
        o->pendingDestroy_ = true;
        if (o->WatchesLayout()) {
            LayoutVersion::Bump();
        }
        // Pushed in reverse because the stack gives back the last one first: for children A and B,
        // A and all below it come out before B.
        stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
    }
    // OnDisable for the whole hierarchy, then OnDestroy for the whole hierarchy.
    for (const auto& anchor : anchors) {
        // A hook may have torn this object down already, which leaves its anchor empty.
        if (Object* o = anchor->object) {
            // The size is read again each round and the list is indexed, since a hook may attach a
            // component and move the list's storage.
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                DeactivateComponent(*o->components_[i]);
            }
        }
    }
    for (const auto& anchor : anchors) {
        if (Object* o = anchor->object) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                // Not detached: the components stay in the object's list and are freed together
                // with it.
                TearDownComponent(*o->components_[i], false);
            }
        }
    }
    for (const auto& anchor : anchors) {
        Object* o = anchor->object;
        if (o == nullptr) {
            continue;
        }
        if (o == &object && o->parent_ != nullptr) {
            std::erase(o->parent_->children_, o);
        } else if (o == &object && !o->isTemplate_) {
            // Unlinking one root at a time would make tearing down a scene quadratic: the roots
            // list is compacted once, after the batch (see CompactRoots).
            rootsHaveHoles_ = true;
        }
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        // Cut only after both rounds of hooks, so that OnDisable and OnDestroy can still reach the
        // objects of the hierarchy through references.
        anchor->object = nullptr;
    }
    // The memory itself goes at the end of the frame, so raw pointers held during this frame's
    // loops stay valid.
    needsCompaction_ = true;
}

// Runs OnDisable if the component was running, then OnDestroy, and takes it out of the searches
// and the scheduler. With `detach` it also leaves its object's list, for a component that goes
// while its object stays.
void World::TearDownComponent(Component& c, bool detach) {
    if (c.state_ == Component::State::Destroyed) {
        return;
    }
    DeactivateComponent(c);
    // Both are read before the state is overwritten. A component that never saw OnCreate gets no
    // OnDestroy, and one in Created is still in the pending-start list.
    const bool wasCreated = c.state_ != Component::State::Waiting;
    const bool awaitedStart = c.state_ == Component::State::Created;
    // Set before OnDestroy runs, so a hook that destroys this component again returns at the top.
    c.state_ = Component::State::Destroyed;
    c.pendingDestroy_ = true;
    LayoutComponentChanged(c);
    if (wasCreated) {
        FaultBoundary::Call(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    // Left in the pending-start list, where its state skips it; the list drops it before its
    // memory goes (see DropTornDownStarts).
    startsHaveHoles_ = startsHaveHoles_ || awaitedStart;
    search_.Remove(c);
    // After OnDestroy, so that a delayed call scheduled there is dropped as well. Sequences were
    // stopped by DeactivateComponent.
    scheduler_->Cancel(*c.anchor_);
    c.anchor_->component = nullptr;
    if (detach && c.object_ != nullptr) {
        auto& list = c.object_->components_;
        auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            // The search index and perhaps the pending starts still hold its raw pointer, so
            // ownership moves here until FlushDestroyed has cleaned them.
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

// --- Called by Object and Component --------------------------------------------------------------

std::vector<Object*>& World::SiblingsOf(const Object& object) {
    return object.parent_ != nullptr ? object.parent_->children_ : roots_;
}

void World::Attached(Component& c) {
    LayoutComponentChanged(c);
    // Must come before search_.Add, which uses the attach order as the second part of its sort
    // key.
    c.attachOrder_ = nextAttachOrder_++;
    search_.Add(c);
    if (c.object_->activeInHierarchy_) {
        ActivateComponent(c);
    }
}

// OnCreate runs once the object is active, even for a disabled component; OnEnable also needs it
// enabled.
void World::ActivateComponent(Component& c) {
    if (c.state_ == Component::State::Waiting) {
        CreateComponent(c);
    }
    // Everything is checked again because OnCreate may have destroyed or disabled the component,
    // or deactivated its object.
    if (c.state_ != Component::State::Destroyed && c.enabled_ && !c.running_ &&
        c.object_->activeInHierarchy_) {
        StartRunning(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.running_) {
        StopRunning(c);
    }
    // A component that is not running may still own sequences, so they are stopped either way.
    scheduler_->Stop(c);
}

void World::CreateComponent(Component& c) {
    // State and queue come before the hook: if OnCreate leads back to ActivateComponent, the
    // component is not created twice.
    c.state_ = Component::State::Created;
    pendingStarts_.push_back(&c);
    FaultBoundary::Call(&c, "OnCreate", [&c] { c.OnCreate(); });
}

void World::StartRunning(Component& c) {
    // Set first, so that a nested activation does not run OnEnable again, and a component switched
    // off inside OnEnable goes through StopRunning as usual.
    c.running_ = true;
    LayoutComponentChanged(c);
    AddToTickLists(c);
    FaultBoundary::Call(&c, "OnEnable", [&c] { c.OnEnable(); });
}

void World::StopRunning(Component& c) {
    // Cleared first, so that a deactivation from inside OnDisable does not run the hook again.
    c.running_ = false;
    LayoutComponentChanged(c);
    RemoveFromTickLists(c);
    FaultBoundary::Call(&c, "OnDisable", [&c] { c.OnDisable(); });
}

// --- The frame step ------------------------------------------------------------------------------

void World::AddToTickLists(Component& c) {
    for (int list = 0; list < 3; ++list) {
        // A slot of -1 means the component is not in that list. Types without the hook never enter
        // it, so walks do not visit them.
        if (c.type_->Has(kTickHooks[list].hook) && c.tickSlot_[list] < 0) {
            c.tickSlot_[list] = static_cast<int>(tickLists_[list].entries.size());
            tickLists_[list].entries.push_back(&c);
        }
    }
}

void World::RemoveFromTickLists(Component& c) {
    for (int list = 0; list < 3; ++list) {
        if (const int slot = c.tickSlot_[list]; slot >= 0) {
            // The entry is emptied, not erased: erasing would shift the slots of later components
            // and upset a walk in progress.
            tickLists_[list].entries[static_cast<std::size_t>(slot)] = nullptr;
            tickLists_[list].hasHoles = true;
            c.tickSlot_[list] = -1;
        }
    }
}

void World::WalkTickList(int list) {
    const TickHook& hook = kTickHooks[list];
    auto& entries = tickLists_[list].entries;
    // Components added during the walk have not started yet and wait for the next frame.
    const std::size_t count = entries.size();
    // By index, because a hook may append to the list and move its storage.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = entries[i];
        // Running is not enough: fixed steps come before RunStarts in a frame, so a new component
        // gets no physics tick until it has had its OnStart.
        if (c != nullptr && c->running_ && c->state_ == Component::State::Started) {
            FaultBoundary::Call(c, hook.name, [c, &hook] { (c->*hook.call)(); });
        }
    }
    TickList& tickList = tickLists_[list];
    // The holes are closed once the walk is over. From [A, empty, B], B moves from slot 2 to slot
    // 1 and the list shrinks to two; each survivor's tickSlot_ must follow, or a later removal
    // would empty the wrong entry.
    if (tickList.hasHoles) {
        std::size_t kept = 0;
        for (Component* c : tickList.entries) {
            if (c != nullptr) {
                c->tickSlot_[list] = static_cast<int>(kept);
                tickList.entries[kept++] = c;
            }
        }
        tickList.entries.resize(kept);
        tickList.hasHoles = false;
    }
}

void World::SetFixedDeltaTime(float step) {
    // A step of zero or less would never drain the accumulator in Step, so such a value, or NaN,
    // is ignored and the old step kept.
    if (step > 0.0f) {
        time_.fixedDeltaTime = step;
    }
}

void World::Step(float deltaTime) {
    if (inStep_) {
        Log::Write("World::Step called from inside a frame step; ignored");
        return;
    }
    // Clears the flag however Step is left, by an exception too; otherwise every later frame would
    // be refused.
    struct StepScope {
        bool& flag;
        explicit StepScope(bool& f) : flag(f) { flag = true; }
        ~StepScope() { flag = false; }
    } scope(inStep_);
    // Negative lengths count as 0, and so does NaN, since std::max keeps its first argument when
    // the comparison fails.
    const float dt = std::max(0.0f, deltaTime);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // The cut comes before the scale: a frame of 0.5 s with a maximum of 1/3 and a scale of 2
    // gives about 0.667, while the unscaled time still moves on by 0.5.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    services_.ForEach([this](EngineService& s) { s.BeginFrame(*this); });

    fixedAccumulator_ += time_.deltaTime;
    // Runs as many whole steps as fit and carries the rest over. With a step of 0.02 and frames of
    // 0.05, the first frame runs two steps and keeps 0.01; the second starts at 0.06 and runs
    // three.
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        time_.inFixedStep = true;
        WalkTickList(kPhysicsTick);
        services_.ForEach([this](EngineService& s) { s.FixedStep(*this, time_.fixedDeltaTime); });
        time_.fixedTime += time_.fixedDeltaTime;
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = false;
    }

    // Before the tick, so a component that is created and running by now gets OnStart and its
    // first OnTick in the same frame.
    RunStarts();
    WalkTickList(kTick);
    if (!scheduler_->Idle()) {
        scheduler_->RunDueSequences();
        // Only marks and queues what is due; FlushDestroyed below tears it down in this same
        // frame.
        RunDelayedDestroys();
        scheduler_->RunDueCalls();
    }
    WalkTickList(kLateTick);
    services_.ForEach([this](EngineService& s) { s.EndFrame(*this); });
    FlushDestroyed();
    if (const std::optional<int> index = scenes_->TakePending()) {
        // The load counts as outside the step, so a LoadSceneNow from the builder is not put off.
        // No flush follows here: the old scene is torn down now, but its memory goes in a later
        // flush.
        inStep_ = false;
        ApplySceneLoad(*index);
    }
}

void World::Run(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        Step(deltaTime);
    }
}

void World::RunStarts() {
    if (pendingStarts_.empty()) {
        return;
    }
    // Components created by an OnStart wait for the next frame. One torn down by an earlier
    // OnStart is skipped by its state: its memory lives until the end of the frame.
    std::vector<Component*> batch;
    // OnStart may create components, which then go into the emptied list and not into the one
    // being walked.
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
        if (c->state_ != Component::State::Created) {
            continue;
        }
        // Disabled or on an inactive object: it goes back in the queue and is looked at again each
        // frame until it runs.
        if (!c->running_) {
            pendingStarts_.push_back(c);
            continue;
        }
        // Set before the call, so a fault in OnStart does not bring the component round a second
        // time.
        c->state_ = Component::State::Started;
        FaultBoundary::Call(c, "OnStart", [c] { c->OnStart(); });
    }
}

void World::RunDelayedDestroys() {
    for (const auto& anchor : scheduler_->TakeDueDestroys()) {
        if (anchor->object != nullptr) {
            Destroy(*anchor->object);
        }
    }
}

// Services hear of a teardown before its hooks run, while what is about to go still exists.
void World::AnnounceTeardown(Teardown::Kind kind) {
    const Teardown teardown(kind);
    services_.ForEach([this, &teardown](EngineService& s) { s.BeforeTeardown(*this, teardown); });
}

void World::FlushDestroyed() {
    // Destruction may queue more destruction (OnDestroy destroying others): drain until quiet.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Both queues are taken out first: what the hooks add goes into the emptied ones and gets
        // its own round, with its own announcement.
        std::vector<std::shared_ptr<Anchor>> components;
        components.swap(componentDestroyQueue_);
        std::vector<std::shared_ptr<Anchor>> objects;
        objects.swap(destroyQueue_);
        AnnounceTeardown(Teardown::Kind::EndOfFrame);
        for (const auto& anchor : components) {
            if (Component* c = anchor->component) {
                TearDownComponent(*c, true);
            }
        }
        for (const auto& anchor : objects) {
            if (Object* o = anchor->object) {
                TearDown(*o);
            }
        }
    }
    // These three lists hold raw pointers and their filters read the destroyed objects and
    // components, so they must be cleaned before the memory is freed below.
    CompactRoots();
    search_.CloseHoles();
    DropTornDownStarts();
    if (needsCompaction_) {
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
        std::erase_if(templates_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
        needsCompaction_ = false;
    }
    graveyard_.clear();
}

// --- Searches ------------------------------------------------------------------------------------

Object* World::FindByName(std::string_view name) const {
    // New objects are appended and removal keeps the order, so the oldest match wins. Templates
    // live in another list and are not found.
    for (const auto& o : objects_) {
        if (Searchable(*o) && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (Searchable(*o) && o->tag_ == tag) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& o : objects_) {
        if (Searchable(*o) && o->tag_ == tag) {
            found.push_back(o.get());
        }
    }
    return found;
}

std::vector<Object*> World::AllObjects() const {
    std::vector<Object*> all;
    for (const auto& o : objects_) {
        // Unlike the searches above, this includes inactive objects and those waiting to be
        // destroyed.
        if (!o->destroyed_) {
            all.push_back(o.get());
        }
    }
    return all;
}

// --- Scenes --------------------------------------------------------------------------------------

int World::AddScene(std::string name, SceneBuilder builder) {
    return scenes_->Add(std::move(name), std::move(builder));
}

std::size_t World::SceneCount() const { return scenes_->Count(); }

// Only notes the request; Step applies it after the frame's destruction is done.
bool World::LoadScene(int buildIndex) { return scenes_->Request(buildIndex); }

bool World::LoadScene(std::string_view name) { return scenes_->Request(name); }

bool World::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) {
        return false;
    }
    if (inStep_) {
        // Tearing the scene down under the frame's own loops would free what they walk.
        Log::Write("Scene load during a frame step waits for the end of the frame");
        return true;
    }
    // LoadScene left the request pending; without taking it back, the next Step would load the
    // scene a second time.
    scenes_->TakePending();
    ApplySceneLoad(buildIndex);
    // Frees the old scene before returning, which is possible here because no frame loop is
    // running.
    FlushDestroyed();
    return true;
}

void World::ApplySceneLoad(int buildIndex) {
    AnnounceTeardown(Teardown::Kind::SceneLoad);
    const std::vector<Object*> roots = roots_;
    for (Object* root : roots) {
        // Only the root's own persistent_ flag counts, and it keeps the whole hierarchy below it.
        if (!root->destroyed_ && !root->persistent_) {
            TearDown(*root);
        }
    }
    CompactRoots();
    // Set before the builder runs, so that code in it already sees the new scene as the active
    // one.
    scenes_->SetActive(buildIndex);
    // A scene without a builder just stays empty apart from the persistent roots; services are
    // told of the load all the same.
    if (const SceneBuilder builder = scenes_->BuilderOf(buildIndex)) {
        builder(*this);
    }
    services_.ForEach([this](EngineService& s) { s.SceneLoaded(*this); });
}

int World::ActiveSceneIndex() const { return scenes_->Active(); }

std::string World::ActiveSceneName() const { return scenes_->NameOf(scenes_->Active()); }

std::string World::SceneNameByIndex(int buildIndex) const { return scenes_->NameOf(buildIndex); }

bool World::HasPendingSceneLoad() const { return scenes_->HasPending(); }

}  // namespace engine
