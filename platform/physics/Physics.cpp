#include "platform/physics/Physics.h"

#include "platform/core/FaultBoundary.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BatchBroadphase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {

namespace detail {

enum class BodyRole : std::uint8_t { Static, Dynamic, Kinematic };

// What a body was built from; any change rebuilds it.
struct BodyForm {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    // Box: half extents. Sphere: (radius, 0, 0). Capsule: (radius, half core length, axis).
    Vec3 dims{0.0f};
    float mass = 0.0f;
    BodyRole role = BodyRole::Static;
    bool trigger = false;
    bool freezeRotation = false;
    bool operator==(const BodyForm&) const = default;
};

struct PhysicsBody {
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    Collider* collider = nullptr;
    // Position in the service's list of bodies; 32 bits keep the record small.
    std::uint32_t index = 0;
    // Position in the service's list of rigid bodies, or kNone for a static collider.
    std::uint32_t movingIndex = kNone;
    // The sync pass that last brought this body up to date, so a pass visits it once.
    std::uint64_t syncedPass = 0;
    BodyForm form;
    // Shared with every other body of the same form kind and dimensions (see Impl::shapes).
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCollisionObject> object;
    // The placement the Bullet object was last put at, to spot moves.
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    Vec3 center{0.0f};
    // What only a body that carries or carried a rigid body needs; made on the first write, and
    // none means every value at its default, as for every static collider.
    struct Motion {
        // Set when this collider carries its object's rigid body.
        Ref<Rigidbody> rigidbody;
        // Velocity written back after the last step, to spot changes made by game code.
        Vec3 writtenVelocity{0.0f};
        Vec3 preStepVelocity{0.0f};
    };
    std::unique_ptr<Motion> motion;

    Motion& MotionToWrite() {
        if (!motion) {
            motion = std::make_unique<Motion>();
        }
        return *motion;
    }
    Rigidbody* CarriedRigidbody() const { return motion ? motion->rigidbody.Get() : nullptr; }
    Vec3 PreStepVelocity() const { return motion ? motion->preStepVelocity : Vec3(0.0f); }
    Vec3 WrittenVelocity() const { return motion ? motion->writtenVelocity : Vec3(0.0f); }

    // Asks the Bullet object itself: while a body is rebuilt for a new role, the form already
    // names the new role but the object is still the old one.
    btRigidBody* Body() const { return btRigidBody::upcast(object.get()); }
};

}  // namespace detail

namespace {

using detail::BodyForm;
using detail::BodyRole;
using detail::PhysicsBody;

// Broadphase groups. Two plain solid colliders never need a pair: nothing is reported for them
// and neither moves the other, so their groups exclude each other.
constexpr int kSolidGroup = 1 << 6;
constexpr int kTriggerGroup = 1 << 7;
constexpr int kBodyGroup = 1 << 8;
// Resting contacts hover around zero separation; this keeps them from flickering in and out.
constexpr float kContactSlop = 0.01f;
// A ray origin this close to a surface counts as outside.
constexpr float kInsideTolerance = 1e-5f;
constexpr float kFirstRayReach = 32.0f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

struct PairState {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
};

PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// Distance from the point to the body's surface, negative inside. Exact for the three shapes, and
// far cheaper than a general contact test for the sphere overlap's many small candidates.
float SignedDistance(const PhysicsBody& body, const btVector3& point) {
    const btVector3 local = body.object->getWorldTransform().invXform(point);
    const Vec3 p = FromBt(local);
    const Vec3 d = body.form.dims;
    switch (body.form.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 q = glm::abs(p) - d;
            return Length(glm::max(q, Vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f);
        }
        case ColliderShape::Kind::Sphere:
            return Length(p) - d.x;
        case ColliderShape::Kind::Capsule: {
            Vec3 offset = p;
            const int axis = static_cast<int>(d.z);
            offset[axis] -= std::clamp(p[axis], -d.y, d.y);
            return Length(offset) - d.x;
        }
    }
    return 0.0f;
}

// Whether the point lies strictly inside the body's shape.
bool Contains(const PhysicsBody& body, const btVector3& point) {
    return SignedDistance(body, point) < -kInsideTolerance;
}

bool Queryable(const PhysicsBody& body, int layerMask) {
    const Object& o = body.collider->GetObject();
    return !o.IsPendingDestroy() && (layerMask & Layers::MaskOf(o.Layer())) != 0;
}

// Calls `hook` on every running component of `self`'s object while both colliders live, each
// call inside the fault boundary under the hook's name.
template <class Hook>
void Notify(const Ref<Collider>& self, const Ref<Collider>& other, std::string_view name, Hook hook) {
    Collider* s = self.Get();
    if (s == nullptr) {
        return;
    }
    std::vector<Ref<Component>> targets;
    for (const auto& c : s->GetObject().Components()) {
        if (c->IsActiveAndEnabled()) {
            targets.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& target : targets) {
        Collider* otherCollider = other.Get();
        Component* c = target.Get();
        if (self.Get() == nullptr || otherCollider == nullptr) {
            return;
        }
        if (c != nullptr && c->IsActiveAndEnabled()) {
            FaultBoundary::Call(c, name, [&] { hook(*c, *otherCollider); });
        }
    }
}

// Calls a trigger hook on both sides of a pair, each told of the other.
void NotifyBoth(const Ref<Collider>& a, const Ref<Collider>& b, std::string_view name,
                void (Component::*hook)(Collider&)) {
    auto call = [hook](Component& c, Collider& other) { (c.*hook)(other); };
    Notify(a, b, name, call);
    Notify(b, a, name, call);
}

void NotifyExit(const Ref<Collider>& a, const Ref<Collider>& b) {
    NotifyBoth(a, b, "OnTriggerExit", &Component::OnTriggerExit);
}

// What both ray casts share: a ray meets queryable bodies on its layers that do not contain its
// origin, and reports normals in world space.
struct RayFilter : btCollisionWorld::RayResultCallback {
    btVector3 origin;
    int mask = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return body != nullptr && Queryable(*body, mask) && !Contains(*body, origin);
    }
    static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
        return normalInWorldSpace
                   ? result.m_hitNormalLocal
                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    }
};

