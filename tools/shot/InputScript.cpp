/*
 * Parses a scripted input text into per-step entries and plays them into an InputState. parse
 * splits on semicolons, reads the step, command and arguments of each entry and checks them at
 * once, so a bad script fails before the run; markPresses then walks the entries in step order to
 * mark those that begin a mouse or touch press. pressesAt returns the positions of those starts
 * for a step, and apply feeds each entry of a step to the input in text order.
 */
#include "InputScript.hpp"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

namespace shot {

namespace {

// Reads the whole text as a double or throws invalid_argument naming the entry; trailing
// characters such as "3x" and stod's own failures end in the same message.
double number(const std::string& text, const std::string& entry) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("Bad number '" + text + "' in input entry '" + entry + "'");
}

// True for "down", false for "up", and throws otherwise; callers that only validate ignore the
// result.
bool downOrUp(const std::string& text, const std::string& entry) {
    if (text == "down")
        return true;
    if (text == "up")
        return false;
    throw std::invalid_argument("Expected down or up in input entry '" + entry + "'");
}

} // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::stringstream all(text);
    std::string raw;
    // Blank pieces, including the one after a final semicolon, are skipped below.
    while (std::getline(all, raw, ';')) {
        std::stringstream words(raw);
        std::vector<std::string> parts;
        for (std::string w; words >> w;)
            parts.push_back(w);
        if (parts.empty())
            continue;
        if (parts.size() < 2)
            throw std::invalid_argument("Input entry without a command: '" + raw + "'");
        Entry e;
        // The step is read by number and truncated to int, so "30.7" becomes step 30.
        e.step = static_cast<int>(number(parts[0], raw));
        e.command = parts[1];
        e.args.assign(parts.begin() + 2, parts.end());
        const std::size_t n = e.args.size();
        bool ok = false;
        // Accepted shapes: mouse x y with an optional down or up, click x y, key name with down,
        // up or tap, touch id x y with down or up, and wheel delta.
        if (e.command == "mouse")
            ok = n == 2 || n == 3;
        else if (e.command == "click" || e.command == "key")
            ok = n == 2;
        else if (e.command == "touch")
            ok = n == 4;
        else if (e.command == "wheel")
            ok = n == 1;
        if (!ok)
            throw std::invalid_argument("Unknown or malformed input entry '" + raw + "'");
        // Check the arguments now rather than in the middle of a run.
        if (e.command == "key") {
            if (engine::keyFromName(e.args[0]) == engine::Key::Unknown)
                throw std::invalid_argument("Unknown key in input entry '" + raw + "'");
            // tap is accepted for keys only.
            if (e.args[1] != "tap")
                downOrUp(e.args[1], raw);
        } else if (e.command == "touch") {
            // The touch id is only checked as a number here; apply reads it later with stoll.
            number(e.args[0], raw);
            number(e.args[1], raw);
            number(e.args[2], raw);
            downOrUp(e.args[3], raw);
        } else {
            // For mouse, click and wheel, the first one or two arguments must be numbers.
            for (std::size_t i = 0; i < std::min<std::size_t>(n, 2); ++i)
                number(e.args[i], raw);
            if (e.command == "mouse" && n == 3)
                downOrUp(e.args[2], raw);
        }
        script.entries_.push_back(std::move(e));
    }
    // Runs after every entry is read, since whether an entry starts a press depends on order
    // across the whole script.
    script.markPresses();
    return script;
}

void InputScript::markPresses() {
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort by step keeps entries of the same step in text order, the order apply also
    // uses.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return entries_[a].step < entries_[b].step; });
    bool buttonDown = false;
    std::set<std::string> fingersDown;
    for (const std::size_t i : order) {
        Entry& e = entries_[i];
        if (e.command == "click") {
            // A click starts a press unless an earlier mouse down still holds the button: in "10
            // mouse 5 5 down; 12 click 5 5" only the step-10 entry is marked.
            e.startsPress = !buttonDown;
            buttonDown = false; // a click ends with the button up
        } else if (e.command == "mouse" && e.args.size() == 3) {
            // Starts a press only on a change from up to down; a repeated down doesn't.
            const bool down = e.args[2] == "down";
            e.startsPress = down && !buttonDown;
            buttonDown = down;
        } else if (e.command == "touch") {
            const bool down = e.args[3] == "down";
            // Fingers are tracked by their id text, so "1" and "01" count as different fingers.
            e.startsPress = down && !fingersDown.count(e.args[0]);
            if (down)
                fingersDown.insert(e.args[0]);
            else
                fingersDown.erase(e.args[0]);
        }
    }
}

std::vector<engine::Point> InputScript::pressesAt(int step) const {
    std::vector<engine::Point> at;
    for (const auto& e : entries_) {
        if (e.step != step || !e.startsPress)
            continue;
        // Touch coordinates come after the id, so they start one argument later.
        const std::size_t x = e.command == "touch" ? 1 : 0;
        at.push_back({std::stod(e.args[x]), std::stod(e.args[x + 1])});
    }
    return at;
}

void InputScript::apply(int step, engine::InputState& input) const {
    for (const auto& e : entries_) {
        if (e.step != step)
            continue;
        if (e.command == "mouse") {
            const double x = std::stod(e.args[0]), y = std::stod(e.args[1]);
            if (e.args.size() == 3)
                input.scriptMouse(x, y, e.args[2] == "down");
            else
                input.scriptMouseMove(x, y);
        } else if (e.command == "click") {
            const double x = std::stod(e.args[0]), y = std::stod(e.args[1]);
            // A click presses and releases within the same step.
            input.scriptMouse(x, y, true);
            input.scriptMouse(x, y, false);
        } else if (e.command == "key") {
            const engine::Key key = engine::keyFromName(e.args[0]);
            if (e.args[1] == "tap") {
                input.scriptKey(key, true);
                input.scriptKey(key, false);
            } else {
                input.scriptKey(key, e.args[1] == "down");
            }
        } else if (e.command == "touch") {
            input.scriptTouch(std::stoll(e.args[0]), std::stod(e.args[1]), std::stod(e.args[2]),
                              e.args[3] == "down");
        } else if (e.command == "wheel") {
            input.scriptWheel(std::stod(e.args[0]));
        }
    }
}

} // namespace shot
