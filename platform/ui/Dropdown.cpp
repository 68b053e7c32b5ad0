#include "platform/ui/Dropdown.h"

#include "platform/ui/Text.h"

#include <algorithm>

namespace engine {

void Dropdown::SetValue(int index) { Set(index, true); }

void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

std::string Dropdown::SelectedText() const {
    if (value_ < 0 || value_ >= static_cast<int>(options.size())) {
        return {};
    }
    return options[static_cast<std::size_t>(value_)].text;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options.push_back({text, {}});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get()) {
        caption->text = SelectedText();
    }
}

void Dropdown::Set(int index, bool notify) {
    // A request for another index counts as a change even when clamping lands on the current one,
    // so asking for −1 always reports the first entry.
    if (index == value_ || options.empty()) {
        return;
    }
    value_ = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify) {
        onValueChanged.Invoke();
    }
}

}  // namespace engine
