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
    std::shared_ptr<engine::CompletionQueue> replies = std::make_shared<engine::CompletionQueue>();
    std::shared_ptr<engine::Pending<std::string>> request;
};

State& state() {
    static State instance;
    return instance;
}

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

// The completion, given the reply's "latest" (nullptr when it had none).
void complete(const std::shared_ptr<std::string>& text) {
    if (!text) {
        log("the reply names no latest version");
        return;
    }
    auto version = versionOf(*text);
    if (!version) {
        log("the reply's latest version is not a valid version");
        return;
    }
    State& s = state();
    s.latest = std::move(version);
    s.checked = true;
    try {
        Save::withRecord([&](Record& record) { record["update"]["latest"] = *text; });
        if (!Save::save())
            log("the latest version could not be saved");
    } catch (const std::exception& e) {
        log(std::string("the latest version could not be saved: ") + e.what());
    }
}

// Reads the `update` record, moves `lastCheck` to now when a check is due; true when it is.
bool readRecord(Record& update, State& s) {
    if (const auto saved = textOf(engine::data::field(update, "latest"))) {
        s.latest = versionOf(*saved);
        if (!s.latest)
            log("the saved latest version is not a version; ignored");
    }
    const DateTime now = DateTime::now();
    const auto lastText = textOf(engine::data::field(update, "lastCheck"));
    const auto last = lastText ? DateTime::parse(*lastText) : std::nullopt;
    if (last && DateTime::wholeDaysBetween(*last, now) == 0)
        return false;
    if (!last && !engine::data::field(update, "lastCheck").is_null())
        log("the saved date of the last check does not read as a date; checking now");
    update["lastCheck"] = now.toString();
    return true;
}

} // namespace

void UpdateUtils::init() {
    State& s = state();
    if (s.initialized)
        return;
    s.initialized = true;
    s.current = versionOf(kVersion);
    try {
        const bool due = Save::withRecord([&](Record& record) { return readRecord(record["update"], s); });
        if (!due) {
            s.checked = true;
            return;
        }
        s.request = StoreUpdate::getLatest(s.replies);
        s.request->onComplete(complete).onError(
            [](const std::string& message) { log("failed: " + message); });
    } catch (const std::exception& e) {
        log(std::string("not started: ") + e.what());
    }
}

void UpdateUtils::poll() {
    try {
        state().replies->drain();
    } catch (const std::exception& e) {
        log(std::string("the reply could not be applied: ") + e.what());
    }
}

bool UpdateUtils::checked() {
    poll();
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
