#pragma once
// A list of options with one selected. Setting the selected index clamps it into the list (so −1
// selects the first entry) and runs the change handlers whenever the requested index differs from
// the current one; an empty list keeps its index and runs nothing. The caption text, when set,
// shows the selected option.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {

class Text;

class Dropdown : public Component {
  public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Signal onValueChanged;

    int Value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The selected option's text; empty when the list is empty.
    std::string SelectedText() const;

    void AddOptions(const std::vector<std::string>& texts);
    // Empties the list and selects index 0.
    void ClearOptions();
    // Shows the selected option in the caption.
    void RefreshShownValue();

  private:
    void Set(int index, bool notify);

    int value_ = 0;
};

}  // namespace engine
