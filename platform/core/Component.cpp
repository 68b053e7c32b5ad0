#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

Component::Component(const Component& other) : enabled_(other.enabled_) {}

Component::~Component() {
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
    World& world = GetWorld();
    handle.promise().world = &world;
    const SequenceId id = world.nextSequenceId_++;
    world.sequences_.push_back({id, this, handle});
    world.ResumeSequence(world.sequences_.size() - 1);
    return id;
}

void Component::StopSequence(SequenceId id) {
    if (object_ != nullptr && id != 0) {
        GetWorld().StopSequences(*this, id);
    }
}

void Component::StopAllSequences() {
    if (object_ != nullptr) {
        GetWorld().StopSequences(*this);
    }
}

void Component::Invoke(std::string_view operation, float delay) {
    if (object_ == nullptr || state_ == State::Destroyed) {
        return;
    }
    World& world = GetWorld();
    world.delayedCalls_.push_back(
        {anchor_, std::string(operation), world.time_.time + std::max(0.0f, delay)});
}

void Component::CancelInvoke() {
    if (object_ != nullptr) {
        std::erase_if(GetWorld().delayedCalls_, [this](const auto& call) { return call.owner == anchor_; });
    }
}

void Component::CancelInvoke(std::string_view operation) {
    if (object_ != nullptr) {
        std::erase_if(GetWorld().delayedCalls_, [this, operation](const auto& call) {
            return call.owner == anchor_ && call.operation == operation;
        });
    }
}

bool Component::IsInvoking(std::string_view operation) const {
    if (object_ == nullptr) {
        return false;
    }
    const auto& calls = GetWorld().delayedCalls_;
    return std::any_of(calls.begin(), calls.end(), [this, operation](const auto& call) {
        return call.owner == anchor_ && call.operation == operation;
    });
}

bool Component::CallOperation(std::string_view operation) {
    if (const auto* op = type_ ? type_->FindOperation(operation) : nullptr) {
        (*op)(*this);
        return true;
    }
    return false;
}

}  // namespace engine
