#pragma once
// A perspective view from its object's transform (looking along its forward axis) onto the world
// Screen. Screen points are pixels from the bottom-left corner; z of a screen point is the distance
// in front of the camera.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class World;

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera on an active object tagged "MainCamera", in creation order; none
    // when there is no such camera.
    static Camera* Main(const World& world);

    // Width over height of the screen it draws to.
    float Aspect() const;
    // The ray from the near plane through the screen point (its direction normalised).
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    // Pixel position and distance along the view axis; z < 0 means behind the camera.
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
    // Same, with the screen as 0 … 1 in both axes.
    Ray ViewportPointToRay(Vec2 viewportPoint) const;

  private:
    Vec2 ScreenSize() const;
    float TanHalfFov() const;
};

}  // namespace engine
