#pragma once
// Class-wide values (static fields: the game's shared flags and lists, the engine's log sink,
// data folder and random source) outlive every world. Each folder that keeps some has one reset
// that puts them back as a fresh start of the program has them, registered here from the file
// that defines those values; fixtures and the app call ResetAll between runs, so that one test or
// scenario never leaks into the next.
//
// Call ResetAll before a run builds its world, not while one is alive: the next collider made
// would share its creation order with one that still exists.

namespace engine {

class ClassWideState {
  public:
    using Reset = void (*)();

    // Makes a folder's reset known. Returns true, so that a file can register from a
    // namespace-scope initialiser:
    //   const bool registered = engine::ClassWideState::Register(&ResetInventory);
    static bool Register(Reset reset);
    // The engine core's own reset, then every registered one in the order registered.
    static void ResetAll();
};

// Resets when made: as the first member of a fixture, before the members after it (its world)
// are made.
struct FreshClassWideState {
    FreshClassWideState() { ClassWideState::ResetAll(); }
};

}  // namespace engine
