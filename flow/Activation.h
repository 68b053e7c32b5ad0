#pragma once
// Switching a designer-set scene object that may be left empty: an empty reference is skipped.

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

inline void SetActiveIfSet(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* target = object.Get()) {
        target->SetActive(active);
    }
}
