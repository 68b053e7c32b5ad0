/*
 * Plays a scripted scenario against a live world, one frame of fixed length at a time. Play resets
 * the class-wide state, lets a Session run the steps, and resets it again once the session is
 * gone. In each frame the session first finishes last frame's taps and clicks and advances a drag,
 * then applies the steps now due, aims the camera, steps the world, records its hash and copies
 * new log lines to the timeline. Expectations read the captured log or a named value, and a miss
 * joins the failures that decide the result.
 */
#include "app/ScenarioRunner.h"

#include "app/ScenarioValues.h"
#include "app/StateHash.h"
#include "content/BuildList.h"
#include "inventory/InventoryItem.h"
#include "inventory/Item.h"
#include "platform/core/ClassWideState.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/kits/ads/MaxSdk.h"
#include "platform/kits/shooter/PlayerController.h"
#include "platform/ui/RectTransform.h"

#include <glm/trigonometric.hpp>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace app {

namespace {

using Kind = ScenarioStep::Kind;

// The finger a click taps with, apart from the ones a scenario moves itself.
constexpr int kClickFinger = 9;

// Every class-wide value of the game as a new run has it, in the data folder chosen for the run.
void FreshRun(std::uint32_t seed) {
    // The folder is held in a local across the reset and put back before the preferences are
    // reloaded. Seeding comes last, so nothing done during the reset can use up part of the play's
    // random sequence.
    const std::filesystem::path folder = engine::Files::DataFolder();
    engine::ClassWideState::ResetAll();
    engine::Files::SetDataFolder(folder);
    engine::Prefs::Reload();
    engine::Random::Seed(seed);
}

// Pads to seven characters with two decimals, so 3.5 becomes "[   3.50]" and the timeline's
// columns line up.
std::string Clock(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "[%7.2f]", seconds);
    return text;
}

// Writes the log as it grows, a line repeated frame after frame once with its count.
class LogPrinter {
  public:
    // The stream may be null: lines are then still compared and counted, but nothing is written.
    // It is borrowed, and must outlive the printer because the destructor may still write a
    // pending count.
    explicit LogPrinter(std::ostream* out) : out_(out) {}
    ~LogPrinter() { Flush(); }

    void Line(double at, const std::string& line) {
        // Only neighbouring equal lines fold: A, A, A, B prints A, then "2 more times", then B.
        // The time shown is that of the first A.
        if (line == last_) {
            ++repeats_;
            return;
        }
        Flush();
        last_ = line;
        if (out_ != nullptr) {
            *out_ << Clock(at) << "   " << line << '\n';
        }
    }
    // What the play itself says (steps, outcomes): never folded into the log's repeats.
    void Note(double at, const std::string& note) {
        // A pending count has to come out before the note, or it would seem to count the note.
        // Forgetting the last line makes the next log line print in full even if it equals the one
        // before the note.
        Flush();
        last_.clear();
        if (out_ != nullptr) {
            *out_ << Clock(at) << " " << note << '\n';
        }
    }

  private:
    void Flush() {
        if (repeats_ > 0 && out_ != nullptr) {
            *out_ << "            (the line above " << repeats_ << " more time" << (repeats_ == 1 ? "" : "s")
                  << ")\n";
        }
        repeats_ = 0;
    }
    std::ostream* out_;
    std::string last_;
    int repeats_ = 0;
};

// One play from loading the scene to the last frame. It keeps the scenario by reference, so the
// scenario must outlive it, and its result and pending input are not reset, so a session serves a
// single Run.
class Session {
  public:
    Session(const Scenario& scenario, std::ostream* timeline) : scenario_(scenario), print_(timeline) {
        // The build list has to be in place before Run asks for a scene by its index.
        content::AddBuildList(world_);
    }

