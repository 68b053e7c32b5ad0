#pragma once
// The turret's fire in a small range: a floor, a wall 2.5 units ahead of the muzzle, the turret
// with its spawn points one unit above the floor facing the wall, the containers for what it fires
// ("Bullets" for bullets and muzzle effects, "ContainerSpaweners" for impacts), and the templates:
// a 0.05-radius bullet of mass 10 (so the push sends it off at 14 units a second), an impact effect
// tilted to face up that removes itself after 0.5 s, and a muzzle effect.

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/train/TrainFixture.h"
#include "train/BulletTurret.h"
#include "train/DestroyingObjects.h"
#include "train/ManagerTurret.h"

#include <cstddef>

namespace traintest {

inline constexpr float kImpactLife = 0.5f;
inline constexpr float kWallFace = 2.5f;

struct TurretRange : TrainScene {
    TurretRange() {
        Floor();
        Box("Wall", {0.0f, 2.0f, kWallFace + 0.5f}, {10.0f, 4.0f, 1.0f});
        impacts = &world.CreateObject("ContainerSpaweners");
        fired = &world.CreateObject("Bullets");

        impact = &world.CreateTemplate("Impact");
        impact->SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
        impact->AddComponent<DestroyingObjects>()->waitingTime = kImpactLife;
        muzzle = &world.CreateTemplate("Muzzle");
        bullet = &world.CreateTemplate("Bullet");
        bullet->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        bullet->AddComponent<engine::Rigidbody>()->mass = 10.0f;
        bullet->AddComponent<BulletTurret>()->EffectDestroy = impact;

        engine::Object& turret = world.CreateObject("Turret");
        engine::Object& bulletPoint = world.CreateObject("Bullet Point", &turret);
        bulletPoint.SetPosition({0.0f, 1.0f, 0.0f});
        engine::Object& effectPoint = world.CreateObject("Effect Point", &turret);
        effectPoint.SetPosition({0.0f, 1.0f, 0.3f});
        flash = &world.CreateObject("Flash", &turret);
        flash->SetActive(false);
        fire = turret.AddComponent<ManagerTurret>();
        fire->Bullet = bullet;
        fire->ContainerBullet = fired;
        fire->FlashFire = flash;
        fire->Effectpuzzle = muzzle;
        fire->PositionBullet = &bulletPoint;
        fire->PositionEffect = &effectPoint;
        Step();
    }

    // Bullets and muzzle effects in play, and impact effects.
    std::size_t Bullets() const { return Count(*fired, true); }
    std::size_t MuzzleEffects() const { return Count(*fired, false); }
    std::size_t Impacts() const { return impacts->ChildCount(); }

    engine::Object* impacts = nullptr;
    engine::Object* fired = nullptr;
    engine::Object* impact = nullptr;
    engine::Object* muzzle = nullptr;
    engine::Object* bullet = nullptr;
    engine::Object* flash = nullptr;
    ManagerTurret* fire = nullptr;

  private:
    static std::size_t Count(const engine::Object& container, bool bullets) {
        std::size_t n = 0;
        for (const engine::Object* child : container.Children()) {
            n += (child->GetComponent<BulletTurret>() != nullptr) == bullets && !child->IsPendingDestroy();
        }
        return n;
    }
};

}  // namespace traintest
