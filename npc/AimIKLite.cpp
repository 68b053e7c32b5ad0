/*
 * Solves the aim step by step, turning the bones in place, and leaves the pose alone when the
 * target, the aim object, the bones or the passes are missing.
 */
#include "npc/AimIKLite.h"

#include "platform/core/Object.h"

void AimIKLite::OnLateTick() {
    const engine::Object* goal = target.Get();
    const engine::Object* aim = aimTransform.Get();
    if (goal == nullptr || iterations < 1 || aim == nullptr || bones.empty()) {
        return;
    }
    const float share = 1.0f / static_cast<float>(bones.size());
    for (int pass = 0; pass < iterations; ++pass) {
        for (std::size_t j = 0; j < bones.size(); ++j) {
            engine::Object* bone = bones[j].Get();
            if (bone == nullptr) {
                // A missing bone still counts in the shares, so the others keep theirs.
                continue;
            }
            const engine::Vec3 current = engine::Rotate(aim->Rotation(), axis);
            const engine::Vec3 wanted = goal->Position() - aim->Position();
            const engine::Quat full = engine::FromToRotation(current, wanted);
            // With four bones the shares are 0.25, 0.5, 0.75 and 1.
            const engine::Quat partial =
                engine::Slerp(engine::kIdentity, full, share * static_cast<float>(j + 1));
            bone->SetRotation(partial * bone->Rotation());
        }
    }
}