    PlayResult Run() {
        // A scene that does not load ends the play with one failure, no frames and no hashes. The
        // log is drained first, so that whatever the load wrote still reaches the timeline.
        if (!world_.LoadSceneNow(scenario_.scene)) {
            result_.failures.push_back("start in scene " + std::to_string(scenario_.scene));
            Drain(0.0);
            return result_;
        }
        NoteScene(0.0);
        // The first step not yet applied. Steps are taken strictly in list order, so one with a
        // late time holds back those listed after it.
        std::size_t next = 0;
        // Rounds the length up to whole frames, less a small margin so that a rounding error in
        // the division adds no frame. With frames of 0.25, a length of 1.0 gives 3.999 and so 4
        // frames, while 1.1 gives 4.399 and so 5.
        const auto frames = static_cast<long>(std::ceil(scenario_.length / scenario_.frame - 1e-3));
        for (long frame = 0; frame <= frames; ++frame) {
            // Computed from the frame number rather than summed up, so rounding errors do not pile
            // up over a long play.
            const double now = static_cast<double>(frame) * scenario_.frame;
            // Must come before the steps: a key tapped in this frame then stays down through one
            // world step and is let go on the next pass. After them, it would be released before
            // the game saw it.
            ReleaseTapped();
            // Half a frame of tolerance gives a step to the frame nearest its time: with frames of
            // 0.1, a step at 0.24 runs at 0.2 and one at 0.26 runs at 0.3.
            while (next < scenario_.steps.size() && scenario_.steps[next].at < now + 0.5 * scenario_.frame) {
                Apply(scenario_.steps[next++], now);
            }
            // The last pass only applies steps due at the very end, such as closing expectations;
            // the world is not stepped again.
            if (frame == frames) {
                break;
            }
            // Aimed after the steps and before the world moves, so a new look already counts in
            // this frame and a moving target is followed.
            AimView();
            // The frame starts only once the ad service is idle, so its pending work does not
            // spill into a later frame and make the hashes of two plays differ.
            world_.Service<ads::MaxSdk>().WaitIdle();
            world_.Step(scenario_.frame);
            result_.hashes.push_back(StateHash(world_));
            const double after = now + scenario_.frame;
            Drain(after);
            // Compared after the drain, so the log lines of the frame that changed the scene stand
            // above the new scene's heading. Loading the same index again prints no heading.
            if (world_.ActiveSceneIndex() != scene_) {
                NoteScene(after);
            }
        }
        return result_;
    }

  private:
    engine::Input& GetInput() { return world_.Service<engine::Input>(); }

    void Drain(double at) {
        for (const std::string& line : log_.TakeNew()) {
            print_.Line(at, line);
        }
    }
    void NoteScene(double at) {
        scene_ = world_.ActiveSceneIndex();
        print_.Note(
            at, "-- scene " + std::to_string(scene_) + " " + engine::Log::Quote(world_.ActiveSceneName()));
    }

    void Apply(const ScenarioStep& step, double now) {
        // Check prints its own outcome line, so an expectation is not announced with ">" as the
        // other steps are.
        if (step.IsExpectation()) {
            Check(step, now);
            return;
        }
        print_.Note(now, "> " + step.Describe());
        engine::Input& input = GetInput();
        switch (step.kind) {
            case Kind::Press:
                input.PressKey(step.key);
                break;
            case Kind::Release:
                input.ReleaseKey(step.key);
                break;
            case Kind::Tap:
                input.PressKey(step.key);
                // Remembered for ReleaseTapped, which lets the key go at the start of the next
                // pass.
                tapped_.push_back(step.key);
                break;
            case Kind::Axis:
                input.SetAxis(step.name, step.value);
                break;
            case Kind::ClearAxis:
                input.ClearAxis(step.name);
                break;
            case Kind::Pointer:
                input.SetPointerPosition(step.point);
                break;
            case Kind::Motion:
                input.AddPointerMotion(step.point);
                break;
            case Kind::Mouse:
                input.SetMouseButton(step.index, step.held);
                break;
            case Kind::Touch:
                input.SetTouch(step.index, step.point);
                break;
            case Kind::Lift:
                input.EndTouch(step.index);
                break;
            case Kind::Click:
                Click(step, now);
                break;
            case Kind::Look:
                look_ = step.name;
                // Tried at once to learn whether the object exists. A miss clears the name, which
                // also ends any earlier look.
                if (AimView() == nullptr) {
                    print_.Note(now, "  nothing named " + engine::Log::Quote(step.name) + " to look at");
                    look_.clear();
                }
                break;
            case Kind::Drag:
                Drag(step, now);
                break;
            case Kind::Turn:
                if (!TurnBody(step.name)) {
                    print_.Note(
                        now, "  no player or nothing named " + engine::Log::Quote(step.name) + " to turn to");
                }
                break;
            case Kind::ExpectLog:
            case Kind::ExpectValue:
                break;
        }
    }

