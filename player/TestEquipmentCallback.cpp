/*
 * Writes one log line when called, and registers that call by name so that it can be bound.
 */
#include "player/TestEquipmentCallback.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

void TestEquipmentCallback::TestCallBack() {
    engine::Log::Write(GetObject().Name() + " (" + Type().name + "): Callback");
}

void TestEquipmentCallback::RegisterOperations(engine::Operations<TestEquipmentCallback>& ops) {
    ops.Add("TestCallBack", &TestEquipmentCallback::TestCallBack);
}
