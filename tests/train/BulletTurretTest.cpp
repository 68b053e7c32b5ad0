// Turret bullets: pushed off once, flying, striking the level, leaving impact effects that
// remove themselves, and gone 0.8 s after they came.

#include "tests/train/TurretFixture.h"

#include <stdexcept>
#include <vector>

namespace {

using traintest::TurretRange;

// Fires one bullet: the O key, and again as soon as the bullet is out.
engine::Object& FireOne(TurretRange& range) {
    range.Tap(engine::KeyCode::O);
    while (range.Bullets() == 0) {
        range.Step();
    }
    range.Tap(engine::KeyCode::O);
    for (engine::Object* child : range.fired->Children()) {
        if (child->GetComponent<BulletTurret>() != nullptr) {
            return *child;
        }
    }
    throw std::logic_error("no bullet was fired");
}

TEST(TurretBullet, ABulletFliesStrikesTheWallAndTheFloorLeavesAnImpactAtEachAndIsGoneAfterItsTime) {
    TurretRange range;
    engine::Object& shot = FireOne(range);
    const engine::Ref<engine::Object> bullet = &shot;
    const double firedAt = range.world.GetTime().time;
    range.Run(0.1f);
    EXPECT_GT(bullet->Position().z, 0.5f) << "pushed off towards the wall";
    EXPECT_NEAR(bullet->GetComponent<engine::Rigidbody>()->velocity.z, 14.0f, 0.5f);

    // It strikes the wall, drops along it and strikes the floor: one impact at each.
    std::vector<engine::Vec3> struck;
    for (int frame = 0; frame < 100 && bullet != nullptr; ++frame) {
        const std::size_t before = range.Impacts();
        range.Step();
        if (range.Impacts() > before) {
            struck.push_back(range.impacts->Children().back()->Position());
        }
    }
    const double lived = range.world.GetTime().time - firedAt;
    EXPECT_NEAR(lived, 0.8, 0.05);
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_NEAR(struck[0].z, traintest::kWallFace, 0.35f) << "at the wall";
    EXPECT_GT(struck[0].y, 0.5f);
    EXPECT_LT(struck[1].y, 0.3f) << "on the floor";
    for (const engine::Object* effect : range.impacts->Children()) {
        EXPECT_LT(traintest::Apart(effect->Rotation(), range.impact->Rotation()), 0.01f)
            << "an impact keeps its template's rotation";
    }

    // The impacts remove themselves.
    range.Run(traintest::kImpactLife);
    EXPECT_EQ(range.Impacts(), 0u);
}

TEST(TurretBullet, WithNothingToStrikeABulletLeavesNoImpact) {
    TurretRange range;
    range.world.FindByName("Wall")->SetActive(false);
    range.world.FindByName("Floor")->SetActive(false);
    engine::Object& shot = FireOne(range);
    const engine::Ref<engine::Object> bullet = &shot;
    range.Run(1.0f);
    EXPECT_EQ(bullet, nullptr);
    EXPECT_EQ(range.Impacts(), 0u);
}

}  // namespace
