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
// counter, the two trees) the way btDbvtBroadphase.cpp does for a proxy it makes itself. Figures,
// in the physics benchmark, Release, one run:
//                                 scene load       1st step   2nd step
//     10,000 static colliders     124 ms
//     30,000                      710 ms
//    100,000                      4.9 s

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
    bool HasPending() const { return pending_ != nullptr; }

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
