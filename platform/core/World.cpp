#include "platform/core/World.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
constexpr int kTick = 0;
constexpr int kPhysicsTick = 1;
constexpr int kLateTick = 2;
constexpr Hook kListHooks[3] = {Hook::Tick, Hook::PhysicsTick, Hook::LateTick};
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitsForTime = true;
    promise.resumeAt = promise.world->time_.time + static_cast<double>(seconds);
    promise.resumeFrame = promise.world->time_.frameCount;
}

void NextFrame::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitsForTime = false;
    promise.resumeFrame = promise.world->time_.frameCount;
}

World::World() = default;

World::~World() {
    // Components see their OnDisable and OnDestroy while every service still exists.
    const std::vector<Object*> roots = roots_;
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
    for (auto& s : sequences_) {
        s.handle.destroy();
    }
    sequences_.clear();
    objects_.clear();
    templates_.clear();
    graveyard_.clear();
    serviceOrder_.clear();
    services_.clear();
}

// --- Objects -------------------------------------------------------------------------------------

Object& World::NewObject(std::string name, bool isTemplate) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name), isTemplate));
    Object& ref = *object;
    ref.creationId_ = nextCreationId_++;
    (isTemplate ? templates_ : objects_).push_back(std::move(object));
    return ref;
}

void World::LinkUnder(Object& object, Object* parent) {
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
}

Object& World::CreateObject(std::string name, Object* parent) {
    Object& object = NewObject(std::move(name), false);
    LinkUnder(object, parent != nullptr && !parent->isTemplate_ && !parent->destroyed_ ? parent : nullptr);
    object.RefreshActiveInHierarchy();
    return object;
}

Object& World::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

void World::PlacementChanged(Object& object) {
    if (trackPlacementChanges_ && !object.placementQueued_) {
        object.placementQueued_ = true;
        placementChanges_.push_back(object.anchor_);
    }
}

std::vector<Object*> World::TakePlacementChanges() {
    std::vector<Object*> changed;
    if (placementChanges_.empty()) {
        return changed;
    }
    changed.reserve(placementChanges_.size());
    for (const auto& anchor : placementChanges_) {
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
    const std::size_t first = pairs.size();
    for (const auto& [original, parentIndex] : order) {
        Object* copyParent = parentIndex == kNoParent ? parent : pairs[first + parentIndex].second;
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
                table[c->anchor_.get()] = std::make_shared<Anchor>();
            }
        }
        pairs.emplace_back(original, &copy);
    }
}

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
                clone->anchor_ = table.at(c->anchor_.get());
                // Not yet active: attaching creates nothing until the copy is switched on below.
                copy->Attach(std::move(clone), *c->type_);
            }
        }
    }
    Object& root = *pairs.front().second;
    if (parent == nullptr) {
        root.localPosition_ = original.Position();
        root.localRotation_ = original.Rotation();
    }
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

void World::Destroy(Object& object) {
    if (object.pendingDestroy_ || object.destroyed_) {
        return;
    }
    // Leaves every search now; torn down at the end of the frame.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    destroyQueue_.push_back(object.anchor_);
}

void World::Destroy(Component& component) {
    if (component.pendingDestroy_ || component.state_ == Component::State::Destroyed) {
        return;
    }
    component.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(component.anchor_);
}

void World::Destroy(Object& object, float delay) {
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    delayedDestroys_.push_back({object.anchor_, time_.time + delay});
}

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
        stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
    }
    // OnDisable for the whole hierarchy, then OnDestroy for the whole hierarchy.
    for (const auto& anchor : anchors) {
        if (Object* o = anchor->object) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                DeactivateComponent(*o->components_[i]);
            }
        }
    }
    for (const auto& anchor : anchors) {
        if (Object* o = anchor->object) {
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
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
        anchor->object = nullptr;
    }
    // The memory itself goes at the end of the frame, so raw pointers held during this frame's
    // loops stay valid.
    needsCompaction_ = true;
}

