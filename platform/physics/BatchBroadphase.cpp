#include "platform/physics/BatchBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <new>
#include <random>
#include <vector>

namespace engine::detail {

namespace {

constexpr unsigned kShuffleSeed = 20240901;

// The stage lists' own linking: push to the front, unlink from anywhere.
void LinkFront(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list != nullptr) {
        list->links[0] = proxy;
    }
    list = proxy;
}

void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
    if (proxy->links[0] != nullptr) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else {
        list = proxy->links[1];
    }
    if (proxy->links[1] != nullptr) {
        proxy->links[1]->links[0] = proxy->links[0];
    }
}

bool IsPending(const btDbvtProxy* proxy) { return proxy->leaf == nullptr; }

bool IsStatic(const void* client) {
    const auto* object = static_cast<const btCollisionObject*>(client);
    return object != nullptr && object->isStaticObject();
}

// Reports every leaf that meets a new proxy as a pair. Of two new proxies the younger finds the
// pair, as if each had been inserted when it was made.
struct NewPairs : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    btDbvtProxy* proxy;

    NewPairs(btDbvtBroadphase& b, btDbvtProxy* p) : broadphase(b), proxy(p) {}

    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        if (other->m_uniqueId < proxy->m_uniqueId) {
            broadphase.m_paircache->addOverlappingPair(other, proxy);
            ++broadphase.m_newpairs;
        }
    }
};

}  // namespace

BatchBroadphase::~BatchBroadphase() {
    // Their collision objects are gone already (the world that held them is destroyed first).
    while (pending_ != nullptr) {
        btDbvtProxy* proxy = pending_;
        Unlink(proxy, pending_);
        proxy->~btDbvtProxy();
        btAlignedFree(proxy);
    }
}

btBroadphaseProxy* BatchBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int /*shapeType*/, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher* /*dispatcher*/) {
    // Made and freed the way btDbvtBroadphase does, so that either side may free it.
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = nullptr;
    // The stage it will join: the current one for what moves, none (the fixed tree) for what does
    // not. Only a step advances the current stage, and a step inserts what is pending first.
    proxy->stage = IsStatic(userPtr) ? STAGECOUNT : m_stageCurrent;
    LinkFront(proxy, pending_);
    return proxy;
}

void BatchBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!IsPending(proxy)) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    // Never in a tree, so never in a pair either.
    Unlink(proxy, pending_);
    proxy->~btDbvtProxy();
    btAlignedFree(proxy);
}

void BatchBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (!IsPending(proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void BatchBroadphase::InsertPending() {
    if (pending_ == nullptr) {
        return;
    }
    std::vector<btDbvtProxy*> batch;
    while (pending_ != nullptr) {
        btDbvtProxy* proxy = pending_;
        Unlink(proxy, pending_);
        batch.push_back(proxy);
    }
    std::reverse(batch.begin(), batch.end());

    std::vector<btDbvtProxy*> order = batch;
    // A fixed seed: the same batch makes the same trees, run after run.
    std::shuffle(order.begin(), order.end(), std::minstd_rand(kShuffleSeed));
    for (btDbvtProxy* proxy : order) {
        const btDbvtVolume volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
        btDbvt& tree = m_sets[proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET];
        proxy->leaf = tree.insert(volume, proxy);
        LinkFront(proxy, m_stageRoots[proxy->stage]);
    }

    // Pairs in creation order, as Bullet would have made them proxy by proxy.
    for (btDbvtProxy* proxy : batch) {
        const btDbvtVolume volume = proxy->leaf->volume;
        NewPairs pairs(*this, proxy);
        m_sets[DYNAMIC_SET].collideTV(m_sets[DYNAMIC_SET].m_root, volume, pairs);
        m_sets[FIXED_SET].collideTV(m_sets[FIXED_SET].m_root, volume, pairs);
    }
}

void BatchBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    InsertPending();
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void BatchBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    InsertPending();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void BatchBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    InsertPending();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void BatchBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    const bool empty = m_sets[DYNAMIC_SET].empty() && m_sets[FIXED_SET].empty();
    for (const btDbvtProxy* p = pending_; p != nullptr; p = p->links[1]) {
        if (empty && p == pending_) {
            aabbMin = p->m_aabbMin;
            aabbMax = p->m_aabbMax;
        } else {
            aabbMin.setMin(p->m_aabbMin);
            aabbMax.setMax(p->m_aabbMax);
        }
    }
}

void BatchBroadphase::resetPool(btDispatcher* dispatcher) {
    InsertPending();
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace engine::detail
