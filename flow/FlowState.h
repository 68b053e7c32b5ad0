#pragma once
// The game flow's class-wide values, put back as a fresh run has them (between tests, or when a
// new world starts in the same process).

void ResetFlowState();
