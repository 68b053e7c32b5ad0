#pragma once
// The soldiers and zombies of a scene, as kept in its "_charactersData" save file. The npc arrays run
// in parallel with one element per soldier, the zombie arrays with one element per zombie.

#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace BkInventory {

struct CharactersData {
    // Each soldier's name in the character catalogue.
    std::vector<std::string> npcName;
    std::vector<engine::Vec3> npcPos;
    std::vector<engine::Quat> npcRot;
    // Reserved: always one zero vector per soldier, whatever was stored.
    std::vector<engine::Vec3> npcCurrentTarget;
    // The world point each soldier looks at.
    std::vector<engine::Vec3> npcLookAtTarget;
    std::vector<engine::Vec3> zombiePos;
    std::vector<engine::Quat> zombieRot;
    std::vector<bool> zombieIsWorried;

    CharactersData() = default;
};

}  // namespace BkInventory