struct ClosestRay : RayFilter {
    btVector3 normal;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = WorldNormal(result, normalInWorldSpace);
        return result.m_hitFraction;
    }
};

struct AllRays : RayFilter {
    struct Hit {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_collisionObject = result.m_collisionObject;
        hits.push_back(
            {result.m_collisionObject, result.m_hitFraction, WorldNormal(result, normalInWorldSpace)});
        // Keep the whole ray: every hit is wanted.
        return m_closestHitFraction;
    }
};

struct SphereOverlap : btBroadphaseAabbCallback {
    btVector3 centre;
    float radius = 0.0f;
    int mask = 0;
    std::vector<Collider*> found;

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (body != nullptr && Queryable(*body, mask) && SignedDistance(*body, centre) <= radius) {
            found.push_back(body->collider);
        }
        return true;
    }
};

// Bullet's own aligned allocator asks malloc for alignment plus a pointer more than each block
// needs, to align it by hand and remember where it began: 23 bytes on every collision object,
// broadphase proxy and tree node. Bullet asks for 16-byte alignment only, which the C++ aligned
// new gives straight away.
constexpr std::size_t kBulletAlignment = 16;

void* BulletAllocate(std::size_t size, int alignment) {
    if (static_cast<std::size_t>(alignment) > kBulletAlignment) {
        return nullptr;
    }
    return ::operator new (size, std::align_val_t{kBulletAlignment}, std::nothrow);
}

void BulletRelease(void* block) { ::operator delete (block, std::align_val_t{kBulletAlignment}); }

// Installed once, before the first Bullet object of the process: a block must go back to the
// allocator it came from.
void UseBulletAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(BulletAllocate, BulletRelease);
        return true;
    }();
    (void)installed;
}

}  // namespace

