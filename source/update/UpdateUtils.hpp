#pragma once

#include "engine/CompletionQueue.hpp"

#include <memory>
#include <optional>
#include <string>

namespace brakmor {

/// The update check: once per start, and at most once a day, asks the store for its newest build
/// (StoreUpdate) and remembers it in the save record's `update` record (`lastCheck`, `latest`).
/// Threads: main thread only. The request's worker hands its outcome over through a completion queue:
/// the host's main-thread queue, which the host drains at the start of every step whatever screen shows,
/// so a reply is applied (and a new latest version saved) within a step of its arrival, also during a run.
/// A failed request and a reply without a valid version are ignored: nothing is shown or logged. Only a
/// saved `update` record that does not read is logged (on stderr).
///
/// Rules chosen here:
/// - `lastCheck` is written only with the request's outcome (as the time the request started), never
///   while the request runs: a save made meanwhile keeps the old date, so a reply that never arrives
///   (the game closed first) does not put off the next check by a day.
/// - A failed or invalid reply ends the check too: the saved latest version decides whether an update is
///   offered, and the new `lastCheck` reaches the file with the next save of any screen.
class UpdateUtils {
public:
    /// Starts the check when it is due; returns at once. Later calls in the same process do nothing.
    /// Due when the save record's `update.lastCheck` is 24 hours or more away from now, in either
    /// direction, or does not read as a date (absent, not text, or in none of the accepted forms). When
    /// due, the request starts and its outcome is posted to `mainThread` (the host's queue,
    /// Globals::mainThread; without one, to a queue of the check's own that only `poll` drains); when
    /// not, the check is over at once and the saved `latest` stands. Needs Save::init first.
    static void init(std::shared_ptr<engine::CompletionQueue> mainThread = nullptr);

    /// Applies an outcome that has arrived, by draining the queue given to `init`: a valid version becomes
    /// `latest`, goes into `update.latest` with the request's `lastCheck` and is saved. A failure, a reply
    /// that is not JSON, without a text "latest" or with one that is not a valid version is ignored: it moves
    /// `lastCheck` in memory and leaves the saved latest in place. Either way the check is over. The host's
    /// step does this for the host's queue; tests without a host call it.
    static void poll();

    /// Whether the check is over for this process: no request was due, or its outcome has been applied.
    /// The main menu reads it once per update step until it is true.
    static bool checked();

    /// True when the newest known version ranks above the running one (Semantic Versioning
    /// precedence, build metadata ignored).
    static bool updateAvailable();

    /// The newest known version's text: the saved one (when it is a valid version), then the one from
    /// a valid reply; nothing before either.
    static std::optional<std::string> latest();

    /// True while a request has started and its outcome has not been applied yet.
    static bool requestPending();

    /// Test-only: forgets everything, as in a new process. A request still in flight reports to a queue
    /// nobody drains any more.
    static void resetForTests();
};

} // namespace brakmor
