#pragma once
// Everything of the engine core in one include, for tests and tools.

#include "platform/core/ClassWideState.h"
#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Signal.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
