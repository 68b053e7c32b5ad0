/*
 * Checks how the main camera is chosen and how pixels and world rays map onto each other. The
 * choice depends on tag, active object, enabled component and creation order. The ray tests share
 * a fixture with an 800 x 400 screen, a 90 degree vertical field of view and a camera away from
 * the origin, so that expected directions are small whole numbers and a forgotten camera position
 * shows up. One test goes from pixel to ray, the other also goes back again.
 */
#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Screen.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Compares by component within a tolerance, since the rays go through trigonometry and a
// normalisation.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    World world;
    world.CreateObject("Minimap").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), nullptr) << "untagged cameras are not the main one";

    Object& hidden = world.CreateObject("Hidden");
    hidden.SetTag("MainCamera");
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    // This one is ruled out by its disabled component, the one before by its inactive object; both
    // carry the right tag and come earlier.
    Object& off = world.CreateObject("Off");
    off.SetTag("MainCamera");
    off.AddComponent<Camera>()->SetEnabled(false);
    Object& player = world.CreateObject("Player Camera");
    player.SetTag("MainCamera");
    Camera* expected = player.AddComponent<Camera>();
    Object& later = world.CreateObject("Later");
    later.SetTag("MainCamera");
    later.AddComponent<Camera>();

    EXPECT_EQ(Camera::Main(world), expected);
    world.DestroyImmediate(player);
    // With the first match gone the next one in creation order takes over, so the choice is not
    // kept from the earlier call.
    EXPECT_EQ(Camera::Main(world), later.GetComponent<Camera>());
}

class ScreenRayTest : public ::testing::Test {
  protected:
    World world;
    Object& eye = world.CreateObject("Eye");
    Camera* camera = eye.AddComponent<Camera>();
    void SetUp() override {
        // 800 / 400 gives the aspect of 2 that widens the horizontal directions below.
        world.Service<engine::Screen>().SetCurrent({800, 400, 60});
        camera->fieldOfView = 90.0f;  // tan(45°) = 1: the screen's top edge is 45° up
        camera->nearClipPlane = 0.5f;
        eye.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    }
};

TEST_F(ScreenRayTest, ScreenPointsMapToDirectionsThroughTheFrustum) {
    struct Case {
        Vec2 point;
        Vec3 direction;  // unnormalised, in the camera's frame
    };
    const Case cases[] = {
        {{400, 200}, {0, 0, 1}},  // centre: straight ahead
        {{400, 400}, {0, 1, 1}},  // top edge
        {{800, 200}, {2, 0, 1}},  // right edge; aspect 2
        {{0, 0}, {-2, -1, 1}},    // bottom-left corner: pixels count from there
    };
    for (const Case& c : cases) {
        const engine::Ray ray = camera->ScreenPointToRay(c.point);
        ExpectNear(ray.direction, engine::Normalized(c.direction));
        // Rays start on the near plane, not at the eye. The directions have z = 1, so times 0.5
        // they reach depth 0.5: for the right edge the origin is (1, 2, 3) + (1, 0, 0.5).
        ExpectNear(ray.origin, Vec3(1.0f, 2.0f, 3.0f) + c.direction * 0.5f);
    }
}

TEST_F(ScreenRayTest, FollowsTheCameraTransformAndRoundTripsThroughWorldToScreen) {
    eye.SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));  // facing +x
    ExpectNear(camera->ScreenPointToRay(Vec2(400, 200)).direction, Vec3(1, 0, 0));
    // In the camera's frame the right edge is (2, 0, 1). After the yaw its z points along world +x
    // and its x along world -z, giving (1, 0, -2).
    ExpectNear(camera->ScreenPointToRay(Vec2(800, 200)).direction, engine::Normalized(Vec3(1, 0, -2)));

    // Turned about all three axes, so a wrong rotation order or a missing inverse cannot cancel
    // out.
    eye.SetRotation(engine::Euler(-20.0f, 35.0f, 10.0f));
    const Vec2 pixel(123.0f, 321.0f);
    const engine::Ray ray = camera->ScreenPointToRay(pixel);
    // Any distance along the ray lands on the same pixel; 7 is just one of them.
    const Vec3 screen = camera->WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    // A positive depth means the point is in front of the camera.
    EXPECT_GT(screen.z, 0.0f);
}

}  // namespace
