#pragma once
// The scene's registry of cover points, and of its living soldiers. It finds a soldier the nearest
// free cover point hidden from the soldier's enemy, and tells the soldiers within earshot of a shot
// that the player fired.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

#include <vector>

namespace shooter {
class SoldierNPC;
}

namespace BraskFPS {

class Cover;

class CoverList : public engine::Component {
  public:
    // Nearer than this to the soldier, or the point is never chosen.
    static constexpr float kMaxCoverDistance = 1000.0f;
    // A point this close to the enemy (or closer) is no cover from it.
    static constexpr float kMinEnemyDistance = 5.0f;

    // The scene's living soldiers: a new registry starts it empty, each soldier joins when first
    // active and leaves when it dies, and loading a save empties it again.
    static std::vector<engine::Ref<shooter::SoldierNPC>> sceneActiveNPC;

    // The registered cover points: the designer's entries, then every active cover point of the
    // scene once the registry is first active (a point listed by both is there twice).
    std::vector<engine::Ref<Cover>> covers;

    void OnCreate() override;
    void OnStart() override;

    // The cover point nearest to `myPos` that is free, hidden from `enemyPos` (a ray from the enemy
    // towards it first meets something named otherwise than the point's collider), farther than 5
    // units from the enemy and nearer than 1000 to the soldier; of two as near, the earlier listed.
    // None when there is no such point.
    Cover* FindClosestCover(engine::Vec3 myPos, engine::Vec3 enemyPos);

    // A shot of the player's at `playerPosition`: every listed soldier nearer than
    // `weaponShotNPCDetectionDistance` hears it. Logs each soldier's distance.
    void NotifyNPCAboutShot(engine::Vec3 playerPosition, float weaponShotNPCDetectionDistance);

  private:
    // Whether a ray from `enemyPos` towards the point first meets something other than the point.
    bool HiddenFrom(const Cover& cover, engine::Vec3 enemyPos) const;

    struct Candidate {
        float distance;
        // Position in `covers`, which settles ties.
        std::size_t index;
        Cover* cover;
    };
    // Kept between searches so that a search allocates nothing once warmed up.
    std::vector<Candidate> candidates_;
};

}  // namespace BraskFPS
