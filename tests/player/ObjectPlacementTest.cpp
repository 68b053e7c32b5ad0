// Building: the building menu's button tests the cost against the inventory and hands out a preview;
// the preview follows the look, tilts and turns, is tinted by its ground test, and is placed with
// the left mouse button (its cost consumed) or discarded with the right one (nothing consumed).

#include "platform/kits/shooter/BuildingMenu.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/Layers.h"
#include "player/BuildingAsset.h"
#include "player/ObjectPlaceUtility.h"
#include "player/ObjectPlacement.h"
#include "tests/player/EquipFixture.h"

namespace {

using BraskFPS::ObjectPlacement;
using BraskFPS::ObjectPlaceUtility;
using engine::KeyCode;

constexpr engine::Vec2 kMenuButton{200.0f, 200.0f};
constexpr int kWood = 9;

// A player on flat terrain with a rock beside it, a barricade that costs three wood, and a menu
// with one button that hands it out. Tests add the wood themselves, press the button and then work
// the preview with the camera and the mouse.
struct BuildScene : equiptest::EquipScene {
    BuildScene() {
        // Centred half its height below zero, so the ground's top is at y = 0. The rock's top is
        // at 0.25 + 0.25 = 0.5, and it keeps the default tag, which makes it ground of the wrong
        // kind.
        Box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, "Terrain");
        Box("Rock", {-3.0f, 0.25f, 3.0f}, {2.0f, 0.5f, 2.0f});

        wood = &world.CreateTemplate("Wood");
        auto* woodItem = wood->AddComponent<BkInventory::Item>();
        woodItem->id = kWood;
        woodItem->title = "Wood";
        woodItem->stackable = true;

        // Previews must not stand in the way of the rays that place them.
        barricade = &world.CreateTemplate("Barricade");
        barricade->SetLayer(engine::Layers::kIgnoreRaycast);
        barricade->AddComponent<engine::MeshRenderer>()->sharedMaterial = planks;
        barricade->AddComponent<ObjectPlaceUtility>();
        auto* body = barricade->AddComponent<engine::BoxCollider>();
        // The centre sits half the height up, so the box's base is at the object's origin and a
        // barricade placed at y = 0 stands on the ground.
        body->center = {0.0f, 0.5f, 0.0f};
        body->size = {2.0f, 1.0f, 0.3f};

        auto asset = std::make_shared<BraskFPS::BuildingAsset>();
        asset->BuildingName = "Barricade";
        asset->BuildingObject = barricade;
        asset->buildingCostItems = {wood};
        // Runs in parallel with the list of cost items: this 3 belongs to the wood above.
        asset->builingCostItemsAmont = {3};

        placement = camera->AddComponent<ObjectPlacement>();
        placement->canBuild = canBuild;
        placement->cantBuild = cantBuild;

