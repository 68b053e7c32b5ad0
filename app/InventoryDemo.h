#pragma once
// The inventory at work, headless: items picked up into the 5 × 4 backpack, a weapon equipped into
// its holster, a split, an automatic stack, a use and a drop, with a text picture after each step.

namespace app {
void RunInventoryDemo();
// A crate searched, and items dragged with the pointer between the loot grid, the backpack and a
// holster: a merge, a fall back and a drop outside the window, then the loot return.
void RunLootDemo();
}  // namespace app
