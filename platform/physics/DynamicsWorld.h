#pragma once
// Bullet's discrete dynamics world with its per-step upkeep cut down to the rigid bodies.
//
// Every step, Bullet's world refreshes the bounds of every awake collision object, walks every
// object for kinematic velocities, and its island manager walks every object twice more to sort
// rigid bodies into islands, static objects included though they never get one. Static colliders
// here get their bounds refreshed when their object moves (the physics service does that) and take
// no part in islands or kinematic upkeep, so those walks cover the rigid bodies only, and a step
// among thousands of static colliders costs what one among a few does.
//
// Written for Bullet 3.24, and tied to its internals: it replaces the island manager that
// btDiscreteDynamicsWorld makes for itself (m_islandManager, m_ownsIslandManager) and walks the
// world's list of non-static rigid bodies (m_nonStaticRigidBodies). What it buys, measured in the
// physics benchmark (a frame with one fixed step among static colliders with nothing moving, and
// with ten of them moved each frame; one run, medians of three):
//
//                               this world   without the island manager   plain Bullet
//     static field   1,000        0.42 µs            2.8 µs                   4.6 µs
//                   10,000        0.42 µs             51 µs                   113 µs
//                  100,000        0.42 µs            696 µs                  1.74 ms
//     ten movers     1,000         4.1 µs            6.7 µs                   9.0 µs
//                   10,000         4.9 µs             63 µs                   129 µs
//                  100,000         5.9 µs            787 µs                  2.73 ms
//
// ("Plain Bullet" is btDiscreteDynamicsWorld with static solids asleep, so that its bounds pass
// skips them, and static triggers awake, so that they still meet other static colliders.) Ray
// casts and sphere overlaps do not go through any of this and measure the same with all three.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btScalar.h>

static_assert(BT_BULLET_VERSION == 324,
              "DynamicsWorld replaces btDiscreteDynamicsWorld's island manager as of Bullet 3.24: "
              "check it against the new version, and measure it again");

namespace engine::detail {

// Bullet's island bookkeeping walks every collision object twice a step, static ones included,
// though only rigid bodies ever get an island. This one walks the rigid bodies only; static
// objects keep the island tag -1 they are created with.
class BodyIslands final : public btSimulationIslandManager {
  public:
    explicit BodyIslands(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        int index = 0;
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* body = bodies_[i];
            if (!body->isStaticOrKinematicObject()) {
                body->setIslandTag(index++);
            }
            body->setCompanionId(-1);
            body->setHitFraction(1.0f);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld* /*world*/) override {
        int index = 0;
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* body = bodies_[i];
            if (!body->isStaticOrKinematicObject()) {
                body->setIslandTag(getUnionFind().find(index));
                // Islands are built from the world's object array: point at the body's slot there.
                getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
                body->setCompanionId(-1);
                ++index;
            } else {
                body->setIslandTag(-1);
                body->setCompanionId(-2);
            }
        }
    }

  private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;
};

class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
          islands_(m_nonStaticRigidBodies) {
        // The base made an island manager of its own; use ours instead and keep ownership of it.
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
            m_ownsIslandManager = false;
        }
        m_islandManager = &islands_;
        setForceUpdateAllAabbs(false);
    }
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive()) {
                updateSingleAabb(body);
            }
        }
    }

    // The base walks every collision object in case one turned kinematic after it was added;
    // ours get their flags before they are added, so the rigid bodies are all there is to look at.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
                body->saveKinematicState(timeStep);
            }
        }
    }

  private:
    BodyIslands islands_;
};

}  // namespace engine::detail