void World::TearDownComponent(Component& c, bool detach) {
    if (c.state_ == Component::State::Destroyed) {
        return;
    }
    DeactivateComponent(c);
    const bool wasCreated = c.state_ != Component::State::Waiting;
    c.state_ = Component::State::Destroyed;
    c.pendingDestroy_ = true;
    if (wasCreated) {
        c.OnDestroy();
    }
    std::erase(pendingStarts_, &c);
    UnindexComponent(c);
    std::erase_if(delayedCalls_, [&c](const DelayedCall& call) { return call.owner == c.anchor_; });
    c.anchor_->component = nullptr;
    if (detach && c.object_ != nullptr) {
        auto& list = c.object_->components_;
        auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

// --- Lifecycle -----------------------------------------------------------------------------------

void World::ActivateComponent(Component& c) {
    if (c.state_ == Component::State::Waiting) {
        CreateComponent(c);
    }
    if (c.state_ != Component::State::Destroyed && c.enabled_ && !c.running_ &&
        c.object_->activeInHierarchy_) {
        StartRunning(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.running_) {
        StopRunning(c);
    }
    StopSequences(c);
}

void World::CreateComponent(Component& c) {
    c.state_ = Component::State::Created;
    pendingStarts_.push_back(&c);
    c.OnCreate();
}

void World::StartRunning(Component& c) {
    c.running_ = true;
    AddToTickLists(c);
    c.OnEnable();
}

void World::StopRunning(Component& c) {
    c.running_ = false;
    RemoveFromTickLists(c);
    c.OnDisable();
}

void World::AddToTickLists(Component& c) {
    for (int list = 0; list < 3; ++list) {
        if (c.type_->Has(kListHooks[list]) && c.tickSlot_[list] < 0) {
            c.tickSlot_[list] = static_cast<int>(tickLists_[list].entries.size());
            tickLists_[list].entries.push_back(&c);
        }
    }
}

void World::RemoveFromTickLists(Component& c) {
    for (int list = 0; list < 3; ++list) {
        if (const int slot = c.tickSlot_[list]; slot >= 0) {
            tickLists_[list].entries[static_cast<std::size_t>(slot)] = nullptr;
            tickLists_[list].hasHoles = true;
            c.tickSlot_[list] = -1;
        }
    }
}

void World::WalkTickList(int list, void (Component::*hook)()) {
    auto& entries = tickLists_[list].entries;
    // Components added during the walk have not started yet and wait for the next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = entries[i];
        if (c != nullptr && c->running_ && c->state_ == Component::State::Started) {
            (c->*hook)();
        }
    }
    CloseHoles(list);
}

void World::CloseHoles(int list) {
    ComponentList& tickList = tickLists_[list];
    if (tickList.hasHoles) {
        CloseHoles(tickList.entries,
                   [list](Component& c, std::size_t slot) { c.tickSlot_[list] = static_cast<int>(slot); });
        tickList.hasHoles = false;
    }
}

// --- Frame step ----------------------------------------------------------------------------------

void World::SetFixedDeltaTime(float step) {
    if (step > 0.0f) {
        time_.fixedDeltaTime = step;
    }
}

void World::Step(float deltaTime) {
    if (inStep_) {
        Log::Write("World::Step called from inside a frame step; ignored");
        return;
    }
    struct StepScope {
        bool& flag;
        explicit StepScope(bool& f) : flag(f) { flag = true; }
        ~StepScope() { flag = false; }
    } scope(inStep_);
    const float dt = std::max(0.0f, deltaTime);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    ForEachService([this](EngineService& s) { s.BeginFrame(*this); });

    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        time_.inFixedStep = true;
        WalkTickList(kPhysicsTick, &Component::OnPhysicsTick);
        ForEachService([this](EngineService& s) { s.FixedStep(*this, time_.fixedDeltaTime); });
        time_.fixedTime += time_.fixedDeltaTime;
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = false;
    }

    RunStarts();
    WalkTickList(kTick, &Component::OnTick);
    RunSequences();
    RunDelayedCalls();
    WalkTickList(kLateTick, &Component::OnLateTick);
    ForEachService([this](EngineService& s) { s.EndFrame(*this); });
    FlushDestroyed();
    if (pendingScene_) {
        const int index = *pendingScene_;
        pendingScene_.reset();
        inStep_ = false;
        ApplySceneLoad(index);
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
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
        if (c->state_ != Component::State::Created) {
            continue;
        }
        if (!c->running_) {
            pendingStarts_.push_back(c);
            continue;
        }
        c->state_ = Component::State::Started;
        c->OnStart();
    }
}

bool World::SequenceDue(const Sequence::Handle& handle) const {
    const auto& promise = handle.promise();
    if (time_.frameCount <= promise.resumeFrame) {
        return false;
    }
    return !promise.waitsForTime || time_.time + kTimeEpsilon >= promise.resumeAt;
}

void World::ResumeSequence(std::size_t index) {
    // No frame is freed while any resume is in flight, so `index` stays valid throughout.
    const Sequence::Handle handle = sequences_[index].handle;
    ++resumeDepth_;
    handle.resume();
    --resumeDepth_;
    if (handle.done()) {
        sequences_[index].owner = nullptr;
        sequencesStopped_ = true;
    }
    CollectStoppedSequences();
}

void World::CollectStoppedSequences() {
    if (resumeDepth_ > 0 || !sequencesStopped_) {
        return;
    }
    std::erase_if(sequences_, [](RunningSequence& s) {
        if (s.owner != nullptr) {
            return false;
        }
        s.handle.destroy();
        return true;
    });
    sequencesStopped_ = false;
}

void World::StopSequences(const Component& owner, SequenceId id) {
    for (auto& s : sequences_) {
        if (s.owner == &owner && (id == 0 || s.id == id)) {
            s.owner = nullptr;
            sequencesStopped_ = true;
        }
    }
    CollectStoppedSequences();
}

void World::RunSequences() {
    // Sequences started while the due ones run have already run to their first wait; they are
    // past `count` and wait for the next frame.
    ++resumeDepth_;
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (sequences_[i].owner != nullptr && SequenceDue(sequences_[i].handle)) {
            ResumeSequence(i);
        }
    }
    --resumeDepth_;
    CollectStoppedSequences();
}

