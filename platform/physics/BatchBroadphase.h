#pragma once
// Bullet's two-tree broadphase, with new proxies put into their tree in batches.
//
// Bullet inserts each new proxy into its dynamic tree at once and, two steps later, moves every
// proxy that has not moved on into the fixed tree, one insertion at a time. A tree grown by
// insertion in creation order, which is how a scene builder walks its rows of props, comes out as
// a long chain about 2·√n deep: a scene load of n colliders costs n·√n, the second step after it
// stalls while the whole scene is moved to the other tree, and queries slow down on the chain that
// move leaves behind. Here a new proxy waits for InsertPending() (or for the first call that needs
// the trees), which inserts the batch in a shuffled order and finds its pairs. Shuffled insertion
// gives a balanced tree at any size, and on a large flat scene a better one than Bullet's top-down
// rebuild at a fraction of its cost. Static objects go straight into the fixed tree, where they
// would end up anyway, so nothing is left to move after a load.
//
// Written for Bullet 3.24: it keeps btDbvtBroadphase's proxy bookkeeping (the stage lists, the id
// counter, the two trees) the way btDbvtBroadphase.cpp does for a proxy it makes itself. Together
// with the scene load's own sync (Physics::SceneLoaded), measured in the physics benchmark against
// Bullet's broadphase with colliders built as they were enabled and the trees rebuilt top-down
// after a bulk load, one run:
//
//     static colliders loaded            10,000          30,000          100,000
//     the load, to the first query    167 → 15 ms     654 → 84 ms     4.66 s → 330 ms
//     first step after it              64 → 0.53 ms   394 → 1.9 ms    1.6 s → 6.1 ms
//     second step                      20 ms → 0.9 µs  93 ms → 1.4 µs  1 s → 1.9 µs
//     ray cast right after the load   3.3 → 3.0 µs                    19 → 4.6 µs
//       and ten frames later          9.3 → 2.9 µs                    71 → 4.5 µs
//     sphere overlap right after      3.6 → 2.3 µs                    30 → 9.7 µs
//       and ten frames later          7.1 → 2.3 µs                    60 → 6.3 µs

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btScalar.h>

static_assert(BT_BULLET_VERSION == 324,
              "BatchBroadphase follows btDbvtBroadphase's internals as of Bullet 3.24: check it "
              "against the new version's btDbvtBroadphase.cpp");

namespace engine::detail {

class BatchBroadphase final : public btDbvtBroadphase {
  public:
    BatchBroadphase() = default;
    ~BatchBroadphase() override;
    BatchBroadphase(const BatchBroadphase&) = delete;
    BatchBroadphase& operator=(const BatchBroadphase&) = delete;

    // Inserts the proxies made since the last call and finds the pairs they start.
    void InsertPending();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

  private:
    // Proxies made since the last batch, newest first, linked through their stage-list links.
    btDbvtProxy* pending_ = nullptr;
};

}  // namespace engine::detail
