/*
 * Makes the barricade template, its price and the two preview tints. The wood template is found by
 * title first, because the asset's cost points at it; the asset then ties object, menu text and
 * price together.
 */
#include "content/Buildings.h"

#include "inventory/Item.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/media/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "player/ObjectPlaceUtility.h"

#include <memory>
#include <string_view>

namespace content {

namespace {

// Returns the first template whose Item has exactly this title, skipping templates without an
// Item. A miss is logged and gives null, which the caller has to check.
engine::Object* TemplateTitled(const std::vector<engine::Object*>& templates, std::string_view title) {
    for (engine::Object* t : templates) {
        if (const auto* item = t->GetComponent<BkInventory::Item>();
            item != nullptr && item->title == title) {
            return t;
        }
    }
    engine::Log::Write("Buildings: no item template titled " + std::string(title));
    return nullptr;
}

}  // namespace

Buildings Buildings::Create(engine::World& world, const std::vector<engine::Object*>& itemTemplates) {
    Buildings buildings;
    buildings.canBuild = engine::Material::Make("preview_can_build", {0.3f, 0.9f, 0.3f, 0.5f});
    buildings.cantBuild = engine::Material::Make("preview_cant_build", {0.9f, 0.2f, 0.2f, 0.5f});

    engine::Object* wood = TemplateTitled(itemTemplates, "Wood");
    // Without wood the result still carries both preview materials, but `assets` stays empty.
    if (wood == nullptr) {
        return buildings;  // a barricade that cost nothing would be free for the taking
    }

    // A plank wall, standing on its base. The whole building ignores rays, so that its preview does
    // not stand in the way of the rays that place it.
    engine::Object& barricade = world.CreateTemplate("Barricade");
    barricade.SetLayer(engine::Layers::kIgnoreRaycast);
    barricade.AddComponent<engine::MeshRenderer>()->sharedMaterial = engine::Material::Make("planks");
    barricade.AddComponent<BraskFPS::ObjectPlaceUtility>()->tagForObjectPlace = "Terrain";
    auto* wall = barricade.AddComponent<engine::BoxCollider>();
    // Half of the 1.2 height, so the box spans 0 to 1.2 above the object's origin and its base
    // lies at the origin.
    wall->center = {0.0f, 0.6f, 0.0f};
    wall->size = {2.4f, 1.2f, 0.3f};

    auto asset = std::make_shared<BraskFPS::BuildingAsset>();
    asset->BuildingName = "Barricade";
    asset->Description = "A wall of planks that stops a charge. Costs three wood.";
    asset->BuildingObject = &barricade;
    asset->BuildingIcon = engine::Sprite{"icon_barricade", {64.0f, 64.0f}};
    // Costs and amounts pair up by index: entry 0 is wood and 3, so another cost needs an entry in
    // both lists.
    asset->buildingCostItems = {wood};
    asset->builingCostItemsAmont = {3};
    buildings.assets.push_back(asset);
    return buildings;
}

}  // namespace content
