#pragma once
// Fills the dropdown on its own object with the screen's supported resolutions ("1920x1080"),
// selects the current one, and applies the chosen entry.

#include "platform/core/Component.h"

class ResolutionChanger : public engine::Component {
  public:
    // Passed with every resolution change.
    bool fullscreen = true;

    void OnStart() override;
    // Wired to the dropdown's value change.
    void ChangeResolution();

    static void RegisterOperations(engine::Operations<ResolutionChanger>& ops);
};