    // Turns the player's body to face the object as one sweep of the mouse would: through the
    // controller's accumulated look, so the controller keeps the turn and walks follow it.
    bool TurnBody(const std::string& name) {
        const engine::Object* target = world_.FindByName(name);
        auto* controller = world_.FindFirst<shooter::PlayerController>();
        if (target == nullptr || controller == nullptr) {
            return false;
        }
        const engine::Object& body = controller->GetObject();
        const engine::Vec3 to = target->Position() - body.Position();
        const engine::Vec3 facing = body.Forward();
        // A target straight above or below, within 0.001 units sideways, gives no direction to
        // turn to. The body stays as it is and the step counts as done.
        if (to.x * to.x + to.z * to.z < 1e-6f) {
            return true;
        }
        // Both angles are measured from +z towards +x, so a target straight along +x is at 90
        // degrees.
        const float wanted = glm::degrees(std::atan2(to.x, to.z));
        const float current = glm::degrees(std::atan2(facing.x, facing.z));
        // The remainder picks the shorter way round: from -170 to 170 the difference of 340
        // becomes -20. It is added to the accumulated look, since setting it would lose the turns
        // made before.
        controller->mouseAbsolute.x += std::remainder(wanted - current, 360.0f);
        return true;
    }

    // The on-screen element a step names: "Name", "Parent/Child" (a child of that name under the
    // named element, as grid cells are), or "item:TITLE" (the inventory widget showing that item).
    const engine::RectTransform* ScreenElement(const std::string& name) const {
        const engine::Object* found = nullptr;
        // Tested before the slash, so an item title that contains a slash is still read as a
        // title.
        if (name.starts_with("item:")) {
            const std::string_view title = std::string_view(name).substr(5);
            for (const BkInventory::InventoryItem* widget : world_.FindAll<BkInventory::InventoryItem>()) {
                const BkInventory::Item* item = widget->item.Get();
                // Widgets that are inactive in the hierarchy are passed over; among several
                // showing the title, the first active one is taken.
                if (item != nullptr && item->title == title && widget->GetObject().ActiveInHierarchy()) {
                    found = &widget->GetObject();
                    break;
                }
            }
        } else if (const auto slash = name.find('/'); slash != std::string::npos) {
            // Only the first slash splits the name: "A/B/C" asks A for the child "B/C".
            const engine::Object* parent = world_.FindByName(std::string_view(name).substr(0, slash));
            found = parent == nullptr ? nullptr : parent->FindChild(std::string_view(name).substr(slash + 1));
        } else {
            found = world_.FindByName(name);
        }
        // An object without a RectTransform gives null too, so callers report it just like a
        // missing one.
        return found == nullptr ? nullptr : found->GetComponent<engine::RectTransform>();
    }

    void Click(const ScenarioStep& step, double now) {
        const engine::RectTransform* rect = ScreenElement(step.name);
        if (rect == nullptr) {
            print_.Note(now, "  nothing on screen named " + engine::Log::Quote(step.name));
            return;
        }
        // The finger goes down at the element's present centre and is lifted by ReleaseTapped on
        // the next pass, so the game sees it down for one step.
        GetInput().SetTouch(kClickFinger, rect->ScreenRect().Center());
        clicking_ = true;
    }

    // Presses the mouse on one element and lets go over the other, the pointer passing between them
    // over the next frames as a hand would move it.
    void Drag(const ScenarioStep& step, double now) {
        const engine::RectTransform* from = ScreenElement(step.name);
        const engine::RectTransform* to = ScreenElement(step.to);
        // Both ends are resolved before anything is pressed, so a missing one leaves the mouse
        // untouched.
        if (from == nullptr || to == nullptr) {
            print_.Note(now, "  nothing on screen named " +
                                 engine::Log::Quote(from == nullptr ? step.name : step.to));
            return;
        }
        // The centres are copied into the queued moves, so later frames do not need the elements
        // to exist or stay in place.
        const engine::Vec2 start = from->ScreenRect().Center();
        const engine::Vec2 end = to->ScreenRect().Center();
        engine::Input& input = GetInput();
        input.SetPointerPosition(start);
        input.SetMouseButton(0, true);
        // For a drag from x 0 to x 100 the pointer is at 0 in the frame of the press, then at 25,
        // 75 and 100 in the next three.
        for (const float along : {0.25f, 0.75f, 1.0f}) {
            dragging_.push_back([start, end, along](engine::Input& in) {
                in.SetPointerPosition(start + (end - start) * along);
            });
        }
        // The release gets a frame of its own, so the game sees the pointer rest on the target
        // with the button still held.
        dragging_.push_back([](engine::Input& in) { in.SetMouseButton(0, false); });
    }

    void ReleaseTapped() {
        // Only one entry is taken per frame; running them all at once would show the game just the
        // last position.
        if (!dragging_.empty()) {
            dragging_.front()(GetInput());
            dragging_.pop_front();
        }
        for (const engine::KeyCode key : tapped_) {
            GetInput().ReleaseKey(key);
        }
        tapped_.clear();
        if (clicking_) {
            GetInput().EndTouch(kClickFinger);
            clicking_ = false;
        }
    }

