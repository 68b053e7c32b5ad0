#pragma once
// A UI text label: the string it shows, in the graphic's colour.

#include "platform/ui/Graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
};

}  // namespace engine
