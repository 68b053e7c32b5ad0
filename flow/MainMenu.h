#pragma once
// A minimal menu: load a configured scene, or quit.

#include "platform/core/Component.h"

#include <cstdint>

class MainMenu : public engine::Component {
  public:
    // Build index of the scene LoadDemoLevel loads.
    std::int32_t demoLevelId = 1;

    void LoadDemoLevel();
    void Quit();

    static void RegisterOperations(engine::Operations<MainMenu>& ops);
};
