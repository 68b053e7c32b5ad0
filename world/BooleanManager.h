#pragma once
// A marker component the scenes carry; it holds no data and nothing in the game looks it up.

#include "platform/core/Component.h"

class BooleanManager : public engine::Component {};