        engine::Object& button = world.CreateTemplate("Menu Button");
        auto* rect = button.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = kMenuButton;
        rect->SetSize({120.0f, 40.0f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        engine::Object& label = world.CreateTemplate("Label");
        // The label must not catch the pointer, so that clicks land on the button under it.
        label.AddComponent<engine::Text>()->raycastTarget = false;
        label.SetParent(&button);
        menu = world.CreateObject("Building Menu", hud).AddComponent<shooter::BuildingMenu>();
        menu->buttonTemplate = &button;
        menu->buildings = {asset};

        LookAt({0.0f, 0.0f, 3.0f});
    }

    // Turning the camera alone moves nothing; the preview follows the look during a step, so one
    // is run here.
    void LookAt(engine::Vec3 point) {
        camera->LookAt(point);
        Step();
    }
    // Separate placed stacks of wood.
    void Wood(const std::vector<int>& stacks) {
        for (int count : stacks) {
            auto& item = *world.Instantiate(*wood).GetComponent<BkInventory::Item>();
            item.stackSize = count;
            ASSERT_TRUE(inventory->AddItem(&item));
        }
    }
    // Counts inventory entries, not units: a stack of 10 adds one. Empty entries are skipped.
    int PlacedWood() const {
        int placed = 0;
        for (const auto& entry : inventory->inventoryItems) {
            placed += entry != nullptr && entry->item != nullptr && entry->item->id == kWood ? 1 : 0;
        }
        return placed;
    }
    // Clicks the menu's building button, then moves the pointer off it.
    void PressBuild() {
        MoveTo(kMenuButton);
        Press();
        Release();
        // Left over the button, the mouse press that places the preview would also click the menu.
        MoveTo({1500.0f, 900.0f});
    }
    void Mouse(int button, bool held) {
        input->SetMouseButton(button, held);
        Step();
    }
    // Null while nothing is being placed, which is how the tests see that a placement has ended.
    engine::Object* Preview() const { return placement->objectToPlace.Get(); }
    engine::MaterialPtr Look(const engine::Object& building) const {
        return building.GetComponent<engine::MeshRenderer>()->CurrentMaterial();
    }

    // The weapon slots log every frame of a preview; the tests read what they need themselves.
    engine::LogCapture quiet;
    // These initialisers run before the constructor body, which already hands the materials out.
    engine::MaterialPtr planks = engine::Material::Make("planks");
    engine::MaterialPtr canBuild = engine::Material::Make("can build");
    engine::MaterialPtr cantBuild = engine::Material::Make("cannot build");
    engine::Object* wood = nullptr;
    engine::Object* barricade = nullptr;
    ObjectPlacement* placement = nullptr;
    shooter::BuildingMenu* menu = nullptr;
};

TEST(Building, ThreeSeparateWoodPayForABarricadeAndAreConsumedWhenItIsPlaced) {
    BuildScene scene;
    scene.Holster("Rifle", 10);
    scene.Holster("Pistol", 11);
    scene.Wood({10, 10, 10});
    scene.Step();
    scene.Tap(KeyCode::Alpha1);
    BkInventory::InventoryManager::showInventory = true;

    engine::LogCapture log;
    scene.PressBuild();
    engine::Object* preview = scene.Preview();
    ASSERT_NE(preview, nullptr);
    // The three stacks that will pay are picked when the preview is handed out, but they stay in
    // the inventory until it is placed.
    EXPECT_EQ(scene.placement->itemsToRemove.size(), 3u);
    EXPECT_FALSE(BkInventory::InventoryManager::showInventory) << "the window closes for building";
    EXPECT_FALSE(scene.Shown(scene.rifle));
    EXPECT_EQ(scene.weapons->activeWeapon, scene.rifle) << "put away, still the active weapon";
    EXPECT_TRUE(log.Contains("Hide weapon works"));
    EXPECT_EQ(scene.Look(*preview), scene.canBuild);
    EXPECT_NEAR(preview->Position().y, 0.1f, 1e-3f) << "lifted above the ground it follows";
    EXPECT_NEAR(preview->Position().z, 3.0f, 1e-2f);
    EXPECT_EQ(scene.PlacedWood(), 3) << "nothing paid before it stands";

    scene.Mouse(0, true);
    scene.Mouse(0, false);
    EXPECT_EQ(scene.Preview(), nullptr);
    EXPECT_TRUE(preview->ActiveInHierarchy()) << "the preview stays as the building";
    EXPECT_NEAR(preview->Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(scene.Look(*preview), scene.planks);
    // Each stack held 10 units and none is left, so the payment takes whole stacks and not three
    // single units.
    EXPECT_EQ(scene.PlacedWood(), 0);

    // The weapon stays away; the same slot does not bring it back, another one does.
    scene.Run(0.6f);
    EXPECT_FALSE(scene.Shown(scene.rifle));
    scene.Tap(KeyCode::Alpha1);
    EXPECT_FALSE(scene.Shown(scene.rifle));
    scene.Tap(KeyCode::Alpha2);
    EXPECT_TRUE(scene.Shown(scene.pistol));
}

TEST(Building, ACostNotMetHandsOutNoPreviewAndConsumesNothing) {
    // The cost of 3 is met by separate stacks, not by units: one stack of 30 falls short just as
    // two stacks of 10 do, while three stacks of a single unit are enough in the tests below.
    const std::vector<int> notEnough[] = {{30}, {10, 10}};
    for (const auto& stacks : notEnough) {
        BuildScene scene;
        scene.Wood(stacks);
        scene.Step();
        scene.PressBuild();
        // Ten more frames, so a preview that turned up late would be noticed too.
        scene.Run(0.2f);
        EXPECT_EQ(scene.Preview(), nullptr);
        // The barricade template carries this component as well, so the empty result relies on the
        // search leaving templates out.
        EXPECT_TRUE(scene.world.FindAll<ObjectPlaceUtility>().empty());
        EXPECT_EQ(scene.PlacedWood(), static_cast<int>(stacks.size()));
    }
}

TEST(Building, CancellingDiscardsThePreviewWithoutCostAndTheWeaponComesBack) {
    BuildScene scene;
    scene.Holster("Rifle", 10);
    scene.Wood({5, 5, 5});
    scene.Step();
    scene.Tap(KeyCode::Alpha1);
    scene.PressBuild();
    // Both conditions are fatal: without a preview in hand and a hidden weapon, the checks after
    // the cancel would prove nothing.
    ASSERT_NE(scene.Preview(), nullptr);
    ASSERT_FALSE(scene.Shown(scene.rifle));
    scene.Mouse(1, true);
    scene.Mouse(1, false);
    EXPECT_EQ(scene.Preview(), nullptr);
    EXPECT_TRUE(scene.world.FindAll<ObjectPlaceUtility>().empty());
    EXPECT_EQ(scene.PlacedWood(), 3);
    EXPECT_TRUE(scene.Shown(scene.rifle));
    // The material field is empty again after a cancel, so nothing of the discarded preview is
    // carried into the next one.
    EXPECT_EQ(scene.placement->std_mat, nullptr);

    // Another building can be started afterwards.
    scene.PressBuild();
    EXPECT_NE(scene.Preview(), nullptr);
}

TEST(Building, OnGroundOfAnotherTagThePreviewIsTintedAndCannotBePlaced) {
    BuildScene scene;
    scene.Wood({1, 1, 1});
    scene.PressBuild();
    // Aims at the rock's top face, y = 0.5, so the preview has solid ground under it and only the
    // tag is wrong.
    scene.LookAt({-3.0f, 0.5f, 3.0f});
    scene.Step();
    engine::Object* preview = scene.Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(scene.Look(*preview), scene.cantBuild);
    scene.Mouse(0, true);
    scene.Mouse(0, false);
    // The refused click keeps the same preview in hand, so the player can still move it to better
    // ground.
    EXPECT_EQ(scene.Preview(), preview);
    EXPECT_EQ(scene.PlacedWood(), 3);
}

TEST(Building, EachScrollStepTurnsThePreviewTenDegreesEasedInAtFiveTimesTheFrameTime) {
    BuildScene scene;
    scene.Wood({1, 1, 1});
    scene.PressBuild();
    // Lets the preview settle first, so the angle measured below comes from the scroll alone.
    scene.Run(1.0f);
    engine::Object* preview = scene.Preview();
    ASSERT_NE(preview, nullptr);
    scene.input->AddScroll(1.0f);
    scene.Step();
    EXPECT_FLOAT_EQ(scene.placement->rotationAmount, 10.0f);
    // One frame eases a tenth of the way: 0.02 s × 5.
    const engine::Quat target = engine::AngleAxis(10.0f, engine::Vectors::up);
    // A tenth of 10 degrees is 1, which leaves 9 to go.
    EXPECT_NEAR(engine::Angle(preview->Rotation(), target), 9.0f, 0.1f);
    // Each frame keeps nine tenths of the remaining angle, so after 100 frames far less than the
    // 0.1 tolerance is left.
    scene.Run(2.0f);
    EXPECT_NEAR(engine::Angle(preview->Rotation(), target), 0.0f, 0.1f);
    // The amount adds up across frames and may go below zero: 10 − 10 − 10 = −10.
    scene.input->AddScroll(-1.0f);
    scene.Step();
    scene.input->AddScroll(-1.0f);
    scene.Step();
    EXPECT_FLOAT_EQ(scene.placement->rotationAmount, -10.0f);
}

TEST(Building, LookingAtOpenSkyLeavesThePreviewWhereItWas) {
    BuildScene scene;
    scene.Wood({1, 1, 1});
    scene.PressBuild();
    engine::Object* preview = scene.Preview();
    ASSERT_NE(preview, nullptr);
    const engine::Vec3 before = preview->Position();
    // From eye height 1.6 this look rises steeply and meets neither the ground nor the rock. The
    // exact comparison below shows that the preview does not drift at all without a hit.
    scene.LookAt({0.0f, 20.0f, 3.0f});
    scene.Run(0.2f);
    EXPECT_EQ(preview->Position(), before);
}

TEST(Building, OnlyOnePreviewAtATime) {
    BuildScene scene;
    // Six stacks would pay for two barricades, so the refusal below cannot come from the cost.
    scene.Wood({1, 1, 1, 1, 1, 1});
    scene.PressBuild();
    engine::Object* first = scene.Preview();
    engine::LogCapture log;
    // A tap, not a click: the left mouse button would place the first one.
    scene.TouchTap(kMenuButton);
    EXPECT_EQ(scene.Preview(), first);
    EXPECT_TRUE(log.Contains("Building Barricade waits: another building is being placed"));
}

TEST(Building, TheGroundTestWantsTheRightTagCloseBelow) {
    // The ground's top is at y = 0 and the rock's at 0.5. A height of 0.15 over terrain passes,
    // 0.3 is too far up, and 0.65 is again 0.15 above a surface but over the rock, so it fails on
    // the tag alone.
    const struct {
        engine::Vec3 at;
        bool canPlace;
    } cases[] = {{{0.0f, 0.15f, 6.0f}, true}, {{0.0f, 0.3f, 6.0f}, false}, {{-3.0f, 0.65f, 3.0f}, false}};
    for (const auto& c : cases) {
        BuildScene scene;
        engine::Object& crate = scene.world.CreateObject("Crate");
        crate.SetPosition(c.at);
        auto* utility = crate.AddComponent<ObjectPlaceUtility>();
        scene.Step();
        EXPECT_EQ(utility->canPlaceObject, c.canPlace) << c.at.x << " " << c.at.y;
    }
}

}  // namespace
