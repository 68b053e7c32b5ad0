#pragma once
// The player's equipment at work, headless: an item taken from the world with the use key, a crate
// and a dead soldier searched with the pickup key, weapons switched by key and by slot button, the
// last grenade thrown, a barricade built with three wood and a timed action counting down, with the
// log and a picture of the grids after each step.

namespace app {
void RunEquipmentDemo();
}
