/*
 * Turns JSON text into a checked, time-ordered scenario, or into one log line that names the
 * fault. Load reads a file of limited size and hands its text to Parse, which gives it to a fresh
 * Parser. The reader calls back into the Parser for each member; a step's members are first
 * gathered as written and checked once the step is complete, because JSON members may come in any
 * order. The first fault is kept in shared state and ends the parse with no scenario. Describe
 * works the other way, from a finished step to readable text.
 */
#include "app/Scenario.h"

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace app {

namespace {

using engine::JsonStatus;
using engine::JsonValue;
using Kind = ScenarioStep::Kind;

// 1,048,576 bytes; a file of exactly this size is still accepted.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// Steps hold no nesting of their own: the file, its step list and a step.
constexpr int kMaxDepth = 3;
constexpr float kMaxFrame = 0.1f;

// Built on the first call and shared afterwards. The two expectation kinds are absent because they
// come from "expect", not from "do".
const std::map<std::string, Kind, std::less<>>& Actions() {
    static const std::map<std::string, Kind, std::less<>> actions = {
        {"press", Kind::Press},   {"release", Kind::Release}, {"tap", Kind::Tap},
        {"axis", Kind::Axis},     {"clear", Kind::ClearAxis}, {"pointer", Kind::Pointer},
        {"motion", Kind::Motion}, {"mouse", Kind::Mouse},     {"touch", Kind::Touch},
        {"lift", Kind::Lift},     {"click", Kind::Click},     {"look", Kind::Look},
    };
    return actions;
}

// Stream formatting keeps six significant digits and drops trailing zeros: 2.0 becomes "2", and
// 0.1f widened to double still reads "0.1".
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// One step's members as written, before they are checked against what its action needs.
struct RawStep {
    // Optional fields keep a member left out apart from one written as zero, which matters for
    // "value": 0 or "x": 0.
    std::optional<float> at;
    std::optional<std::string> action;
    std::optional<std::string> expect;
    std::optional<std::string> key;
    std::optional<std::string> axis;
    std::optional<std::string> target;
    std::optional<std::string> text;
    std::optional<float> value;
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> equals;
    std::optional<float> min;
    std::optional<float> max;
    std::optional<std::int32_t> button;
    std::optional<std::int32_t> finger;
    std::optional<bool> held;
};

// Good for one Run: the scenario is moved out at the end, and the fault and step counter are not
// reset. The source text is held as a view and must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view source) : source_(source) {}

    std::optional<Scenario> Run(std::string_view text) {
        engine::JsonReader reader(kMaxDepth);
        const JsonStatus status = reader.ForEachMember(
            text, [&](std::string_view key, JsonValue& value) { return Member(key, value); });
        if (status != JsonStatus::Ok) {
            // A callback's own fault arrives here as WrongKind with the text already set. An empty
            // text means that the reader itself stopped, so the wording is chosen from its status.
            if (fault_.empty()) {
                fault_ = status == JsonStatus::Invalid
                             ? "not valid JSON (" + std::string(reader.Reason()) + ")"
                         : status == JsonStatus::TooDeep ? std::string("nested too deeply")
                                                         : std::string("not a JSON object");
            }
            return Fail();
        }
        // A missing list is a fault, but an empty one is accepted and gives a play of one second
        // by default.
        if (!sawSteps_) {
            fault_ = "no \"steps\" list";
            return Fail();
        }
        // Must run before the length is worked out, since back() has to be the latest step. The
        // stable sort keeps file order among equal times.
        std::stable_sort(scenario_.steps.begin(), scenario_.steps.end(),
                         [](const ScenarioStep& a, const ScenarioStep& b) { return a.at < b.at; });
        // A length of zero counts as not given: with the last step at 6.0 the play lasts 7.0 s. A
        // positive length stays as written, even if it ends before the last step.
        if (scenario_.length <= 0.0) {
            scenario_.length = (scenario_.steps.empty() ? 0.0 : scenario_.steps.back().at) + 1.0;
        }
        if (scenario_.name.empty()) {
            scenario_.name = std::string(source_);
        }
        return std::move(scenario_);
    }

  private:
    std::optional<Scenario> Fail() {
        engine::Log::Write("Scenario " + engine::Log::Quote(source_) + " not played: " + fault_);
        return std::nullopt;
    }
    // Returns WrongKind as the signal to stop, whatever the fault was; the filled text tells Run
    // that the reason is already known.
    JsonStatus Bad(std::string fault) {
        fault_ = std::move(fault);
        return JsonStatus::WrongKind;
    }
    // Reads `value` into `out`, naming `key` when it is of another kind.
    template <class T>
    JsonStatus Field(std::string_view key, JsonValue& value, T& out, const char* kind) {
        // Other failures, such as broken JSON inside the value, pass through without a text, so
        // that Run can word them.
        const JsonStatus status = value.Read(out);
        if (status == JsonStatus::WrongKind) {
            return Bad(Where() + "\"" + std::string(key) + "\" is not " + kind);
        }
        return status;
    }
    // Reads into a plain value first, which selects the overload above, and fills the optional
    // only on success.
    template <class T>
    JsonStatus Field(std::string_view key, JsonValue& value, std::optional<T>& out, const char* kind) {
        T read{};
        const JsonStatus status = Field(key, value, read, kind);
        if (status == JsonStatus::Ok) {
            out = read;
        }
        return status;
    }
    // Steps are counted from 1 in the order of the file, not of time. Outside a step the prefix is
    // empty.
    std::string Where() const { return inStep_ ? "step " + std::to_string(stepNumber_) + ": " : ""; }

    // Unknown names are refused, so a misspelt member stops the scenario instead of leaving a
    // default in force unnoticed.
    JsonStatus Member(std::string_view key, JsonValue& value) {
        if (key == "name") {
            return Field(key, value, scenario_.name, "a text");
        }
        if (key == "seed") {
            // Read as a signed number so that a negative seed can be named as the fault; the
            // largest seed is therefore 2,147,483,647.
            std::int32_t seed = 0;
            const JsonStatus status = Field(key, value, seed, "a whole number");
            if (status == JsonStatus::Ok && seed < 0) {
                return Bad("\"seed\" is negative");
            }
            scenario_.seed = static_cast<std::uint32_t>(seed);
            return status;
        }
        if (key == "frame") {
            const JsonStatus status = Field(key, value, scenario_.frame, "a number");
            // Written as a negated range so that NaN fails as well, since comparisons with it are
            // false. Zero is excluded, because time would not advance; 0.1 is allowed.
            if (status == JsonStatus::Ok && !(scenario_.frame > 0.0f && scenario_.frame <= kMaxFrame)) {
                return Bad("\"frame\" is not within 0 … " + Number(kMaxFrame) + " s");
            }
            return status;
        }
        if (key == "scene") {
            const JsonStatus status = Field(key, value, scenario_.scene, "a whole number");
            if (status == JsonStatus::Ok && scenario_.scene < 0) {
                return Bad("\"scene\" is negative");
            }
            return status;
        }
        if (key == "length") {
            float length = 0.0f;
            const JsonStatus status = Field(key, value, length, "a number");
            // Zero passes here and later means the default length.
            if (status == JsonStatus::Ok && !(length >= 0.0f && std::isfinite(length))) {
                return Bad("\"length\" is not a duration");
            }
            scenario_.length = length;
            return status;
        }
        if (key == "steps") {
            // Set before the list is read, so that "steps" of the wrong kind is reported as such
            // and not as missing.
            sawSteps_ = true;
            const JsonStatus status = value.ForEachElement([&](JsonValue& element) { return Step(element); });
            // A filled fault comes from one of the steps and must not be overwritten by this more
            // general one.
            if (status == JsonStatus::WrongKind && fault_.empty()) {
                return Bad("\"steps\" is not a list");
            }
            return status;
        }
        return Bad("unknown member \"" + std::string(key) + "\"");
    }

    JsonStatus Step(JsonValue& element) {
        ++stepNumber_;
        // Set before the members are read, so that their faults carry the step number.
        inStep_ = true;
        RawStep raw;
        JsonStatus status = element.ForEachMember(
            [&](std::string_view key, JsonValue& value) { return StepMember(raw, key, value); });
        if (status == JsonStatus::WrongKind && fault_.empty()) {
            return Bad(Where() + "not an object");
        }
        if (status == JsonStatus::Ok) {
            // Only now is it known which action the members belong to: "key" may stand before "do"
            // in the file.
            status = Check(raw);
        }
        inStep_ = false;
        return status;
    }

    JsonStatus StepMember(RawStep& raw, std::string_view key, JsonValue& value) {
        struct Text {
            const char* key;
            // A pointer to member, so that one loop can fill whichever RawStep field the table
            // pairs with the JSON name; "do", for one, goes to action.
            std::optional<std::string> RawStep::*field;
        };
        static const Text texts[] = {{"do", &RawStep::action},     {"expect", &RawStep::expect},
                                     {"key", &RawStep::key},       {"axis", &RawStep::axis},
                                     {"target", &RawStep::target}, {"text", &RawStep::text}};
        struct Real {
            const char* key;
            std::optional<float> RawStep::*field;
        };
        static const Real reals[] = {{"at", &RawStep::at},         {"value", &RawStep::value},
                                     {"x", &RawStep::x},           {"y", &RawStep::y},
                                     {"equals", &RawStep::equals}, {"min", &RawStep::min},
                                     {"max", &RawStep::max}};
        for (const Text& t : texts) {
            if (key == t.key) {
                return Field(key, value, raw.*t.field, "a text");
            }
        }
        for (const Real& r : reals) {
            if (key == r.key) {
                return Field(key, value, raw.*r.field, "a number");
            }
        }
        if (key == "button") {
            return Field(key, value, raw.button, "a whole number");
        }
        if (key == "finger") {
            return Field(key, value, raw.finger, "a whole number");
        }
        if (key == "held") {
            return Field(key, value, raw.held, "true or false");
        }
        return Bad(Where() + "unknown member \"" + std::string(key) + "\"");
    }

    // Puts the quotes around the name itself, so callers pass it bare.
    JsonStatus Missing(const char* what) { return Bad(Where() + "needs \"" + what + "\""); }

    // Checks the time first, then the choice between action and expectation, then what the chosen
    // kind needs. The step is added to the scenario only after its checks have passed. Members
    // that the kind does not use are ignored, such as "finger" on a "tap".
    JsonStatus Check(const RawStep& raw) {
        ScenarioStep step;
        if (!raw.at) {
            return Missing("at");
        }
        if (!(*raw.at >= 0.0f && std::isfinite(*raw.at))) {
            return Bad(Where() + "\"at\" is not a time");
        }
        step.at = *raw.at;
        // Equal answers mean that both or neither were given, and both cases are faults.
        if (raw.action.has_value() == raw.expect.has_value()) {
            return Bad(Where() + "needs one of \"do\" and \"expect\"");
        }
        if (raw.expect) {
            step.name = *raw.expect;
            // "log" is the one reserved word, and its text takes over the name field. Other names
            // are kept without a check that such a value exists.
            if (*raw.expect == "log") {
                if (!raw.text || raw.text->empty()) {
                    return Missing("text");
                }
                step.kind = Kind::ExpectLog;
                step.name = *raw.text;
            } else {
                step.kind = Kind::ExpectValue;
                if (raw.equals && (raw.min || raw.max)) {
                    return Bad(Where() + "\"equals\" goes without \"min\" and \"max\"");
                }
                if (!raw.equals && !raw.min && !raw.max) {
                    // The inner quotes join those added by Missing, so the message reads: needs
                    // "equals", "min" or "max".
                    return Missing("equals\", \"min\" or \"max");
                }
                // An exact value becomes a range of zero width: "equals": 2 gives 2 to 2. A side
                // left out becomes infinite, so "min": 2 alone accepts anything from 2 up.
                step.min = raw.equals ? *raw.equals : raw.min.value_or(-HUGE_VAL);
                step.max = raw.equals ? *raw.equals : raw.max.value_or(HUGE_VAL);
                if (step.min > step.max) {
                    return Bad(Where() + "\"min\" is above \"max\"");
                }
            }
            scenario_.steps.push_back(std::move(step));
            return JsonStatus::Ok;
        }

        const auto action = Actions().find(*raw.action);
        if (action == Actions().end()) {
            return Bad(Where() + "unknown action " + engine::Log::Quote(*raw.action));
        }
        step.kind = action->second;
        switch (step.kind) {
            case Kind::Press:
            case Kind::Release:
            case Kind::Tap: {
                if (!raw.key) {
                    return Missing("key");
                }
                const auto key = engine::KeyCodeFromName(*raw.key);
                // A name that maps to None is refused too, as None stands for no key.
                if (!key || *key == engine::KeyCode::None) {
                    return Bad(Where() + "unknown key " + engine::Log::Quote(*raw.key));
                }
                step.key = *key;
                step.name = *raw.key;
                break;
            }
            case Kind::Axis:
            case Kind::ClearAxis:
                if (!raw.axis || raw.axis->empty()) {
                    return Missing("axis");
                }
                // Letting an axis go needs no value, so only holding one demands it; the cleared
                // axis stores 0.
                if (step.kind == Kind::Axis && !raw.value) {
                    return Missing("value");
                }
                step.name = *raw.axis;
                step.value = raw.value.value_or(0.0f);
                break;
            case Kind::Touch:
            case Kind::Pointer:
            case Kind::Motion:
                if (!raw.x || !raw.y) {
                    // With both coordinates missing, "x" is the one named.
                    return Missing(raw.x ? "y" : "x");
                }
                step.point = {*raw.x, *raw.y};
                // Finger 0 is the default, so a script with a single finger can leave it out.
                step.index = raw.finger.value_or(0);
                break;
            case Kind::Lift:
                step.index = raw.finger.value_or(0);
                break;
            case Kind::Mouse:
                if (!raw.button || *raw.button < 0 || *raw.button > 2) {
                    return Bad(Where() + "needs \"button\" 0, 1 or 2");
                }
                step.index = *raw.button;
                // Without "held" the button goes down; letting it go takes an explicit false.
                step.held = raw.held.value_or(true);
                break;
            case Kind::Click:
            case Kind::Look:
                // Just the presence of a name is checked, not whether the scene has such a target.
                if (!raw.target || raw.target->empty()) {
                    return Missing("target");
                }
                step.name = *raw.target;
                break;
            // The action table does not lead here; the cases keep the switch complete over the
            // enum.
            case Kind::ExpectLog:
            case Kind::ExpectValue:
                break;
        }
        // Only these two kinds take their finger from this index; a mouse button was range-checked
        // above.
        if ((step.kind == Kind::Touch || step.kind == Kind::Lift) && step.index < 0) {
            return Bad(Where() + "\"finger\" is negative");
        }
        scenario_.steps.push_back(std::move(step));
        return JsonStatus::Ok;
    }

    std::string_view source_;
    Scenario scenario_;
    // Empty for as long as the parser has found no fault of its own; several checks rely on that.
    std::string fault_;
    bool sawSteps_ = false;
    bool inStep_ = false;
    int stepNumber_ = 0;
};

}  // namespace

