/*
 * Keeps a tree of objects, each with a local transform, a cached active flag and the components it
 * owns. World placement is not stored but worked out by walking up the parents, and the setters
 * turn world values back into local ones. The active flag goes the other way: SetActive and
 * SetParent refresh it and push a change down to components and children. Changes that can move UI
 * layout raise LayoutVersion for objects watched in the world's current round, and transform
 * changes are also reported to the world.
 */
#include "platform/core/Object.h"

#include "platform/core/LayoutVersion.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// An axis scaled to zero has no inverse; 0 keeps infinities and NaNs out of local transforms.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vec3 SafeDivide(Vec3 a, Vec3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }
}  // namespace

Object::Object(World& world, std::string name, bool isTemplate)
    : world_(&world), name_(std::move(name)), isTemplate_(isTemplate), anchor_(std::make_shared<Anchor>()) {
    anchor_->object = this;
}

Object::~Object() {
    if (anchor_) {
        // Holders of the shared anchor read null from here on instead of a dangling pointer.
        anchor_->object = nullptr;
    }
}

void Object::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    if (WatchesLayout()) {
        LayoutVersion::Bump();
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

bool Object::IsPersistent() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (o->persistent_) {
            return true;
        }
    }
    return false;
}

// Stops when the flag is unchanged, since the children depend on this object only through it. The
// new flag is stored before the walks because each child reads its parent's flag.
void Object::RefreshActiveInHierarchy() {
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    const bool nowActive = !isTemplate_ && !destroyed_ && activeSelf_ && parentActive;
    if (nowActive == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = nowActive;
    // Hooks may add or remove components and children: walk snapshots and re-check each entry.
    std::vector<Component*> components;
    components.reserve(components_.size());
    for (const auto& c : components_) {
        components.push_back(c.get());
    }
    for (Component* c : components) {
        // When a hook flips this object back, the nested refresh has dealt with the components, so
        // the rest of this walk is dropped.
        if (c->state_ == Component::State::Destroyed || activeInHierarchy_ != nowActive) {
            continue;
        }
        if (nowActive) {
            world_->ActivateComponent(*c);
        } else {
            world_->DeactivateComponent(*c);
        }
    }
    const std::vector<Object*> children = children_;
    for (Object* child : children) {
        // A child that a hook moved elsewhere was already refreshed by SetParent.
        if (child->parent_ == this) {
            child->RefreshActiveInHierarchy();
        }
    }
}

void Object::SetLocalPosition(Vec3 position) {
    TransformChanged();
    localPosition_ = position;
    world_->PlacementChanged(*this);
}
void Object::SetLocalRotation(Quat rotation) {
    TransformChanged();
    localRotation_ = glm::normalize(rotation);
    world_->PlacementChanged(*this);
}
void Object::SetLocalScale(Vec3 scale) {
    TransformChanged();
    localScale_ = scale;
    world_->PlacementChanged(*this);
}

// Recurses to the root, and each TransformPoint on the way walks up again for rotation and scale,
// so deep trees make this costly.
Vec3 Object::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vec3 position) {
    TransformChanged();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    world_->PlacementChanged(*this);
}

Quat Object::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Object::SetRotation(Quat rotation) {
    TransformChanged();
    const Quat q = glm::normalize(rotation);
    // World rotation is parent times local, so the inverse of the parent's goes on the left.
    localRotation_ = parent_ ? glm::normalize(Inverse(parent_->Rotation()) * q) : q;
    world_->PlacementChanged(*this);
}

void Object::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies axis by axis and ignores rotations in between, so uneven scale above a rotated child
// is only approximated.
Vec3 Object::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vec3 Object::TransformPoint(Vec3 local) const {
    // Scales, rotates, then moves; InverseTransformPoint undoes these in reverse. At (10,0,0) with
    // scale 2 and no rotation, (3,0,0) becomes (16,0,0), and back again by (16 - 10) / 2.
    return Position() + Rotate(Rotation(), LossyScale() * local);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    return SafeDivide(Rotate(Inverse(Rotation()), world - Position()), LossyScale());
}

void Object::LookAt(Vec3 worldPoint, Vec3 up) {
    const Vec3 direction = worldPoint - Position();
    if (Length(direction) > 0.0f) {
        SetRotation(LookRotation(direction, up));
    }
}