    // Keeps the view on the object looked at, as the player's eyes would follow it.
    const engine::Object* AimView() {
        if (look_.empty()) {
            return nullptr;
        }
        const engine::Object* target = world_.FindByName(look_);
        engine::Object* camera = world_.FindWithTag("MainCamera");
        if (target != nullptr && camera != nullptr) {
            camera->LookAt(target->Position());
        }
        // Returned even when there is no main camera, so a null result speaks of the target alone,
        // or of no look being set.
        return target;
    }

    void Check(const ScenarioStep& step, double now) {
        ++result_.expectations;
        const std::string what = step.Describe();
        bool met = false;
        std::string seen;
        if (step.kind == Kind::ExpectLog) {
            // Searches the lines the capture holds instead of calling TakeNew, which supplies the
            // timeline. The text may stand anywhere within one line.
            for (const std::string& line : log_.Lines()) {
                met = met || line.find(step.name) != std::string::npos;
            }
        } else if (!IsScenarioValue(step.name)) {
            // Keeps a misspelt name apart from a value this scene cannot give; both fail the
            // expectation.
            seen = " (no such value)";
        } else if (const auto value = ReadScenarioValue(world_, step.name)) {
            // Both bounds are included: with 90 to 100, a value of 100 passes and 89.5 fails,
            // shown as "(was 89.5)".
            met = *value >= step.min && *value <= step.max;
            char text[48];
            std::snprintf(text, sizeof text, " (was %g)", *value);
            seen = text;
        } else {
            seen = " (not in this scene)";
        }
        if (met) {
            print_.Note(now, "ok " + what + seen);
        } else {
            print_.Note(now, "FAILED " + what + seen);
            result_.failures.push_back(Clock(now) + " " + what + seen);
        }
    }

    const Scenario& scenario_;
    // Declared before the world, so it is built first and destroyed last, and the capture is in
    // place while the world is set up.
    engine::LogCapture log_;
    engine::World world_{engine::WorldDef::Defaults()};
    LogPrinter print_;
    PlayResult result_;
    int scene_ = -1;
    std::vector<engine::KeyCode> tapped_;
    bool clicking_ = false;
    // What a drag still has to do, one entry a frame.
    std::deque<std::function<void(engine::Input&)>> dragging_;
    // A name rather than a pointer, looked up anew each frame, so the object may vanish or the
    // scene change without leaving a dangling pointer. Empty means no look.
    std::string look_;
};

}  // namespace

PlayResult ScenarioRunner::Play(const Scenario& scenario, std::optional<std::uint32_t> seed,
                                std::ostream* timeline) {
    const std::uint32_t used = seed.value_or(scenario.seed);
    FreshRun(used);
    if (timeline != nullptr) {
        *timeline << "Scenario " << engine::Log::Quote(scenario.name) << ", seed " << used << ", "
                  << scenario.steps.size() << " steps, " << scenario.length << " s\n";
    }
    PlayResult result;
    {
        // The inner block destroys the session and its world before the second FreshRun, so the
        // class-wide state is not reset under a live world and whatever the teardown changes is
        // reset as well.
        Session play(scenario, timeline);
        result = play.Run();
    }
    FreshRun(used);
    if (timeline != nullptr) {
        *timeline << (result.Passed() ? "Passed: " : "FAILED: ")
                  << result.expectations - result.failures.size() << " of " << result.expectations
                  << " expectations met\n";
        for (const std::string& failure : result.failures) {
            *timeline << "  failed: " << failure << '\n';
        }
    }
    return result;
}

bool ScenarioRunner::WriteRecord(const PlayResult& result, float frame, const std::string& file) {
    std::ofstream out(file, std::ios::trunc);
    // Testing the stream on each pass stops the loop at the first failed write, or at once if the
    // file did not open.
    for (std::size_t i = 0; i < result.hashes.size() && out; ++i) {
        char line[80];
        // Numbering starts at 1 because the first hash is taken after the first step. With frames
        // of 0.02, index 49 gives "50 1.00" and then the hash, padded to 16 digits.
        std::snprintf(line, sizeof line, "%zu %.2f %016" PRIx64 "\n", i + 1,
                      static_cast<double>(i + 1) * frame, result.hashes[i]);
        out << line;
    }
    // Flushed before the test, since buffered lines may fail only when they are handed to the
    // system.
    out.flush();
    if (!out) {
        engine::Log::Write("State record not written to " + engine::Log::Quote(file));
        return false;
    }
    return true;
}

}  // namespace app
