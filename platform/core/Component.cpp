/*
 * Carries a component's requests to its world: changes of running state go to World, sequences and
 * delayed calls to the world's Scheduler. GetWorld dereferences object_, so those paths test
 * object_ first and do nothing for a component that is not attached. Sequences are keyed by the
 * component itself, delayed calls by its anchor.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/core/World.h"

namespace engine {

// object_, type_, anchor_ and state_ keep their defaults, so a copy of a running component starts
// unattached and Waiting.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() {
    // Holders of the shared anchor can outlive the component and must then find null, not a
    // dangling pointer.
    if (anchor_ && anchor_->component == this) {
        anchor_->component = nullptr;
    }
}

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (object_ != nullptr) {
        World::LayoutComponentChanged(*this);  // a disabled canvas hides its tree even while idle
    }
    // Only the flag changes here: enabling a Waiting component leaves running_ false and delivers
    // no hook.
    if (object_ == nullptr || state_ == State::Waiting || state_ == State::Destroyed ||
        !object_->ActiveInHierarchy()) {
        return;
    }
    if (enabled_ && !running_) {
        GetWorld().StartRunning(*this);
    } else if (!enabled_ && running_) {
        GetWorld().StopRunning(*this);
    }
}

SequenceId Component::StartSequence(Sequence sequence) {
    // Release gives up the sequence's ownership, so the refusal below has to destroy the handle
    // itself. The 0 it returns is the id StopSequence ignores.
    auto handle = sequence.Release();
    if (!handle) {
        return 0;
    }
    if (object_ == nullptr || !object_->ActiveInHierarchy() || state_ == State::Destroyed) {
        Log::Write("Sequence couldn't be started because " +
                   (object_ ? "the object " + object_->Name() : std::string("the component")) +
                   " is inactive");
        handle.destroy();
        return 0;
    }
    return GetWorld().GetScheduler().Start(*this, handle);
}

void Component::StopSequence(SequenceId id) {
    if (object_ != nullptr && id != 0) {
        GetWorld().GetScheduler().Stop(*this, id);
    }
}

void Component::StopAllSequences() {
    if (object_ != nullptr) {
        GetWorld().GetScheduler().Stop(*this);
    }
}

void Component::Invoke(std::string_view operation, float delay) {
    if (object_ == nullptr || state_ == State::Destroyed) {
        return;
    }
    // Unlike StartSequence, this does not ask whether the object is active.
    GetWorld().GetScheduler().Invoke(anchor_, operation, delay);
}

void Component::CancelInvoke() {
    if (object_ != nullptr) {
        GetWorld().GetScheduler().Cancel(*anchor_);
    }
}

void Component::CancelInvoke(std::string_view operation) {
    if (object_ != nullptr) {
        GetWorld().GetScheduler().Cancel(*anchor_, operation);
    }
}

bool Component::IsInvoking(std::string_view operation) const {
    return object_ != nullptr && GetWorld().GetScheduler().IsInvoking(*anchor_, operation);
}

bool Component::CallOperation(std::string_view operation) {
    if (const auto* op = type_ ? type_->FindOperation(operation) : nullptr) {
        (*op)(*this);
        return true;
    }
    return false;
}

}  // namespace engine
