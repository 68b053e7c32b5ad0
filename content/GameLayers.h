#pragma once
// The project's own physics layers besides the engine's named ones: the player's body, the
// characters' body parts and the cover points. Sight rays pass them by, so that a character's eyes
// meet the player's camera (inside the player's body) and other characters' standing colliders,
// while the weapons still hit the body parts.

namespace content {

class GameLayers {
  public:
    static constexpr int kPlayer = 9;
    static constexpr int kHitbox = 10;
    static constexpr int kCover = 11;

    // Names the layers "Player", "Hitbox" and "Cover", as the project settings do.
    static void Name();
    // What the characters' sight rays hit: what any ray hits but the layers above and "Dead".
    static int SightMask();
    // What the characters' look-around gathers: what any ray hits but body parts and cover points.
    static int OverlapMask();
};

}  // namespace content
