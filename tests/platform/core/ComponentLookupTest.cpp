// Lookup by type learns, per component type, where each looked-up type sits in it. Interfaces that a
// component implements beside Component sit at different places in different types.

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace {

struct Opens {
    virtual ~Opens() = default;
    virtual int Open() = 0;
};
struct Closes {
    virtual ~Closes() = default;
    virtual int Close() = 0;
};

class Door : public engine::Component, public Opens, public Closes {
  public:
    int Open() override { return 1; }
    int Close() override { return 2; }
};
class Hatch : public engine::Component, public Closes {
  public:
    int Close() override { return 3; }
};
class Window : public Door {};

TEST(ComponentLookupTest, InterfacesAreFoundWhereEachTypeKeepsThem) {
    engine::World world;
    engine::Object& o = world.CreateObject("Wall");
    Hatch* hatch = o.AddComponent<Hatch>();
    Door* door = o.AddComponent<Door>();
    Window* window = o.AddComponent<Window>();
    for (int pass = 0; pass < 2; ++pass) {  // the first learns, the second uses what was learnt
        SCOPED_TRACE(pass);
        EXPECT_EQ(engine::Object::As<Closes>(*hatch), dynamic_cast<Closes*>(hatch));
        EXPECT_EQ(engine::Object::As<Opens>(*hatch), nullptr);
        EXPECT_EQ(engine::Object::As<Opens>(*door), static_cast<Opens*>(door));
        EXPECT_EQ(engine::Object::As<Closes>(*door), static_cast<Closes*>(door));
        EXPECT_EQ(engine::Object::As<Closes>(*window), static_cast<Closes*>(window));
        EXPECT_EQ(engine::Object::As<Door>(*window), window);
        EXPECT_EQ(engine::Object::As<Window>(*door), nullptr);
        EXPECT_EQ(o.GetComponent<Closes>()->Close(), 3);
        EXPECT_EQ(o.GetComponent<Opens>()->Open(), 1);
        EXPECT_EQ(o.GetComponents<Closes>().size(), 3u);
    }
}

}  // namespace
