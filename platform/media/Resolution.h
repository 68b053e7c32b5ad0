#pragma once
// A display mode: size in pixels and refresh rate in hertz.

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

}  // namespace engine
