#pragma once
// Plays a scenario headless: a fresh world holding the game's build list, the class-wide state of
// a new run, the randomness seeded, and the scripted player's inputs fed in at their times. After
// every frame it takes the state's fingerprint; it checks each expectation at its time and writes a
// timeline of the play (steps, outcomes and the log, each line with its time) when asked.

#include "app/Scenario.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlayResult {
    // Every frame's state fingerprint, in order.
    std::vector<std::uint64_t> hashes;
    // The expectations that failed, as the timeline names them.
    std::vector<std::string> failures;
    int expectations = 0;

    bool Passed() const { return failures.empty(); }
};

class ScenarioRunner {
  public:
    // `seed` overrides the scenario's own; `timeline`, when given, receives the readable play.
    static PlayResult Play(const Scenario& scenario, std::optional<std::uint32_t> seed = std::nullopt,
                           std::ostream* timeline = nullptr);
    // The fingerprints, one frame a line: "frame time hash" (hash in hexadecimal).
    static bool WriteRecord(const PlayResult& result, float frame, const std::string& file);
};

}  // namespace app