// Key and value names are written bare, while axis names, targets and log texts are quoted, since
// they may contain spaces.
std::string ScenarioStep::Describe() const {
    const std::string quoted = engine::Log::Quote(name);
    switch (kind) {
        case Kind::Press:
            return "press " + name;
        case Kind::Release:
            return "release " + name;
        case Kind::Tap:
            return "tap " + name;
        case Kind::Axis:
            return "axis " + quoted + " at " + Number(value);
        case Kind::ClearAxis:
            return "axis " + quoted + " let go";
        case Kind::Pointer:
            return "pointer to (" + Number(point.x) + ", " + Number(point.y) + ")";
        case Kind::Motion:
            return "pointer motion (" + Number(point.x) + ", " + Number(point.y) + ")";
        case Kind::Mouse:
            return std::string(held ? "mouse button " : "mouse button let go ") + std::to_string(index);
        case Kind::Touch:
            return "finger " + std::to_string(index) + " at (" + Number(point.x) + ", " + Number(point.y) +
                   ")";
        case Kind::Lift:
            return "finger " + std::to_string(index) + " lifted";
        case Kind::Click:
            return "click " + quoted;
        case Kind::Look:
            return "look at " + quoted;
        case Kind::ExpectLog:
            return "expect log " + quoted;
        case Kind::ExpectValue:
            // The order of the tests matters: an exact value is caught first, then the open sides,
            // and what remains is a closed range. So 2 to 2 gives "= 2", 2 to infinity gives "≥ 2"
            // and 2 to 5 gives "in 2 … 5".
            if (min == max) {
                return "expect " + name + " = " + Number(min);
            }
            if (std::isinf(max)) {
                return "expect " + name + " ≥ " + Number(min);
            }
            if (std::isinf(min)) {
                return "expect " + name + " ≤ " + Number(max);
            }
            return "expect " + name + " in " + Number(min) + " … " + Number(max);
    }
    // Reached only if kind holds a value outside the enum.
    return {};
}

std::optional<Scenario> Scenario::Parse(std::string_view text, std::string_view source) {
    return Parser(source).Run(text);
}

std::optional<Scenario> Scenario::Load(const std::filesystem::path& file) {
    const std::string source = file.string();
    // Binary mode leaves line ends untranslated, so the size checked is that of the bytes on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Write("Scenario " + engine::Log::Quote(source) + " not played: the file cannot be read");
        return std::nullopt;
    }
    std::string text;
    // Room for one byte beyond the limit: if that byte gets filled the file is too large, with no
    // need to ask for its size beforehand.
    text.resize(kMaxFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, and gcount tells how many bytes really came; the rest of
    // the buffer is cut off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxFileBytes) {
        engine::Log::Write("Scenario " + engine::Log::Quote(source) + " not played: larger than 1 MB");
        return std::nullopt;
    }
    // Some editors put a UTF-8 byte order mark in front; it is removed so that the JSON starts at
    // the first byte. Its three bytes still count towards the size limit.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return Parse(text, source);
}

}  // namespace app
