#pragma once
// The default game's soldier and cover point, as a designer builds them. The soldier stands on a
// capsule with a navigation agent; its eyes (an eye-height child) carry its vision, its spine,
// shoulder and arm form the aiming chain that points the rifle (with the fire point at its muzzle),
// its head, chest and legs are body parts on the hitbox layer linked to its loot box, and it
// answers its animations' footstep events. A cover point is a small trigger on the cover layer at its
// origin on the ground.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

class SoldierTemplate {
  public:
    // Builds the soldier template (names the game's layers first).
    static engine::Object& Create(engine::World& world);
    // Builds the cover point template.
    static engine::Object& CreateCoverPoint(engine::World& world);
};

}  // namespace content
