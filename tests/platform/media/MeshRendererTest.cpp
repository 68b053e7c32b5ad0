/*
 * Checks when a MeshRenderer copies its material. Several renderers can point at one shared
 * material; the first GetMaterial makes a private instance that can be tinted without changing the
 * others, while CurrentMaterial just reports what is in use. Assigning a material, changing the
 * shared field and copying the renderer each affect whether the next GetMaterial has to make a new
 * instance.
 */
#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::World;

TEST(MeshRendererTest, OwnMaterialIsAnInstanceSoTintingLeavesTheSharedOneAlone) {
    World world;
    auto concrete = Material::Make("Concrete", engine::Rgba(0.5f, 0.5f, 0.5f, 1.0f));
    auto* wall = world.CreateObject("Wall").AddComponent<MeshRenderer>();
    auto* floor = world.CreateObject("Floor").AddComponent<MeshRenderer>();
    wall->sharedMaterial = concrete;
    floor->sharedMaterial = concrete;

    auto own = wall->GetMaterial();
    own->color = engine::Rgba(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(own->name, "Concrete (Instance)");
    EXPECT_EQ(wall->GetMaterial(), own) << "the instance is made once";
    EXPECT_TRUE(wall->HasInstance());
    EXPECT_EQ(concrete->color, engine::Rgba(0.5f, 0.5f, 0.5f, 1.0f));
    // The floor has not asked for a material of its own, so it still uses the very same shared
    // object.
    EXPECT_EQ(floor->CurrentMaterial(), concrete);

    // A preview tinted with a designer material and given its own back, as building placement does.
    auto canBuild = Material::Make("CanBuild");
    wall->SetMaterial(canBuild);
    EXPECT_EQ(wall->GetMaterial(), canBuild) << "an assigned material is not copied again";
    wall->SetMaterial(own);
    EXPECT_EQ(wall->CurrentMaterial(), own);

    // The shared field set behind its back: the next GetMaterial instances the new asset.
    wall->sharedMaterial = concrete;
    // The renderer notices that the shared field was written since its last instance and does not
    // return the old one.
    EXPECT_NE(wall->GetMaterial(), concrete);
    EXPECT_EQ(concrete->name, "Concrete");
}

TEST(MeshRendererTest, DisablingHidesTheMeshAndCopiesInstanceOnTheirOwn) {
    World world;
    auto* renderer = world.CreateObject("Crate").AddComponent<MeshRenderer>();
    renderer->sharedMaterial = Material::Make("Wood");
    EXPECT_TRUE(renderer->IsVisible());
    // Makes the instance before the copy is taken, so the copy has one to inherit.
    auto own = renderer->GetMaterial();
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsVisible());

    MeshRenderer* copy = world.Instantiate(*renderer);
    // Until it asks for its own, the copy shows the original's instance and so looks the same.
    EXPECT_EQ(copy->CurrentMaterial(), own);
    EXPECT_NE(copy->GetMaterial(), own) << "the copy tints its own instance, not the original's";
}

}  // namespace
