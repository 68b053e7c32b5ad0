/*
 * Gathers input reports into pending state and turns them into one frame's state when BeginFrame
 * runs. Setters for keys, pointer, motion and scroll write pending_, and BeginFrame copies it to
 * frame_, which the getters read. Touches take a similar path, but each pending entry is matched
 * against the previous frame's list to choose its phase. Axis values set by name bypass the
 * snapshot: GetAxis reads them straight from heldAxes_.
 */
#include "platform/input/Input.h"

#include "platform/core/FaultBoundary.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

Input::Input(World& world) : driver_(world.Definition().inputDriver) {}

void Input::SetKey(KeyCode key, bool held) {
    const int index = static_cast<int>(key);
    if (index <= 0 || index >= kKeyCodeCount) {
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    // Edges come from comparing with the pending held state, so repeated reports of a held key add
    // no second press. Flags stay set until the next frame: a press then a release leaves down and
    // up both true, held false.
    if (held && !pending_.held[slot]) {
        pending_.down[slot] = true;
    } else if (!held && pending_.held[slot]) {
        pending_.up[slot] = true;
    }
    pending_.held[slot] = held;
}

void Input::SetMouseButton(int button, bool held) { SetKey(MouseButtonKey(button), held); }

void Input::SetPointerPosition(Vec2 position) {
    // Must run before the position is overwritten. Steps add up: x going 10, 14, 11 gives 4 - 3 =
    // 1.
    pending_.motion += position - pending_.position;
    pending_.position = position;
}

void Input::AddPointerMotion(Vec2 motion) { pending_.motion += motion; }

void Input::AddScroll(float notches) { pending_.scroll += notches; }

void Input::SetAxis(std::string name, float value) { heldAxes_[std::move(name)] = value; }

void Input::ClearAxis(std::string_view name) {
    if (auto it = heldAxes_.find(name); it != heldAxes_.end()) {
        heldAxes_.erase(it);
    }
}

void Input::SetTouch(int fingerId, Vec2 position) {
    // An ended entry is not reused, so a finger landing again before the next frame gets an entry
    // of its own.
    auto it = std::find_if(pendingTouches_.begin(), pendingTouches_.end(),
                           [&](const PendingTouch& t) { return t.fingerId == fingerId && !t.ended; });
    if (it != pendingTouches_.end()) {
        it->position = position;
    } else {
        pendingTouches_.push_back({fingerId, position, false});
    }
}

void Input::EndTouch(int fingerId) {
    for (PendingTouch& t : pendingTouches_) {
        if (t.fingerId == fingerId) {
            t.ended = true;
        }
    }
}

void Input::BeginFrame(World& /*world*/) {
    // Runs before the copy below, so what the driver writes counts in this same frame.
    if (driver_) {
        FaultBoundary::Call(nullptr, "Input driver", [this] { driver_(*this); });
    }
    frame_ = pending_;
    // Held keys must carry over, or the next report of a key still down would count as a new
    // press.
    pending_ = Snapshot{.held = pending_.held, .position = pending_.position};

    // A finger seen for the first time begins this frame even if it already lifted; it is then
    // reported as ended in the next frame, so every touch has a beginning and an end.
    std::vector<Touch> now;
    std::vector<PendingTouch> keep;
    for (const PendingTouch& p : pendingTouches_) {
        // touches_ still holds the previous frame's list here; it is replaced only after the loop.
        auto before = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return t.fingerId == p.fingerId && t.phase != TouchPhase::Ended;
        });
        Touch touch{p.fingerId, p.position, Vec2(0.0f), TouchPhase::Began};
        if (before == touches_.end()) {
            keep.push_back(p);
        } else {
            touch.deltaPosition = p.position - before->position;
            if (p.ended) {
                touch.phase = TouchPhase::Ended;
            } else {
                touch.phase = touch.deltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
                keep.push_back(p);
            }
        }
        now.push_back(touch);
    }
    touches_ = std::move(now);
    pendingTouches_ = std::move(keep);
}

bool Input::AnyKeyDown() const {
    return std::find(frame_.down.begin(), frame_.down.end(), true) != frame_.down.end();
}

float Input::GetAxis(std::string_view name) const {
    // A value set by the driver wins over the built-in axes and is returned unclamped.
    if (auto it = heldAxes_.find(name); it != heldAxes_.end()) {
        return it->second;
    }
    auto key = [&](KeyCode k) { return GetKey(k) ? 1.0f : 0.0f; };
    if (name == "Horizontal") {
        // Taking the larger keeps D plus right arrow at 1, not 2; D plus A cancels to 0.
        return std::max(key(KeyCode::D), key(KeyCode::RightArrow)) -
               std::max(key(KeyCode::A), key(KeyCode::LeftArrow));
    }
    if (name == "Vertical") {
        return std::max(key(KeyCode::W), key(KeyCode::UpArrow)) -
               std::max(key(KeyCode::S), key(KeyCode::DownArrow));
    }
    if (name == "Mouse X") {
        return frame_.motion.x * kMouseSensitivity;
    }
    if (name == "Mouse Y") {
        return frame_.motion.y * kMouseSensitivity;
    }
    if (name == "Mouse ScrollWheel") {
        return frame_.scroll * kScrollSensitivity;
    }
    if (unknownAxesLogged_.insert(std::string(name)).second) {
        Log::Write("Input axis " + std::string(name) + " is not set up");
    }
    return 0.0f;
}

Touch Input::GetTouch(int index) const {
    return index >= 0 && index < TouchCount() ? touches_[static_cast<std::size_t>(index)] : Touch{};
}

}  // namespace engine
