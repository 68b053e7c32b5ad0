#include "platform/media/Camera.h"

#include "platform/core/World.h"
#include "platform/media/Screen.h"

#include <cmath>

namespace engine {

Camera* Camera::Main(const World& world) {
    // Through the component index rather than the tag, so that asking every frame (the world
    // picker does) costs what the cameras cost, not what the objects do.
    for (Camera* camera : world.FindAll<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->GetObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

Vec2 Camera::ScreenSize() const {
    // Screen is a per-world service; the const search keeps a read from creating one.
    const World& world = GetWorld();
    if (const Screen* screen = world.FindService<Screen>()) {
        return Vec2(static_cast<float>(screen->Width()), static_cast<float>(screen->Height()));
    }
    const auto& size = world.Definition().screen;
    return Vec2(static_cast<float>(size.width), static_cast<float>(size.height));
}

float Camera::Aspect() const {
    const Vec2 size = ScreenSize();
    return size.x / size.y;
}

float Camera::TanHalfFov() const {
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float fov = Clamp(fieldOfView, 0.01f, 179.0f);
    return std::tan(fov * 0.5f * kDegToRad);
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint) const {
    const float tanHalf = TanHalfFov();
    // Direction in the camera's own frame towards the point on the plane one unit ahead.
    const Vec3 local((viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                     (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Object& self = GetObject();
    Ray ray;
    ray.origin = self.Position() + self.TransformDirection(local * nearClipPlane);
    ray.direction = Normalized(self.TransformDirection(local));
    return ray;
}

Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    const Vec2 size = ScreenSize();
    return ViewportPointToRay(Vec2(screenPoint.x / size.x, screenPoint.y / size.y));
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    const Object& self = GetObject();
    const Vec3 local = self.InverseTransformDirection(worldPoint - self.Position());
    const Vec2 size = ScreenSize();
    if (std::abs(local.z) < 1e-6f) {
        return Vec3(size.x * 0.5f, size.y * 0.5f, local.z);
    }
    const float tanHalf = TanHalfFov();
    const float vx = local.x / (local.z * tanHalf * Aspect());
    const float vy = local.y / (local.z * tanHalf);
    return Vec3((vx + 1.0f) * 0.5f * size.x, (vy + 1.0f) * 0.5f * size.y, local.z);
}

}  // namespace engine
