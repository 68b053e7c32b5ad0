#pragma once
// The plain pieces levels are dressed with: solid boxes, trigger volumes, items lying loose, the
// template of an item by title, and a quiet speaker.

#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Object;
class World;
}  // namespace engine

namespace BkInventory {
class Item;
class SaveData;
}  // namespace BkInventory

namespace content {
struct GameTemplates;
}

namespace content::props {

// A solid box of `size` centred at `centre`.
engine::Object& Solid(engine::World& world, const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                      engine::Object* parent = nullptr);
// A trigger volume: a unit box scaled to `size`.
engine::Object& Volume(engine::World& world, const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                       engine::Object* parent = nullptr);
// The item on the template titled `title`, or none.
BkInventory::Item* TemplateItem(const std::vector<engine::Object*>& templates, const std::string& title);
// A copy of the item titled `title` lying at `at`.
void Loose(engine::World& world, const std::vector<engine::Object*>& templates, const std::string& title,
           engine::Vec3 at);
// A crate tagged "LootBox" that fills itself with `count` random items of those titled.
engine::Object& Crate(engine::World& world, const std::vector<engine::Object*>& templates,
                      const std::string& name, engine::Vec3 at, const std::vector<std::string>& titles,
                      int count);
// The template every zombie is copied from.
engine::Object& ZombieTemplate(engine::World& world);
// A copy of the game's zombie standing with its feet at `feet`.
engine::Object& Zombie(engine::World& world, const GameTemplates& templates, engine::Vec3 feet);
// The scene's save controller (F5 saves, F9 loads) with the catalogue (the items, the soldier and
// the zombie), which loads and level transitions rebuild the scene from, and the player rig a load
// after the player's death makes the player again from.
BkInventory::SaveData& SaveController(engine::World& world, const GameTemplates& templates);
// The way into another level: a trigger volume that keeps this scene's loose items and loot and
// loads the scene `sceneId`.
engine::Object& LevelWay(engine::World& world, const std::string& name, engine::Vec3 centre,
                         engine::Vec3 size, int sceneId);
// Where the player comes into the level; `movePlayer` brings the player here on arrival.
engine::Object& LevelEntry(engine::World& world, const std::string& name, engine::Vec3 at, bool movePlayer);
// Puts every top-level object created after `root` under it, where it stands: gathers what the
// builders lay out at the top level of the world into one object.
void GatherUnder(engine::World& world, engine::Object& root);
// An audio source that waits to be told to play.
engine::AudioSource& Speaker(engine::Object& o);

}  // namespace content::props
