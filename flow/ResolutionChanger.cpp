/*
 * Fills the dropdown beside this component with the screen's modes as text, and later parses the
 * selected text back into a size for the screen. That text is the only link between the two steps,
 * so the format built in OnStart and the parsing in ChangeResolution must change together. Without
 * a dropdown both do nothing, and text that does not parse is logged and leaves the resolution
 * alone.
 */
#include "flow/ResolutionChanger.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/media/Screen.h"
#include "platform/ui/Dropdown.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
// A decimal integer filling the whole text.
std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so comparing stop with end rejects a
    // tail, as in "1080p". Empty text and numbers beyond int's range set the error instead.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}
}  // namespace

void ResolutionChanger::OnStart() {
    engine::Dropdown* dropdown = GetComponent<engine::Dropdown>();
    if (dropdown == nullptr) {
        return;
    }
    const engine::Screen& screen = GetWorld().Service<engine::Screen>();
    std::vector<std::string> entries;
    // Stays -1 when no listed mode has the screen's current size.
    int selected = -1;
    for (const engine::Resolution& mode : screen.resolutions) {
        // The refresh rate is not compared, so the last of several matching modes wins.
        if (mode.width == screen.Width() && mode.height == screen.Height()) {
            // Taken before the push below, so the size is this mode's own index: 0 for the first
            // mode.
            selected = static_cast<int>(entries.size());
        }
        entries.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height));
    }
    dropdown->AddOptions(entries);
    dropdown->SetValue(selected);
}

void ResolutionChanger::ChangeResolution() {
    engine::Dropdown* dropdown = GetComponent<engine::Dropdown>();
    if (dropdown == nullptr) {
        return;
    }
    const std::string text = dropdown->SelectedText();
    engine::Log::Write(text);
    const std::size_t split = text.find('x');
    if (split == std::string::npos) {
        engine::Log::Write("Resolution \"" + text + "\" is not width x height; the resolution stays");
        return;
    }
    // Parts after a second "x" are ignored, as a split into parts keeps only the first two.
    const std::string_view rest = std::string_view(text).substr(split + 1);
    // For "1920x1080" the split is 4, giving "1920" and a rest of "1080". With no second "x", find
    // returns npos and substr keeps the whole rest. These views point into text, which has to
    // outlive them.
    const std::string_view widthText = std::string_view(text).substr(0, split);
    const std::string_view heightText = rest.substr(0, rest.find('x'));
    engine::Log::Write(std::string(widthText) + " : " + std::string(heightText));
    const std::optional<int> width = ParseWhole(widthText);
    const std::optional<int> height = ParseWhole(heightText);
    if (!width || !height) {
        engine::Log::Write("Resolution \"" + text + "\" is not width x height; the resolution stays");
        return;
    }
    GetWorld().Service<engine::Screen>().SetResolution(*width, *height, fullscreen);
}

void ResolutionChanger::RegisterOperations(engine::Operations<ResolutionChanger>& ops) {
    ops.Add("ChangeResolution", &ResolutionChanger::ChangeResolution);
}