struct Physics::Impl {
    // First, so the allocator is in place before the members below make anything in Bullet.
    struct AllocatorInstalled {
        AllocatorInstalled() { UseBulletAllocator(); }
    } allocatorInstalled;
    World& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    detail::BatchBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // Bodies that carry a rigid body (dynamic or kinematic): few, and visited every step.
    std::vector<PhysicsBody*> moving;
    // Colliders whose settings are read again at the next sync: new ones (their fields are often
    // set just after they are added) and those that asked for it.
    std::vector<Ref<Collider>> recheck;
    // The sync pass at the end of the first scene load since the last step or query, or 0. What
    // the loads read is read again at the next step or query, where a newly enabled collider's
    // fields count, in case game code set them in between.
    std::uint64_t loadPass = 0;
    std::uint64_t syncPass = 0;
    // Touching pairs as of the last step, ordered by the colliders' creation order so that hooks
    // run in a stable order.
    std::map<PairKey, PairState> pairs;
    // Trigger contacts ended outside a step (a collider disabled, its object deactivated), whose
    // exits go out after the next step, before that step's own reports.
    std::vector<PairState> endedTriggers;
    // One Bullet shape per distinct kind and dimensions, shared by every body of that form: a
    // level's crates are mostly the same few sizes. A shape's user index counts its bodies and its
    // user pointer points at its key here (a body's form may already name its next shape when
    // the body lets go of the old one).
    struct ShapeKey {
        ColliderShape::Kind kind;
        std::array<std::uint32_t, 3> dims;
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey& key) const {
            std::size_t h = static_cast<std::size_t>(key.kind);
            for (const std::uint32_t d : key.dims) {
                h = h * 0x9E3779B97F4A7C15ull + d;
            }
            return h ^ (h >> 29);
        }
    };
    std::unordered_map<ShapeKey, std::unique_ptr<btCollisionShape>, ShapeKeyHash> shapes;

    explicit Impl(World& w) : world(w) {
        dynamics.setGravity(ToBt(world.Definition().gravity));
        world.TrackPlacementChanges();
    }

    ~Impl() {
        for (auto& body : bodies) {
            RemoveFromWorld(*body);
            body->collider->body_ = nullptr;
        }
    }

    void SetMoving(PhysicsBody& body, bool isMoving) {
        if (isMoving == (body.movingIndex != PhysicsBody::kNone)) {
            return;
        }
        if (isMoving) {
            body.movingIndex = static_cast<std::uint32_t>(moving.size());
            moving.push_back(&body);
            return;
        }
        const std::uint32_t index = body.movingIndex;
        if (index + 1 != moving.size()) {
            moving[index] = moving.back();
            moving[index]->movingIndex = index;
        }
        moving.pop_back();
        body.movingIndex = PhysicsBody::kNone;
        if (body.motion) {
            body.motion->preStepVelocity = Vec3(0.0f);
        }
    }

    // --- Bodies ----------------------------------------------------------------------------------

    static PairKey KeyOf(const Collider& a, const Collider& b) {
        return std::minmax(a.CreationOrder(), b.CreationOrder());
    }

    void RemoveFromWorld(PhysicsBody& body) {
        if (!body.object) {
            return;
        }
        if (btRigidBody* rb = body.Body()) {
            dynamics.removeRigidBody(rb);
        } else {
            dynamics.removeCollisionObject(body.object.get());
        }
        body.object.reset();
        ReleaseShape(body);
    }

    static ShapeKey KeyOf(const BodyForm& form) {
        return {form.kind,
                {std::bit_cast<std::uint32_t>(form.dims.x), std::bit_cast<std::uint32_t>(form.dims.y),
                 std::bit_cast<std::uint32_t>(form.dims.z)}};
    }

    btCollisionShape* AcquireShape(const BodyForm& form) {
        auto [entry, made] = shapes.try_emplace(KeyOf(form));
        if (made) {
            entry->second = MakeShape(form);
            entry->second->setUserIndex(0);
            entry->second->setUserPointer(const_cast<ShapeKey*>(&entry->first));
        }
        btCollisionShape& shape = *entry->second;
        shape.setUserIndex(shape.getUserIndex() + 1);
        return &shape;
    }

    void ReleaseShape(PhysicsBody& body) {
        btCollisionShape* shape = std::exchange(body.shape, nullptr);
        if (shape == nullptr) {
            return;
        }
        shape->setUserIndex(shape->getUserIndex() - 1);
        if (shape->getUserIndex() == 0) {
            const ShapeKey key = *static_cast<const ShapeKey*>(shape->getUserPointer());
            shapes.erase(key);
        }
    }

    // Which role the collider plays: the first registered collider on an object with a running
    // rigid body carries that body; every other collider follows its object's transform.
    void FindRole(PhysicsBody& body) {
        Object& o = body.collider->GetObject();
        if (body.motion) {
            body.motion->rigidbody = nullptr;
        }
        Rigidbody* rb = o.GetComponent<Rigidbody>();
        if (rb == nullptr || !rb->IsActiveAndEnabled()) {
            return;
        }
        for (Collider* c : o.GetComponents<Collider>()) {
            if (c->body_ != nullptr) {
                if (c == body.collider) {
                    body.MotionToWrite().rigidbody = rb;
                }
                return;
            }
        }
    }

    static BodyForm FormOf(const PhysicsBody& body, Vec3 scale) {
        const Collider& c = *body.collider;
        const ColliderShape shape = c.Shape();
        const Vec3 s = glm::abs(scale);
        constexpr float kMin = 1e-4f;
        BodyForm form;
        form.kind = shape.kind;
        form.trigger = c.isTrigger;
        switch (shape.kind) {
            case ColliderShape::Kind::Box:
                form.dims = glm::max(glm::abs(shape.size) * s * 0.5f, Vec3(kMin));
                break;
            case ColliderShape::Kind::Sphere:
                form.dims =
                    Vec3(std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMin), 0.0f, 0.0f);
                break;
            case ColliderShape::Kind::Capsule: {
                const int axis = std::clamp(shape.direction, 0, 2);
                const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                const float radius = std::max(std::abs(shape.radius) * across, kMin);
                const float halfCore = std::max(0.0f, std::abs(shape.height) * s[axis] * 0.5f - radius);
                form.dims = Vec3(radius, halfCore, static_cast<float>(axis));
                break;
            }
        }
        if (const Rigidbody* rb = body.CarriedRigidbody()) {
            form.role = rb->isKinematic ? BodyRole::Kinematic : BodyRole::Dynamic;
            form.mass = form.role == BodyRole::Dynamic ? std::max(rb->mass, 1e-4f) : 0.0f;
            form.freezeRotation = rb->freezeRotation;
        }
        return form;
    }

    static std::unique_ptr<btCollisionShape> MakeShape(const BodyForm& form) {
        const Vec3 d = form.dims;
        switch (form.kind) {
            case ColliderShape::Kind::Box: {
                auto box = std::make_unique<btBoxShape>(ToBt(d));
                // Bullet rounds box edges by the margin; keep that well below the box's size so
                // rays meet the faces where they are.
                box->setMargin(std::min(0.01f, 0.2f * std::min({d.x, d.y, d.z})));
                return box;
            }
            case ColliderShape::Kind::Sphere:
                return std::make_unique<btSphereShape>(d.x);
            case ColliderShape::Kind::Capsule:
                if (d.y <= 0.0f) {
                    return std::make_unique<btSphereShape>(d.x);
                }
                switch (static_cast<int>(d.z)) {
                    case 0:
                        return std::make_unique<btCapsuleShapeX>(d.x, 2.0f * d.y);
                    case 2:
                        return std::make_unique<btCapsuleShapeZ>(d.x, 2.0f * d.y);
                    default:
                        return std::make_unique<btCapsuleShape>(d.x, 2.0f * d.y);
                }
        }
        return nullptr;
    }

    static btTransform Placement(const PhysicsBody& body) {
        const Vec3 offset = Rotate(body.rotation, body.center * body.scale);
        return btTransform(ToBt(body.rotation), ToBt(body.position + offset));
    }

    static int GroupOf(const BodyForm& form) {
        int group = form.trigger ? kTriggerGroup : 0;
        if (form.role != BodyRole::Static) {
            group |= kBodyGroup;
        }
        return group == 0 ? kSolidGroup : group;
    }

    void Build(PhysicsBody& body) {
        RemoveFromWorld(body);
        const BodyForm& form = body.form;
        body.shape = AcquireShape(form);
        const btTransform placement = Placement(body);
        const int group = GroupOf(form);
        const int mask = group == kSolidGroup ? (kTriggerGroup | kBodyGroup) : btBroadphaseProxy::AllFilter;
        int flags = form.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (form.role == BodyRole::Static) {
            body.object = std::make_unique<btCollisionObject>();
            body.object->setCollisionShape(body.shape);
            body.object->setWorldTransform(placement);
            body.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            body.object->setUserPointer(&body);
            dynamics.addCollisionObject(body.object.get(), group, mask);
            return;
        }
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (form.role == BodyRole::Dynamic) {
            body.shape->calculateLocalInertia(form.mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(form.mass, nullptr, body.shape, inertia);
        info.m_startWorldTransform = placement;
        auto rb = std::make_unique<btRigidBody>(info);
        if (form.role == BodyRole::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb->setActivationState(DISABLE_DEACTIVATION);
        } else {
            const Rigidbody& settings = *body.CarriedRigidbody();
            rb->setLinearVelocity(ToBt(settings.velocity));
            rb->setAngularVelocity(ToBt(settings.angularVelocity));
            body.MotionToWrite().writtenVelocity = settings.velocity;
        }
        rb->setCollisionFlags(rb->getCollisionFlags() | flags);
        if (form.freezeRotation) {
            rb->setAngularFactor(0.0f);
        }
        rb->setUserPointer(&body);
        btRigidBody* raw = rb.get();
        body.object = std::move(rb);
        dynamics.addRigidBody(raw, group, mask);
    }

    void Move(PhysicsBody& body) {
        const btTransform placement = Placement(body);
        body.object->setWorldTransform(placement);
        if (body.form.role == BodyRole::Dynamic) {
            // Moved by game code: a teleport, not a sweep.
            body.object->setInterpolationWorldTransform(placement);
            body.object->activate(true);
        }
        dynamics.updateSingleAabb(body.object.get());
    }

    // Brings one body in line with its collider and object.
    void SyncBody(PhysicsBody& body) {
        body.syncedPass = syncPass;
        const Object& o = body.collider->GetObject();
        const Vec3 position = o.Position();
        const Quat rotation = o.Rotation();
        const Vec3 scale = o.LossyScale();
        const Vec3 center = body.collider->center;
        const BodyForm form = FormOf(body, scale);
        const bool moved = position != body.position || rotation != body.rotation || scale != body.scale ||
                           center != body.center;
        body.position = position;
        body.rotation = rotation;
        body.scale = scale;
        body.center = center;
        if (!body.object || form != body.form) {
            body.form = form;
            SetMoving(body, form.role != BodyRole::Static);
            Build(body);
        } else if (moved) {
            Move(body);
        }
    }

    void SyncOnce(PhysicsBody& body) {
        if (body.syncedPass != syncPass) {
            SyncBody(body);
        }
    }

    // The bodies of the colliders on `object` and under it: children move with their parent.
    void SyncHierarchy(const Object& object) {
        for (const auto& c : object.Components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider != nullptr && collider->body_) {
                SyncOnce(*collider->body_);
            }
        }
        for (const Object* child : object.Children()) {
            SyncHierarchy(*child);
        }
    }

    // Whether the collider's own fields differ from what its body was built from. The placement
    // is not looked at: a move queues the object anyway.
    static bool FieldsChanged(const PhysicsBody& body) {
        return body.collider->center != body.center || FormOf(body, body.scale) != body.form;
    }

    // Reads again what the last scene load read, in one pass over every body. Two lookups a body,
    // each likely a cache miss after a large load: fetching a few bodies ahead halves the time.
    void RereadLoaded() {
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (i + kAhead < bodies.size()) {
                __builtin_prefetch(bodies[i + kAhead].get());
            }
            if (i + kAhead / 2 < bodies.size()) {
                __builtin_prefetch(bodies[i + kAhead / 2]->collider);
            }
            PhysicsBody& body = *bodies[i];
            if (body.syncedPass >= loadPass && FieldsChanged(body)) {
                SyncBody(body);
            }
        }
        loadPass = 0;
    }

    enum class SyncFor { Query, Step, SceneLoad };

    // Brings the mirror up to date with what moved since the last sync, so that its cost follows
    // the number of moved objects, not the number of colliders. A fixed step also rereads the
    // settings of every rigid body; static colliders have theirs reread when they are enabled, at
    // the next sync after that, whenever their object moves, and on Collider::ApplySettings. A
    // scene load syncs at its end, so that the first step after it is an ordinary one.
    void Sync(SyncFor reason) {
        ++syncPass;
        for (Object* o : world.TakePlacementChanges()) {
            SyncHierarchy(*o);
        }
        if (!recheck.empty()) {
            for (const Ref<Collider>& ref : std::exchange(recheck, {})) {
                if (Collider* c = ref.Get(); c != nullptr && c->body_ != nullptr) {
                    SyncOnce(*c->body_);
                }
            }
        }
        if (reason == SyncFor::SceneLoad) {
            loadPass = loadPass == 0 ? syncPass : loadPass;
        } else if (loadPass != 0) {
            RereadLoaded();
        }
        if (reason == SyncFor::Step) {
            // A rebuild may move a body in or out of the list: walk a copy.
            const std::vector<PhysicsBody*> carriers = moving;
            for (PhysicsBody* body : carriers) {
                if (body->movingIndex != PhysicsBody::kNone) {
                    SyncOnce(*body);
                }
            }
        }
        // Everything built in this pass goes into the broadphase trees in one batch.
        broadphase.InsertPending();
    }

    // A body not built yet waits for the next sync, which reads its settings anyway: building it
    // now would only build it twice when its fields are set right after it is added.
    void RefreshRoles(Object& object) {
        for (Collider* c : object.GetComponents<Collider>()) {
            if (PhysicsBody* body = c->body_) {
                FindRole(*body);
                if (body->object) {
                    SyncBody(*body);
                }
            }
        }
    }

    void Register(Collider& collider) {
        if (collider.body_ != nullptr) {
            return;
        }
        auto body = std::make_unique<PhysicsBody>();
        body->collider = &collider;
        body->index = static_cast<std::uint32_t>(bodies.size());
        collider.body_ = body.get();
        bodies.push_back(std::move(body));
        recheck.emplace_back(&collider);
        RefreshRoles(collider.GetObject());
    }

    void SettingsChanged(Collider& collider) {
        if (collider.body_ != nullptr) {
            recheck.emplace_back(&collider);
        }
    }

    void Unregister(Collider& collider) {
        PhysicsBody* body = collider.body_;
        if (body == nullptr) {
            return;
        }
        RemoveFromWorld(*body);
        SetMoving(*body, false);
        collider.body_ = nullptr;
        const std::uint32_t index = body->index;
        if (index + 1 != bodies.size()) {
            bodies[index] = std::move(bodies.back());
            bodies[index]->index = index;
        }
        bodies.pop_back();
        RefreshRoles(collider.GetObject());

        // Leaving a trigger this way still ends the contact with an exit, after the next step:
        // nothing is reported from inside the call that disabled the collider.
        const std::uint64_t id = collider.CreationOrder();
        std::erase_if(pairs, [&](const auto& entry) {
            if (entry.first.first != id && entry.first.second != id) {
                return false;
            }
            if (entry.second.trigger) {
                endedTriggers.push_back(entry.second);
            }
            return true;
        });
    }

    // Whether a pair's collider goes in the teardown about to happen. A collider that is gone
    // already is not asked.
    static bool Leaves(const Ref<Collider>& collider, const Teardown& teardown) {
        const Collider* c = collider.Get();
        return c != nullptr && teardown.Takes(*c);
    }

    // Just before colliders are torn down: a contact between one that goes and one that stays
    // ends now with an exit to both sides, while both are whole, so that a zone hears the player
    // leave even as the zone itself goes (and the player never carries the zone into the next
    // scene). Contacts among colliders that all go end without a report, as in a world's teardown.
    void BeforeTeardown(const Teardown& teardown) {
        std::vector<PairState> exits;
        auto ends = [&](const PairState& p) {
            const bool a = Leaves(p.a, teardown);
            const bool b = Leaves(p.b, teardown);
            if (p.trigger && a != b && p.a != nullptr && p.b != nullptr) {
                exits.push_back(p);
            }
            return a || b;
        };
        std::erase_if(pairs, [&](const auto& entry) { return ends(entry.second); });
        std::erase_if(endedTriggers, ends);
        for (const PairState& p : exits) {
            NotifyExit(p.a, p.b);
        }
    }

    // --- Stepping --------------------------------------------------------------------------------

    void PushBodies() {
        const btVector3 gravity = dynamics.getGravity();
        for (PhysicsBody* body : moving) {
            btRigidBody* rb = body->Body();
            if (rb == nullptr) {
                continue;
            }
            if (body->form.role == BodyRole::Kinematic) {
                body->MotionToWrite().preStepVelocity = FromBt(rb->getLinearVelocity());
                continue;
            }
            Rigidbody& settings = *body->CarriedRigidbody();
            if (settings.velocity != body->WrittenVelocity() || settings.pendingForce_ != Vec3(0.0f)) {
                rb->activate(true);
            }
            rb->setLinearVelocity(ToBt(settings.velocity));
            rb->setAngularVelocity(ToBt(settings.angularVelocity));
            rb->setGravity(settings.useGravity ? gravity : btVector3(0.0f, 0.0f, 0.0f));
            rb->applyCentralForce(ToBt(settings.pendingForce_));
            settings.pendingForce_ = Vec3(0.0f);
            body->MotionToWrite().preStepVelocity = settings.velocity;
        }
    }

    void PullBodies() {
        for (PhysicsBody* body : moving) {
            if (body->form.role != BodyRole::Dynamic || !body->object) {
                continue;
            }
            auto* rb = static_cast<btRigidBody*>(body->object.get());
            Rigidbody& settings = *body->CarriedRigidbody();
            settings.velocity = FromBt(rb->getLinearVelocity());
            settings.angularVelocity = FromBt(rb->getAngularVelocity());
            body->MotionToWrite().writtenVelocity = settings.velocity;
            const btTransform& t = rb->getWorldTransform();
            const Quat rotation = FromBt(t.getRotation());
            const Vec3 position = FromBt(t.getOrigin()) - Rotate(rotation, body->center * body->scale);
            Object& o = body->collider->GetObject();
            if (position != body->position || rotation != body->rotation) {
                o.SetPositionAndRotation(position, rotation);
                // Read back what the object holds so that the next sync does not see a move.
                body->position = o.Position();
                body->rotation = o.Rotation();
            }
        }
    }

    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

    struct Event {
        EventKind kind;
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        // Collisions only, seen from a: normals point from b towards a.
        std::vector<ContactPoint> contacts;
        Vec3 velocityA{0.0f};
        Vec3 velocityB{0.0f};
    };

    struct Touch {
        PhysicsBody* a;
        PhysicsBody* b;
        bool trigger;
        std::vector<ContactPoint> contacts;
    };

    std::map<PairKey, Touch> GatherTouches() {
        std::map<PairKey, Touch> touches;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            PhysicsBody* a = BodyOf(manifold->getBody0());
            PhysicsBody* b = BodyOf(manifold->getBody1());
            if (a == nullptr || b == nullptr) {
                continue;
            }
            const Object& objectA = a->collider->GetObject();
            const Object& objectB = b->collider->GetObject();
            if (&objectA == &objectB || objectA.IsPendingDestroy() || objectB.IsPendingDestroy()) {
                continue;
            }
            const bool trigger = a->form.trigger || b->form.trigger;
            if (!trigger && a->form.role != BodyRole::Dynamic && b->form.role != BodyRole::Dynamic) {
                continue;
            }
            const float threshold = trigger ? 0.0f : kContactSlop;
            bool flip = a->collider->CreationOrder() > b->collider->CreationOrder();
            std::vector<ContactPoint> contacts;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > threshold) {
                    continue;
                }
                const Vec3 normal = FromBt(point.m_normalWorldOnB);
                contacts.push_back(
                    {FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                     flip ? -normal : normal, point.getDistance()});
            }
            if (contacts.empty()) {
                continue;
            }
            if (flip) {
                std::swap(a, b);
            }
            auto [it, added] =
                touches.try_emplace(KeyOf(*a->collider, *b->collider), Touch{a, b, trigger, {}});
            it->second.contacts.insert(it->second.contacts.end(), contacts.begin(), contacts.end());
        }
        return touches;
    }

    std::vector<Event> Compare(const std::map<PairKey, Touch>& touches) {
        std::vector<Event> events;
        std::map<PairKey, PairState> next;
        for (const auto& [key, touch] : touches) {
            Ref<Collider> a(touch.a->collider);
            Ref<Collider> b(touch.b->collider);
            auto old = pairs.find(key);
            if (old != pairs.end() && old->second.trigger == touch.trigger) {
                if (touch.trigger) {
                    events.push_back({EventKind::TriggerStay, key, a, b, {}, {}, {}});
                }
            } else {
                if (old != pairs.end() && old->second.trigger) {
                    events.push_back({EventKind::TriggerExit, key, a, b, {}, {}, {}});
                }
                if (touch.trigger) {
                    events.push_back({EventKind::TriggerEnter, key, a, b, {}, {}, {}});
                } else {
                    events.push_back({EventKind::CollisionEnter, key, a, b, touch.contacts,
                                      touch.a->PreStepVelocity(), touch.b->PreStepVelocity()});
                }
            }
            next.emplace(key, PairState{a, b, touch.trigger});
        }
        for (const auto& [key, state] : pairs) {
            if (state.trigger && !touches.contains(key)) {
                events.push_back({EventKind::TriggerExit, key, state.a, state.b, {}, {}, {}});
            }
        }
        pairs = std::move(next);
        return events;
    }

    void Deliver(std::vector<Event>& events) {
        for (Event& e : events) {
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (a == nullptr || b == nullptr) {
                continue;
            }
            // A hook that ran earlier may have ended this contact already (and sent its exit).
            if (e.kind != EventKind::TriggerExit && !pairs.contains(e.key)) {
                continue;
            }
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    NotifyBoth(e.a, e.b, "OnTriggerEnter", &Component::OnTriggerEnter);
                    break;
                case EventKind::TriggerStay:
                    NotifyBoth(e.a, e.b, "OnTriggerStay", &Component::OnTriggerStay);
                    break;
                case EventKind::TriggerExit:
                    NotifyExit(e.a, e.b);
                    break;
                case EventKind::CollisionEnter: {
                    Collision forA{e.a, e.b, b->AttachedRigidbody(), e.contacts, e.velocityB - e.velocityA};
                    Notify(e.a, e.b, "OnCollision",
                           [&forA](Component& c, Collider&) { c.OnCollision(forA); });
                    Collision forB{e.b, e.a, nullptr, e.contacts, e.velocityA - e.velocityB};
                    if (Collider* live = e.a.Get()) {
                        forB.rigidbody = live->AttachedRigidbody();
                    }
                    for (ContactPoint& p : forB.contacts) {
                        p.normal = -p.normal;
                    }
                    Notify(e.b, e.a, "OnCollision",
                           [&forB](Component& c, Collider&) { c.OnCollision(forB); });
                    break;
                }
            }
        }
    }

    void Step(float step) {
        Sync(SyncFor::Step);
        PushBodies();
        dynamics.stepSimulation(step, 0);
        PullBodies();
        // Hooks may move, add or remove colliders; the next query or step resynchronises.
        std::vector<Event> events = Compare(GatherTouches());
        // Contacts that ended before this step come first; a hook may end more, for the next.
        if (!endedTriggers.empty()) {
            for (const PairState& p : std::exchange(endedTriggers, {})) {
                NotifyExit(p.a, p.b);
            }
        }
        Deliver(events);
    }

    // --- Queries ---------------------------------------------------------------------------------

    // How far a ray from `origin` can go and still meet something: past the farthest corner of
    // everything there is. Keeps endless rays finite without losing precision.
    float Reach(Vec3 origin) {
        btVector3 low;
        btVector3 high;
        broadphase.getBroadphaseAabb(low, high);
        Vec3 far(0.0f);
        for (int i = 0; i < 3; ++i) {
            far[i] = std::max(std::abs(origin[i] - low[i]), std::abs(origin[i] - high[i]));
        }
        return Length(far) + 1.0f;
    }

    template <class Callback>
    bool CastRay(const Ray& ray, float maxDistance, int layerMask, Callback& callback, float& length) {
        Sync(SyncFor::Query);
        if (bodies.empty() || !(maxDistance > 0.0f)) {
            return false;
        }
        const Vec3 direction = Normalized(ray.direction);
        if (direction == Vec3(0.0f)) {
            return false;
        }
        length = std::min(maxDistance, Reach(ray.origin));
        callback.origin = ToBt(ray.origin);
        callback.mask = layerMask;
        if constexpr (std::is_same_v<Callback, ClosestRay>) {
            // Bullet walks every cell along the whole ray however near the first hit is, so a
            // long ray goes out in lengthening casts and stops at the first that hits.
            for (float reach = kFirstRayReach; reach < length; reach *= 4.0f) {
                dynamics.rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * reach), callback);
                if (callback.hasHit()) {
                    length = reach;
                    return true;
                }
            }
        }
        dynamics.rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * length), callback);
        return true;
    }

    static RaycastHit MakeHit(const Ray& ray, const btCollisionObject* object, btScalar fraction,
                              const btVector3& normal, float length) {
        RaycastHit hit;
        hit.collider = BodyOf(object)->collider;
        hit.distance = fraction * length;
        hit.point = ray.origin + Normalized(ray.direction) * hit.distance;
        hit.normal = Normalized(FromBt(normal));
        return hit;
    }
};

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}

