/*
 * Empties the shared manager reference, so interstitial requests are skipped until it is set
 * again.
 */
#include "flow/FlowState.h"

#include "flow/ApplovinMaxManager.h"

void ResetFlowState() { ApplovinMaxManager::Instance = nullptr; }
