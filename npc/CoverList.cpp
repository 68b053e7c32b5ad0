#include "npc/CoverList.h"

#include "npc/Cover.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace BraskFPS {


namespace {

// The shortest text that reads back as the same float ("24.9", "25").
std::string ShortText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void CoverList::OnCreate() { sceneActiveNPC = {}; }

void CoverList::OnStart() {
    for (Cover* cover : GetWorld().FindAll<Cover>()) {
        covers.emplace_back(cover);
    }
}

bool CoverList::HiddenFrom(const Cover& cover, engine::Vec3 enemyPos) const {
    const engine::Vec3 toCover = cover.GetObject().Position() - enemyPos;
    const auto hit = engine::Physics::Raycast(GetWorld(), {enemyPos, engine::Normalized(toCover)});
    const engine::Collider* own = cover.m_collider.Get();
    const engine::Collider* first = hit ? hit->collider.Get() : nullptr;
    // Names, not objects, are compared: anything named like the point counts as the point. A point
    // without a collider cannot be judged and is passed over.
    return first != nullptr && own != nullptr && first->GetObject().Name() != own->GetObject().Name();
}

Cover* CoverList::FindClosestCover(engine::Vec3 myPos, engine::Vec3 enemyPos) {
    // The cheap tests first, then the candidates nearest first (the earlier listed first among
    // equals) until one is hidden: the same choice as testing every point, with a ray for only the
    // few nearest instead of for every point.
    candidates_.clear();
    for (std::size_t i = 0; i < covers.size(); ++i) {
        Cover* cover = covers[i].Get();
        if (cover == nullptr || cover->occupied) {
            continue;
        }
        const engine::Vec3 position = cover->GetObject().Position();
        const float distance = engine::Distance(myPos, position);
        if (distance < kMaxCoverDistance && engine::Distance(enemyPos, position) > kMinEnemyDistance) {
            candidates_.push_back({distance, i, cover});
        }
    }
    // A heap hands them out nearest first at a cost that follows how many are looked at.
    const auto fartherOrLater = [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.index > b.index;
    };
    std::make_heap(candidates_.begin(), candidates_.end(), fartherOrLater);
    while (!candidates_.empty()) {
        std::pop_heap(candidates_.begin(), candidates_.end(), fartherOrLater);
        Cover* nearest = candidates_.back().cover;
        candidates_.pop_back();
        if (HiddenFrom(*nearest, enemyPos)) {
            return nearest;
        }
    }
    return nullptr;
}

void CoverList::NotifyNPCAboutShot(engine::Vec3 playerPosition, float weaponShotNPCDetectionDistance) {
    // By index: hearing the shot adds or removes no soldier, but the list may grow meanwhile.
    for (std::size_t i = 0; i < sceneActiveNPC.size(); ++i) {
        shooter::SoldierNPC* soldier = sceneActiveNPC[i].Get();
        if (soldier == nullptr) {
            continue;
        }
        const float distance = engine::Distance(soldier->GetObject().Position(), playerPosition);
        engine::Log::Write("Notify npc call: Distance is: " + ShortText(distance) +
                           ", and detection distance is: " + ShortText(weaponShotNPCDetectionDistance));
        if (distance < weaponShotNPCDetectionDistance) {
            soldier->HearShot();
        }
    }
}

}  // namespace BraskFPS
