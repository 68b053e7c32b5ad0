#pragma once
// A UI picture: a sprite tinted by the graphic's colour, optionally filled only in part (progress
// meters show their amount through the fill).

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
  public:
    Sprite sprite;

    // Fraction of the picture shown, 0 … 1.
    float FillAmount() const { return fillAmount_; }
    // Values outside 0 … 1 are clamped; NaN counts as 0.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