Object& Object::Root() {
    Object* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

// Strict: an object is not its own child, which is why SetParent tests for itself separately.
bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// The refusals come before the first change, so a refused call leaves the tree as it was.
void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == parent_ || destroyed_) {
        return;
    }
    // A cycle would keep the walks up the parents from ever ending.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Write("Cannot parent " + name_ + " under its own descendant " + parent->name_);
        return;
    }
    if (parent != nullptr && parent->destroyed_) {
        // Its memory goes at the end of the frame; a child would be left pointing at it.
        Log::Write("Cannot parent " + name_ + " under " + parent->name_ + ": it is destroyed");
        return;
    }
    if (parent != nullptr && (parent->isTemplate_ != isTemplate_ || parent->world_ != world_)) {
        Log::Write("Cannot parent " + name_ + " under " + parent->name_ + ": one is a template");
        return;
    }
    if (WatchesLayout() || (parent != nullptr && parent->WatchesLayout())) {
        LayoutVersion::Bump();  // it leaves or joins a UI tree that a hit cache was built from
    }
    // Taken while the old parent is still in place, since all three are worked out through it.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    // A template root sits in no list: templates are never roots of a scene.
    if (!isTemplate_ || parent_ != nullptr) {
        // SiblingsOf follows the current parent, so the object leaves the old list before
        // `parent_` changes and joins the new one after.
        std::erase(world_->SiblingsOf(*this), this);
    }
    parent_ = parent;
    if (!isTemplate_ || parent_ != nullptr) {
        world_->SiblingsOf(*this).push_back(this);
    }
    // Without this the local values stay and the object moves with its new parent. A world scale
    // of 6 under a parent scaled 2 becomes a local 3.
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
    }
    world_->PlacementChanged(*this);
    // Last, so that hooks run with the object in its new place.
    RefreshActiveInHierarchy();
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    const auto& siblings = world_->SiblingsOf(*this);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // An object in no list, such as a template root, also reports 0.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = world_->SiblingsOf(*this);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) {
        return;
    }
    if (WatchesLayout()) {
        LayoutVersion::Bump();  // draw order, and so hit order, follows sibling order
    }
    siblings.erase(it);
    // The index counts with the object already taken out: in A B C, moving A to 1 gives B A C.
    // Values out of range land at the nearest end.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

// Far beyond any real list, so the clamp puts it at the end.
void Object::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }

// `layoutWatch_` packs the round above bit 0, which marks the transform as watched: round 5 is
// stored as 10, or 11 with the transform. A new round makes old marks stale without visiting the
// objects; within a round the bit, once set, stays.
void Object::WatchLayout(bool transform) {
    const std::uint32_t round = world_->LayoutWatchRound() << 1;
    if ((layoutWatch_ & ~1u) != round) {
        layoutWatch_ = round;
    }
    if (transform) {
        layoutWatch_ |= 1u;
    }
}

bool Object::WatchesLayout() const { return (layoutWatch_ >> 1) == world_->LayoutWatchRound(); }

bool Object::WatchesLayoutTransform() const { return WatchesLayout() && (layoutWatch_ & 1u) != 0; }

void Object::TransformChanged() {
    // Looks at this object alone, so moving an unwatched parent of a watched object raises
    // nothing.
    if (WatchesLayoutTransform()) {
        LayoutVersion::Bump();
    }
}

void Object::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    // Stays valid after the move below, which hands over the pointer and leaves the component
    // where it is.
    Component& c = *component;
    c.object_ = this;
    c.type_ = &type;
    if (!c.anchor_) {
        c.anchor_ = std::make_shared<Anchor>();
    }
    c.anchor_->component = &c;
    components_.push_back(std::move(component));
    // A destroyed object's memory goes at the end of the frame: a component added to it then
    // goes with it, never indexed and never brought to life.
    if (!isTemplate_ && !destroyed_) {
        world_->Attached(c);
    }
}

bool Object::SendMessage(std::string_view operation) {
    if (!activeInHierarchy_) {
        return false;
    }
    // Gathered first because an operation may add or remove components. The shared anchors outlive
    // their components, so a receiver gone before its turn shows as null and is skipped.
    std::vector<std::shared_ptr<Anchor>> receivers;
    for (const auto& c : components_) {
        if (c->type_->FindOperation(operation) != nullptr) {
            receivers.push_back(c->anchor_);
        }
    }
    for (const auto& anchor : receivers) {
        if (anchor->component != nullptr) {
            anchor->component->CallOperation(operation);
        }
    }
    // True when a receiver was found, even if it was gone by its turn.
    return !receivers.empty();
}

}  // namespace engine
