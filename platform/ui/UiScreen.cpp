#include "platform/ui/UiScreen.h"

#include "platform/core/World.h"

namespace engine {

Vec2 UiScreen::SizeOf(const World& world) {
    const UiScreen* screen = world.FindService<UiScreen>();
    return screen != nullptr ? screen->size : kDefaultSize;
}

}  // namespace engine
