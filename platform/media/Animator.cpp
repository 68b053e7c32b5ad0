/*
 * Keeps animation state as plain data: layers, each with a weight, a list of declared states and a
 * current state, and typed parameters looked up by name. Play picks a layer, checks that it
 * accepts the state, makes it current and appends a record to played_, which CountPlayed searches.
 * Setters go through Writable, which creates a missing parameter, and getters through Readable,
 * which does not. Setting a parameter only stores its value and starts no state, and a trigger
 * stays set until ResetTrigger.
 */
#include "platform/media/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
const char* TypeName(Animator::ParameterType type) {
    switch (type) {
        case Animator::ParameterType::Float:
            return "float";
        case Animator::ParameterType::Int:
            return "int";
        case Animator::ParameterType::Bool:
            return "bool";
        case Animator::ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// Layer 0 exists from construction, so the first AddLayer returns 1. Its empty state list makes it
// accept whatever state name it is given.
Animator::Animator() { layers_.push_back(Layer{"Base Layer", 1.0f, {}, {}}); }

// The play history is left out, so a copy counts no plays, though the current state of each layer
// comes along with the layers.
Animator::Animator(const Animator& other)
    : Component(other), layers_(other.layers_), parameters_(other.parameters_) {}

int Animator::AddLayer(std::string name, float weight, std::vector<std::string> states) {
    layers_.push_back(Layer{std::move(name), Clamp(weight, 0.0f, 1.0f), std::move(states), {}});
    return static_cast<int>(layers_.size()) - 1;
}

void Animator::AddStates(int layer, std::vector<std::string> states) {
    if (!ValidLayer(layer, "AddStates")) {
        return;
    }
    auto& list = layers_[static_cast<std::size_t>(layer)].states;
    list.insert(list.end(), std::make_move_iterator(states.begin()), std::make_move_iterator(states.end()));
}

void Animator::AddParameter(std::string name, ParameterType type) {
    Parameter p;
    p.type = type;
    // Declaring a name again replaces its type and puts its value back to the default.
    parameters_.insert_or_assign(std::move(name), p);
}

// An empty list means the layer's states are not known, and it accepts any name.
bool Animator::Declares(const Layer& layer, std::string_view state) {
    return layer.states.empty() ||
           std::find(layer.states.begin(), layer.states.end(), state) != layer.states.end();
}

void Animator::Play(std::string_view state, int layer) {
    const std::string& owner = GetObject().Name();
    // A refused call leaves the current state and the history as they were.
    if (!IsActiveAndEnabled()) {
        Log::Write("Animator on '" + owner + "' is not playing: cannot play state '" + std::string(state) +
                   "'");
        return;
    }
    if (layer < 0) {
        // Like a state machine looking the name up: the first layer that declares it.
        layer = 0;
        // Layers with an empty list are passed over because they would match every name and hide a
        // later layer that really declares the state. With an empty base layer and "Reload"
        // declared on layer 1, "Reload" plays on 1, while a name declared nowhere falls back to
        // layer 0.
        for (std::size_t i = 0; i < layers_.size(); ++i) {
            if (!layers_[i].states.empty() && Declares(layers_[i], state)) {
                layer = static_cast<int>(i);
                break;
            }
        }
    }
    if (!ValidLayer(layer, "Play")) {
        return;
    }
    Layer& target = layers_[static_cast<std::size_t>(layer)];
    if (!Declares(target, state)) {
        Log::Write("Animator on '" + owner + "': state '" + std::string(state) + "' could not be found");
        return;
    }
    target.currentState = std::string(state);
    // Playing the state that is already current adds a record as well, so CountPlayed counts calls
    // that succeeded, not changes of state.
    played_.push_back(
        StatePlay{std::string(state), layer, GetWorld().GetTime().time, GetWorld().GetTime().frameCount});
}

std::string Animator::CurrentState(int layer) const {
    const Layer* l = GetLayer(layer);
    return l ? l->currentState : std::string();
}

bool Animator::IsInState(std::string_view state, int layer) const {
    const Layer* l = GetLayer(layer);
    return l && l->currentState == state;
}

// Answers null without logging, which lets the read-only queries fall back to an empty name, false
// or 0; the calls that change a layer use ValidLayer, which logs.
const Animator::Layer* Animator::GetLayer(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(layer)];
}

float Animator::GetLayerWeight(int layer) const {
    const Layer* l = GetLayer(layer);
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // NaN would pass through the clamp unchanged, so a weight that is not finite is dropped and
    // the old one stays.
    if (!ValidLayer(layer, "SetLayerWeight") || !std::isfinite(weight)) {
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = Clamp(weight, 0.0f, 1.0f);
}

bool Animator::ValidLayer(int layer, std::string_view operation) const {
    if (layer >= 0 && layer < LayerCount()) {
        return true;
    }
    Log::Write("Animator on '" + GetObject().Name() + "': " + std::string(operation) + " on layer " +
               std::to_string(layer) + ", which it does not have (" + std::to_string(LayerCount()) +
               " layers)");
    return false;
}

bool Animator::HasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

// The first write to an undeclared name fixes its type. After SetBool creates a parameter,
// SetTrigger on the same name logs the mismatch and changes nothing.
Animator::Parameter* Animator::Writable(std::string_view name, ParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Parameter p;
        p.type = type;
        it = parameters_.emplace(std::string(name), p).first;
    }
    if (it->second.type != type) {
        Log::Write("Animator on '" + GetObject().Name() + "': parameter '" + std::string(name) + "' is a " +
                   TypeName(it->second.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &it->second;
}

// A missing name and a wrong type look alike to the caller: the getters return false or 0 and log
// nothing.
const Animator::Parameter* Animator::Readable(std::string_view name, ParameterType type) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.type == type ? &it->second : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Writable(name, ParameterType::Bool)) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Bool);
    return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Writable(name, ParameterType::Float)) {
        p->floatValue = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Writable(name, ParameterType::Int)) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterType::Trigger)) {
        // Triggers share boolValue with bools and only the type tells them apart, so GetBool on a
        // set trigger returns false.
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Writable(name, ParameterType::Trigger)) {
        p->boolValue = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Readable(name, ParameterType::Trigger);
    return p && p->boolValue;
}

// Counts over all layers together, by exact name.
int Animator::CountPlayed(std::string_view state) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const StatePlay& p) { return p.state == state; }));
}

}  // namespace engine
