// The mesh is hidden when its object first becomes active; the object and its collider stay.

#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "world/DisableRendererOnStart.h"

#include <gtest/gtest.h>

namespace {

TEST(DisableRendererOnStart, HidesTheMeshAtTheFirstActiveFrameAndKeepsTheCollider) {
    engine::World world;
    engine::Object& wall = world.CreateObject("Invisible Wall");
    wall.SetPosition({0.0f, 0.0f, 5.0f});
    // Switched off before the components are added, so the step below runs with the whole wall in
    // place but inactive.
    wall.SetActive(false);
    auto* mesh = wall.AddComponent<engine::MeshRenderer>();
    mesh->sharedMaterial = engine::Material::Make("Rock");
    wall.AddComponent<engine::BoxCollider>();
    wall.AddComponent<DisableRendererOnStart>();

    // Not yet active: nothing happens.
    world.Step(0.02f);
    EXPECT_TRUE(mesh->IsEnabled());

    wall.SetActive(true);
    // Activation alone hides nothing: the mesh stays visible until the next step runs the
    // component's start.
    EXPECT_TRUE(mesh->IsVisible());
    world.Step(0.02f);
    EXPECT_FALSE(mesh->IsEnabled());
    EXPECT_FALSE(mesh->IsVisible());
    // The ray runs from the origin along +z to the wall centred at z = 5, so a hit shows that the
    // object is still active and its collider still works.
    const auto hit =
        engine::Physics::Raycast(world, engine::Ray{{0.0f, 0.0f, 0.0f}, engine::Vectors::forward});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->GetObject(), &wall);
}

}  // namespace
