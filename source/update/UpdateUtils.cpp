#include "update/UpdateUtils.hpp"

#include "GameConstants.hpp"
#include "Save.hpp"
#include "engine/CompletionQueue.hpp"
#include "engine/data/DateTime.hpp"
#include "engine/data/Record.hpp"
#include "engine/data/SemVer.hpp"
#include "update/StoreUpdate.hpp"

#include <exception>
#include <iostream>
#include <memory>
#include <string_view>

namespace brakmor {

using engine::data::DateTime;
using engine::data::Record;
using engine::data::SemVer;

namespace {

// What the check knows in this process. Only the main thread touches it; the request's worker only
// co-owns `replies`.
struct State {
    bool initialized = false;
    bool checked = false;
    std::optional<SemVer> current;
    std::optional<SemVer> latest;
    // When the running request started ("YYYY-MM-DD hh:mm:ss", UTC): the `lastCheck` that its outcome
    // writes.
    std::string startedAt;
    std::shared_ptr<engine::CompletionQueue> replies = std::make_shared<engine::CompletionQueue>();
    std::shared_ptr<engine::Pending<std::string>> request;
};

State& state() {
    static State instance;
    return instance;
}

// For a saved `update` record that does not read and for faults of the program. A request that fails and
// a reply without a valid version are not faults: offline, every start would report one.
void log(std::string_view message) {
    std::cerr << "Update check: " << message << '\n';
}

// The version of `text`, or nothing when it is not one (a text the version pattern gives up on counts as
// not one).
std::optional<SemVer> versionOf(std::string_view text) {
    try {
        return SemVer::parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The text of a field, or nothing when it is absent or not text.
std::optional<std::string> textOf(const Record& value) {
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

// Ends the request's check: `lastCheck` becomes the time the request started; a valid `version` (its
// text `text`) becomes the latest and is saved at once. Without one the saved latest stands, and the new
// `lastCheck` reaches the file with the next save of any screen.
void endCheck(std::optional<SemVer> version, const std::string& text) {
    State& s = state();
    s.checked = true;
    const bool found = version.has_value();
    if (found)
        s.latest = std::move(version);
    try {
        Save::withRecord([&](Record& record) {
            Record& update = record["update"];
            update["lastCheck"] = s.startedAt;
            if (found)
                update["latest"] = text;
        });
        if (found)
            Save::save(); // a save that fails is reported by the save itself
    } catch (const std::exception& e) {
        log(std::string("the outcome could not be stored: ") + e.what());
    }
}

// The completion, given the reply's "latest" (nullptr when it had none).
void complete(const std::shared_ptr<std::string>& text) {
    if (!text) {
        endCheck(std::nullopt, {});
        return;
    }
    endCheck(versionOf(*text), *text);
}

// Reads the `update` record; the time of the check when one is due, nothing when it is not.
std::optional<std::string> readRecord(const Record& update, State& s) {
    if (const auto saved = textOf(engine::data::field(update, "latest"))) {
        s.latest = versionOf(*saved);
        if (!s.latest)
            log("the saved latest version is not a version; ignored");
    }
    const DateTime now = DateTime::now();
    const auto lastText = textOf(engine::data::field(update, "lastCheck"));
    const auto last = lastText ? DateTime::parse(*lastText) : std::nullopt;
    if (last && DateTime::wholeDaysBetween(*last, now) == 0)
        return std::nullopt;
    if (!last && !engine::data::field(update, "lastCheck").is_null())
        log("the saved date of the last check does not read as a date; checking now");
    return now.toString();
}

} // namespace

void UpdateUtils::init(std::shared_ptr<engine::CompletionQueue> mainThread) {
    State& s = state();
    if (s.initialized)
        return;
    s.initialized = true;
    if (mainThread)
        s.replies = std::move(mainThread);
    s.current = versionOf(kVersion);
    try {
        auto due = Save::withRecord(
            [&](const Record& record) { return readRecord(engine::data::field(record, "update"), s); });
        if (!due) {
            s.checked = true;
            return;
        }
        s.startedAt = std::move(*due);
        s.request = StoreUpdate::getLatest(s.replies);
        // An outcome is applied only while its request is the check's own (a test may have started over).
        auto own = [request = s.request.get()] { return state().request.get() == request; };
        s.request
            ->onComplete([own](const std::shared_ptr<std::string>& text) {
                if (own())
                    complete(text);
            })
            .onError([own](const std::string&) {
                if (own())
                    endCheck(std::nullopt, {});
            });
    } catch (const std::exception& e) {
        log(std::string("not started: ") + e.what());
        s.checked = true; // the saved latest decides
    }
}

void UpdateUtils::poll() {
    state().replies->drain([](const std::string& what) { log("the reply could not be applied: " + what); });
}

bool UpdateUtils::checked() {
    return state().checked;
}

bool UpdateUtils::updateAvailable() {
    const State& s = state();
    return s.latest && s.current && *s.latest > *s.current;
}

std::optional<std::string> UpdateUtils::latest() {
    const State& s = state();
    if (!s.latest)
        return std::nullopt;
    return s.latest->text();
}

bool UpdateUtils::requestPending() {
    const State& s = state();
    return s.request && !s.request->settled();
}

void UpdateUtils::resetForTests() {
    state() = State{};
}

} // namespace brakmor