void World::RunDelayedCalls() {
    if (!delayedDestroys_.empty()) {
        std::vector<std::shared_ptr<Anchor>> due;
        std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
            if (d.object->object == nullptr) {
                return true;
            }
            if (time_.time + kTimeEpsilon >= d.dueAt) {
                due.push_back(d.object);
                return true;
            }
            return false;
        });
        for (const auto& anchor : due) {
            if (anchor->object != nullptr) {
                Destroy(*anchor->object);
            }
        }
    }
    if (delayedCalls_.empty()) {
        return;
    }
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
        if (time_.time + kTimeEpsilon >= call.dueAt) {
            due.push_back(call);
            return true;
        }
        return false;
    });
    for (const DelayedCall& call : due) {
        if (Component* c = call.owner->component) {
            if (!c->CallOperation(call.operation)) {
                Log::Write("Trying to Invoke method: " + c->Type().name + "." + call.operation +
                           " couldn't be called.");
            }
        }
    }
}

void World::FlushDestroyed() {
    // Destruction may queue more destruction (OnDestroy destroying others): drain until quiet.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<std::shared_ptr<Anchor>> components;
        components.swap(componentDestroyQueue_);
        for (const auto& anchor : components) {
            if (Component* c = anchor->component) {
                TearDownComponent(*c, true);
            }
        }
        std::vector<std::shared_ptr<Anchor>> objects;
        objects.swap(destroyQueue_);
        for (const auto& anchor : objects) {
            if (Object* o = anchor->object) {
                TearDown(*o);
            }
        }
    }
    CompactRoots();
    CloseTypeListHoles();
    if (needsCompaction_) {
        std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
        std::erase_if(templates_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
        needsCompaction_ = false;
    }
    graveyard_.clear();
}

// --- Searches ------------------------------------------------------------------------------------

