/*
 * Gives the screen size as floats: the service's current `size` when the world has that service,
 * otherwise the width and height from the world definition.
 */
#include "platform/ui/UiScreen.h"

#include "platform/core/World.h"

namespace engine {

UiScreen::UiScreen(World& world) : size(DefinedSize(world)) {}

Vec2 UiScreen::DefinedSize(const World& world) {
    const auto& screen = world.Definition().screen;
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

Vec2 UiScreen::SizeOf(const World& world) {
    const UiScreen* screen = world.FindService<UiScreen>();
    return screen != nullptr ? screen->size : DefinedSize(world);
}

}  // namespace engine
