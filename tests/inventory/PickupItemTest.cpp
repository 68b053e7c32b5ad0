// The world pickup in its three modes: a container in view searched with the pickup key, items
// inside the player's trigger volume taken with one press, items clicked in the world; and the
// prompt variant of the look step.

#include "inventory/PickupItem.h"
#include "inventory/TouchPickupInventoryItem.h"
#include "npc/PlayerHitTarget.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "tests/player/EquipFixture.h"

namespace {

using BkInventory::InteractionType;
using BkInventory::InventoryManager;
using BkInventory::PickupItem;
using engine::KeyCode;

// Puts a PickupItem on the player of an EquipScene. The mode is assigned before Step, so the first
// frame the component runs in is already in the requested mode.
struct PickupScene : equiptest::EquipScene {
    explicit PickupScene(InteractionType mode = InteractionType::raycastFromCamera) {
        pickup = player->AddComponent<PickupItem>();
        pickup->interactionType = mode;
        Step();
    }
    // A crate whose near face is `distance` ahead of the eye, holding one item.
    BkInventory::LootBox& Crate(float distance) {
        // The box is 1 deep, so its centre sits half a unit behind its near face: a distance of
        // 2.9 puts the centre 3.4 ahead of the eye and the face at 2.9.
        engine::Object& o = Box("Crate", equiptest::kEye + engine::Vec3{0.0f, 0.0f, distance + 0.5f},
                                {1.0f, 1.0f, 1.0f}, "LootBox");
        // The object stays inactive while its loot list is filled, so the LootBox first becomes
        // active with its contents in place.
        o.SetActive(false);
        auto* box = o.AddComponent<BkInventory::LootBox>();
        BkInventory::Item& model = MakeItem(1, 1, 7, "Misc", 1, false, 1, "Tin");
        model.GetObject().SetActive(false);
        box->lootBoxItems.emplace_back(&model);
        o.SetActive(true);
        return *box;
    }
    PickupItem* pickup = nullptr;
};

TEST(WorldPickup, TheKeySearchesAContainerInViewWithinReach) {
    // The two distances bracket the pickup reach: a face 2.9 away is still searched and one 3.1
    // away is not.
    const struct {
        float distance;
        bool searched;
    } cases[] = {{2.9f, true}, {3.1f, false}};
    for (const auto& c : cases) {
        PickupScene scene;
        EXPECT_EQ(scene.pickup->playerCamera, scene.camera) << "the main camera when first active";
        EXPECT_EQ(scene.pickup->inventory, scene.inventory);
        BkInventory::LootBox& crate = scene.Crate(c.distance);
        scene.Step();
        EXPECT_FALSE(InventoryManager::showInventory) << "looking alone searches nothing";
        scene.Tap(KeyCode::F);
        EXPECT_EQ(InventoryManager::showInventory, c.searched) << c.distance;
        EXPECT_EQ(scene.inventory->activeLootBox == &crate, c.searched) << c.distance;
        if (c.searched) {
            // The key press itself sets showInventory and activeLootBox; the window, its loot mode
            // and the loot panel are checked one frame later.
            scene.Step();
            EXPECT_TRUE(scene.inventory->inventoryManager->isOpen);
            EXPECT_EQ(scene.inventory->inventoryManager->mode, InventoryManager::ActiveMode::loot);
            EXPECT_TRUE(scene.lootPanel->GetObject().ActiveSelf());
            EXPECT_EQ(scene.inventory->FindItemsLeftInLoot().size(), 1u);
        }
    }
}

TEST(WorldPickup, SearchingADeadSoldiersBodyPartOpensItsLoot) {
    PickupScene scene;
    engine::Object& body = scene.world.CreateObject("Soldier");
    body.SetPosition({0.0f, 0.0f, 2.0f});
    // The soldier is assembled while inactive. Its body parts have to exist before
    // SetActive(true), because it links them to its loot when it starts.
    body.SetActive(false);
    auto* stand = body.AddComponent<engine::CapsuleCollider>();
    stand->center = {0.0f, 1.0f, 0.0f};
    stand->radius = 0.6f;
    auto* loot = body.AddComponent<BkInventory::LootBox>();
    BkInventory::Item& ration = scene.MakeItem(1, 1, 8, "Food", 1, false, 1, "Ration");
    ration.GetObject().SetActive(false);
    loot->lootBoxItems.emplace_back(&ration);
    auto* soldier = body.AddComponent<shooter::SoldierNPC>();
    engine::Object& chest = scene.world.CreateObject("Chest", &body);
    chest.SetLocalPosition({0.0f, 1.6f, 0.0f});
    chest.AddComponent<engine::SphereCollider>()->radius = 0.3f;
    // The soldier's link from its body part to its loot.
    chest.AddComponent<PlayerHitTarget>()->lootBox = loot;
    // The arm spans x from 0.65 to 0.95, outside both the capsule of radius 0.6 and the chest
    // sphere of radius 0.3, so the camera can aim at it separately.
    engine::Object& arm = scene.world.CreateObject("Arm", &body);
    arm.SetLocalPosition({0.8f, 1.6f, 0.0f});
    arm.AddComponent<engine::SphereCollider>()->radius = 0.15f;
    auto* armLink = arm.AddComponent<PlayerHitTarget>();
    body.SetActive(true);
    scene.Step();
    // The soldier links all its body parts to its loot when it starts; this one loses its link.
    armLink->lootBox = nullptr;

    scene.Tap(KeyCode::F);
    EXPECT_EQ(scene.inventory->activeLootBox, nullptr) << "a living soldier is not searched";
    // The chest link was in place for the earlier press as well, so this hit is what turns the
    // refused search into an accepted one further down.
    soldier->Hit(500.0f, nullptr);
    ASSERT_TRUE(chest.CompareTag("Flesh"));
    // Each change of view is followed by a Step, so that a frame has run with the new direction
    // before the key is tapped.
    scene.camera->LookAt({0.8f, 1.6f, 2.0f});
    scene.Step();
    scene.Tap(KeyCode::F);
    EXPECT_EQ(scene.inventory->activeLootBox, nullptr) << "a body part without a container";
    scene.camera->LookAt({0.0f, 1.6f, 2.0f});
    scene.Step();
    scene.Tap(KeyCode::F);
    EXPECT_EQ(scene.inventory->activeLootBox, loot);
    EXPECT_TRUE(InventoryManager::showInventory);
    ASSERT_EQ(scene.inventory->FindItemsLeftInLoot().size(), 1u);
    EXPECT_EQ(scene.inventory->FindItemsLeftInLoot()[0]->item->title, "Ration");
}

TEST(WorldPickup, NothingIsSearchedWhileTheWindowIsOpenOrInTheOtherModes) {
    PickupScene open;
    // At 1.5 the crate is well within the reach shown by the 2.9 case, so distance cannot be the
    // reason that nothing is searched here.
    open.Crate(1.5f);
    open.OpenWindow();
    open.Tap(KeyCode::F);
    EXPECT_EQ(open.inventory->activeLootBox, nullptr);

    for (InteractionType mode : {InteractionType::clickToPickup, InteractionType::triggerPickup}) {
        PickupScene scene(mode);
        scene.Crate(1.5f);
        scene.Step();
        scene.Tap(KeyCode::F);
        EXPECT_EQ(scene.inventory->activeLootBox, nullptr) << static_cast<int>(mode);
    }
}

TEST(WorldPickup, TheLookStepPicksUpNoLooseItem) {
    PickupScene scene;
    // The scene gets its own pickup key, and the item lies in view when that key is tapped. Placed
    // returns null because the look step handles containers and leaves loose items where they are.
    scene.pickup->pickupKey = KeyCode::E;
    BkInventory::Item& tin = scene.WorldItem(1.0f);
    scene.Step();
    scene.Tap(KeyCode::E);
    EXPECT_EQ(scene.Placed(tin), nullptr);
}

TEST(WorldPickup, ThePromptVariantSaysSearchWhileAContainerIsInView) {
    PickupScene scene;
    scene.pickup->interactionType = InteractionType::clickToPickup;  // so the frame tick stays out of it
    engine::Object& label = scene.world.CreateObject("Prompt", scene.hud);
    auto* text = label.AddComponent<engine::Text>();
    scene.pickup->itemNameTooltip = text;
    BkInventory::LootBox& crate = scene.Crate(1.5f);
    scene.Step();
    scene.pickup->InspectLootBoxWithRaycast();
    EXPECT_EQ(text->text, "Search");
    // The crate is hidden and a frame is run before the next look, so the second call finds no
    // container and has to empty the text left by the first.
    crate.GetObject().SetActive(false);
    scene.Step();
    scene.pickup->InspectLootBoxWithRaycast();
    EXPECT_EQ(text->text, "") << "nothing in view clears it";
    crate.GetObject().SetActive(true);
    // The key is held by hand around the direct call instead of using Tap: the look step has to
    // run while the press is still current, and the release comes only after it.
    scene.input->PressKey(KeyCode::F);
    scene.Step();
    scene.pickup->InspectLootBoxWithRaycast();
    scene.input->ReleaseKey(KeyCode::F);
    EXPECT_EQ(scene.inventory->activeLootBox, &crate);
}

// Moves the player to z = 10 and gives it a trigger sphere of radius 1.5. Loose places objects
// relative to the player, so an offset of 0.5 is inside the volume, while 4.0 stays outside even
// with the 0.1 half-width of the item's box.
struct TriggerScene : PickupScene {
    TriggerScene() : PickupScene(InteractionType::triggerPickup) {
        player->SetPosition({0.0f, 0.0f, 10.0f});
        auto* reach = player->AddComponent<engine::SphereCollider>();
        reach->isTrigger = true;
        reach->radius = 1.5f;
    }
    // A loose item at `offset` from the player, tagged as a designer would tag it.
    engine::Object& Loose(engine::Vec3 offset, bool withItem = true, const std::string& tag = "Item") {
        engine::Object* o = nullptr;
        // With withItem false the object still gets the tag and a collider, so it enters the
        // volume but carries no Item to take.
        if (withItem) {
            o = &MakeItem(1, 1, 3, "Misc", 1, false, 1, "Bolt").GetObject();
        } else {
            o = &world.CreateObject("Rock");
        }
        o->SetTag(tag);
        o->SetPosition(player->Position() + offset);
        o->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return *o;
    }
};

TEST(WorldPickup, OnePressTakesEveryItemInsideTheTriggerVolume) {
    TriggerScene scene;
    engine::Object& a = scene.Loose({0.5f, 0.0f, 0.0f});
    engine::Object& b = scene.Loose({-0.5f, 0.0f, 0.3f});
    engine::Object& far = scene.Loose({4.0f, 0.0f, 0.0f});
    // Several frames pass with two items already in the volume, which shows that contact alone
    // takes nothing. The log capture starts afterwards and records only what the key press causes.
    scene.Run(0.1f);
    EXPECT_TRUE(scene.inventory->inventoryItems.empty()) << "not without the key";
    engine::LogCapture log;
    scene.Tap(KeyCode::F);
    EXPECT_NE(scene.Placed(*a.GetComponent<BkInventory::Item>()), nullptr);
    EXPECT_NE(scene.Placed(*b.GetComponent<BkInventory::Item>()), nullptr);
    EXPECT_EQ(scene.Placed(*far.GetComponent<BkInventory::Item>()), nullptr);
    // The whole log is compared: one line for each of the two items in reach, and none for the far
    // one.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Other item has item component", "Other item has item component"}));
}

TEST(WorldPickup, ATriggerPickupTakesOnlyItemsTaggedAsItems) {
    TriggerScene scene;
    // The two objects each miss one half of the condition: the rock has the tag but no Item, the
    // other has an Item but the wrong tag.
    scene.Loose({0.5f, 0.0f, 0.0f}, false);
    engine::Object& untagged = scene.Loose({-0.5f, 0.0f, 0.0f}, true, "Untagged");
    scene.Step();
    engine::LogCapture log;
    scene.Tap(KeyCode::F);
    EXPECT_TRUE(scene.inventory->inventoryItems.empty());
    EXPECT_TRUE(untagged.ActiveSelf());
    EXPECT_TRUE(log.Contains("Other item equal null"));
    // This message also appears for the item that is refused for its tag, so the line in the log
    // does not by itself mean that something was picked up.
    EXPECT_TRUE(log.Contains("Other item has item component"));
}

TEST(WorldPickup, AClickOnAnItemTakesItOnlyInClickMode) {
    for (InteractionType mode : {InteractionType::clickToPickup, InteractionType::raycastFromCamera,
                                 InteractionType::triggerPickup}) {
        PickupScene scene(mode);
        BkInventory::Item& tin = scene.WorldItem(2.0f);
        tin.GetObject().AddComponent<BkInventory::TouchPickupInventoryItem>();
        // The pointer's ray into the world, as the game's camera casts it.
        engine::World* world = &scene.world;
        // The picker returns the object of the first collider hit, or null when the ray meets
        // nothing. It captures the world pointer by value, so it does not depend on the local
        // variable after this statement.
        scene.events->SetWorldPicker([world](engine::Vec2 p) -> engine::Object* {
            const auto ray = engine::Camera::Main(*world)->ScreenPointToRay(p);
            const auto hit = engine::Physics::Raycast(*world, ray);
            return hit ? &hit->collider->GetObject() : nullptr;
        });
        // The item's position is projected to the screen and the pointer moved there before press
        // and release, so in each mode the same click lands on the item and only the mode can
        // change the outcome.
        const engine::Vec3 onScreen =
            engine::Camera::Main(scene.world)->WorldToScreenPoint(tin.GetObject().Position());
        scene.MoveTo({onScreen.x, onScreen.y});
        scene.Press();
        scene.Release();
        EXPECT_EQ(scene.Placed(tin) != nullptr, mode == InteractionType::clickToPickup)
            << static_cast<int>(mode);
    }
}

}  // namespace