Physics::~Physics() = default;

void Physics::FixedStep(World& /*world*/, float step) { impl_->Step(step); }

void Physics::BeforeTeardown(World& /*world*/, const Teardown& teardown) { impl_->BeforeTeardown(teardown); }

void Physics::SceneLoaded(World& /*world*/) { impl_->Sync(Impl::SyncFor::SceneLoad); }

std::optional<RaycastHit> Physics::Raycast(World& world, const Ray& ray, float maxDistance, int layerMask) {
    Physics* physics = world.FindService<Physics>();
    if (physics == nullptr) {
        return std::nullopt;
    }
    ClosestRay callback;
    float length = 0.0f;
    if (!physics->impl_->CastRay(ray, maxDistance, layerMask, callback, length) || !callback.hasHit()) {
        return std::nullopt;
    }
    return Impl::MakeHit(ray, callback.m_collisionObject, callback.m_closestHitFraction, callback.normal,
                         length);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    Physics* physics = world.FindService<Physics>();
    if (physics == nullptr) {
        return hits;
    }
    AllRays callback;
    float length = 0.0f;
    if (!physics->impl_->CastRay(ray, maxDistance, layerMask, callback, length)) {
        return hits;
    }
    std::sort(callback.hits.begin(), callback.hits.end(),
              [](const AllRays::Hit& x, const AllRays::Hit& y) { return x.fraction < y.fraction; });
    for (const AllRays::Hit& h : callback.hits) {
        hits.push_back(Impl::MakeHit(ray, h.object, h.fraction, h.normal, length));
    }
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(World& world, Vec3 centre, float radius, int layerMask) {
    std::vector<Collider*> result;
    Physics* physics = world.FindService<Physics>();
    if (physics == nullptr || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return result;
    }
    Impl& impl = *physics->impl_;
    impl.Sync(Impl::SyncFor::Query);
    SphereOverlap callback;
    callback.centre = ToBt(centre);
    callback.radius = radius;
    callback.mask = layerMask;
    const btVector3 reach(radius, radius, radius);
    impl.broadphase.aabbTest(callback.centre - reach, callback.centre + reach, callback);
    result = std::move(callback.found);
    std::sort(result.begin(), result.end(),
              [](const Collider* x, const Collider* y) { return x->CreationOrder() < y->CreationOrder(); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

Vec3 Physics::Gravity() const { return FromBt(impl_->dynamics.getGravity()); }

void Physics::SetGravity(Vec3 gravity) { impl_->dynamics.setGravity(ToBt(gravity)); }

std::size_t Physics::ColliderCount() const { return impl_->bodies.size(); }

void Physics::Register(Collider& collider) { impl_->Register(collider); }

void Physics::Unregister(Collider& collider) { impl_->Unregister(collider); }

void Physics::RigidbodyChanged(Object& object) { impl_->RefreshRoles(object); }

void Physics::SettingsChanged(Collider& collider) { impl_->SettingsChanged(collider); }

}  // namespace engine
