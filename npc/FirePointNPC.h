#pragma once
// Marks the point a soldier shoots from: the soldier takes the first one among its children.

#include "platform/core/Component.h"

class FirePointNPC : public engine::Component {};
