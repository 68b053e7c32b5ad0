/*
 * Renames its object on creation, whatever name it carried before.
 */
#include "npc/NameFix.h"

#include "platform/core/Object.h"

void NameFix::OnCreate() { GetObject().SetName("GamePrefab"); }