void World::IndexComponent(Component& c) {
    c.attachOrder_ = nextAttachOrder_++;
    auto [it, added] = typeListIndex_.try_emplace(c.type_, typeLists_.size());
    if (added) {
        typeLists_.emplace_back();
    }
    auto& entries = typeLists_[it->second].entries;
    // Nearly always the newest object, so nearly always an append; an older object that gains a
    // component is slotted in after the last entry that comes before it.
    const SearchKey key = KeyOf(c);
    auto at = entries.end();
    while (at != entries.begin()) {
        const Component* previous = *(at - 1);
        if (previous != nullptr && !(key < KeyOf(*previous))) {
            break;
        }
        --at;
    }
    const auto first = static_cast<std::size_t>(at - entries.begin());
    entries.insert(at, &c);
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (entries[i] != nullptr) {
            entries[i]->typeSlot_ = static_cast<std::int64_t>(i);
        }
    }
}

void World::UnindexComponent(Component& c) {
    if (c.typeSlot_ < 0) {
        return;
    }
    ComponentList& list = typeLists_[typeListIndex_.at(c.type_)];
    list.entries[static_cast<std::size_t>(c.typeSlot_)] = nullptr;
    list.hasHoles = true;
    c.typeSlot_ = -1;
}

void World::CloseTypeListHoles() {
    for (ComponentList& list : typeLists_) {
        if (list.hasHoles) {
            CloseHoles(list.entries,
                       [](Component& c, std::size_t slot) { c.typeSlot_ = static_cast<std::int64_t>(slot); });
            list.hasHoles = false;
        }
    }
}

Object* World::FindByName(std::string_view name) const {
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
        if (!o->destroyed_) {
            all.push_back(o.get());
        }
    }
    return all;
}

// --- Scenes --------------------------------------------------------------------------------------

int World::AddScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        Log::Write("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    pendingScene_ = buildIndex;
    return true;
}

bool World::LoadScene(std::string_view name) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) {
            return LoadScene(static_cast<int>(i));
        }
    }
    Log::Write("Scene '" + std::string(name) + "' is not in the build list");
    return false;
}

bool World::LoadSceneNow(int buildIndex) {
    if (!LoadScene(buildIndex)) {
        return false;
    }
    if (inStep_) {
        // Tearing the scene down under the frame's own loops would free what they walk.
        Log::Write("Scene load during a frame step waits for the end of the frame");
        return true;
    }
    pendingScene_.reset();
    ApplySceneLoad(buildIndex);
    FlushDestroyed();
    return true;
}

void World::ApplySceneLoad(int buildIndex) {
    const std::vector<Object*> roots = roots_;
    for (Object* root : roots) {
        if (!root->destroyed_ && !root->persistent_) {
            TearDown(*root);
        }
    }
    CompactRoots();
    activeScene_ = buildIndex;
    if (scenes_[static_cast<std::size_t>(buildIndex)].builder) {
        scenes_[static_cast<std::size_t>(buildIndex)].builder(*this);
    }
    ForEachService([this](EngineService& s) { s.SceneLoaded(*this); });
}

std::string World::ActiveSceneName() const { return SceneNameByIndex(activeScene_); }

std::string World::SceneNameByIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        return {};
    }
    return scenes_[static_cast<std::size_t>(buildIndex)].name;
}

// --- Services ------------------------------------------------------------------------------------

void World::RegisterService(std::type_index type, std::unique_ptr<EngineService> service) {
    EngineService* raw = service.get();
    services_.emplace(type, std::move(service));
    if (walkingServices_) {
        // The walk in progress must not see its list change; the newcomer joins after it.
        joiningServices_.push_back(raw);
        return;
    }
    InsertInOrder(raw);
}

void World::InsertInOrder(EngineService* service) {
    auto it = std::upper_bound(
        serviceOrder_.begin(), serviceOrder_.end(), service,
        [](const EngineService* a, const EngineService* b) { return a->Order() < b->Order(); });
    serviceOrder_.insert(it, service);
}

}  // namespace engine
