/*
 * Does its one piece of work at creation, by marking its own object persistent.
 */
#include "world/DontDestroyInstance.h"

#include "platform/core/Object.h"

void DontDestroyInstance::OnCreate() { GetObject().SetPersistent(true); }
