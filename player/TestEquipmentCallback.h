#pragma once
// A designer's probe for equipment-panel signals: bound to one, it logs that the call arrived.

#include "platform/core/Component.h"

class TestEquipmentCallback : public engine::Component {
  public:
    // Logs this component, by its object and type, followed by ": Callback".
    void TestCallBack();

    static void RegisterOperations(engine::Operations<TestEquipmentCallback>& ops);
};
