#pragma once
// An animation state machine, stood in by its bookkeeping: the state each layer is in, the
// parameters and the layer weights. The scene may declare a layer's states; an empty list takes any
// name. Every accepted Play is recorded so that tests can read back what was played.

#include "platform/core/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
  public:
    struct Layer {
        std::string name;
        float weight = 1.0f;
        std::vector<std::string> states;  // declared states; empty accepts any
        std::string currentState;
    };
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        ParameterType type = ParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // also a trigger's pending flag
    };
    struct StatePlay {
        std::string state;
        int layer = 0;
        double time = 0.0;
        std::uint64_t frame = 0;
    };

    // Starts with the base layer at weight 1.
    Animator();
    // Copies the layers (in their current states) and parameters; a copy has no play records.
    Animator(const Animator& other);

    // Scene setup: adds a layer and returns its index.
    int AddLayer(std::string name, float weight = 0.0f, std::vector<std::string> states = {});
    void AddStates(int layer, std::vector<std::string> states);
    void AddParameter(std::string name, ParameterType type);

    // Plays `state` on `layer` (-1: the first layer that has it, else the base layer). Does nothing,
    // with a log line, when the animator is not running or the state is unknown.
    void Play(std::string_view state, int layer = -1);
    // The state the layer is in; empty before anything played or for a layer that does not exist.
    std::string CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    const Layer* GetLayer(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Setting a parameter the animator lacks adds it with that type; setting one of another type
    // is refused with a log line.
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // A trigger stays set until a state machine would consume it; here ResetTrigger clears it.
    bool IsTriggerSet(std::string_view name) const;
    const std::map<std::string, Parameter, std::less<>>& Parameters() const { return parameters_; }

    const std::vector<StatePlay>& Played() const { return played_; }
    int CountPlayed(std::string_view state) const;
    void ClearPlayed() { played_.clear(); }

  private:
    Parameter* Writable(std::string_view name, ParameterType type);
    const Parameter* Readable(std::string_view name, ParameterType type) const;
    bool ValidLayer(int layer, std::string_view operation) const;
    static bool Declares(const Layer& layer, std::string_view state);

    std::vector<Layer> layers_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<StatePlay> played_;
};

}  // namespace engine
