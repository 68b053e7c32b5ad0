#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;  // also maps NaN to 0
}

}  // namespace engine
