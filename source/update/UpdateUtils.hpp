#pragma once

#include <optional>
#include <string>

namespace brakmor {

/// The update check: once per start, and at most once a day, asks the store for its newest build
/// (StoreUpdate) and remembers it in the save record's `update` record (`lastCheck`, `latest`).
/// Threads: main thread only. The request's worker hands its outcome over through a completion queue
/// that `poll` (called by `checked`, so by the main menu's per-step poll) drains; the completion's
/// writes to the save record and its save run there, under Save's lock, never on the worker.
/// Failures stay silent to the player and are written to stderr.
class UpdateUtils {
public:
    /// Starts the check when it is due; returns at once. Later calls in the same process do nothing.
    /// Due when the save record's `update.lastCheck` is 24 hours or more away from now, in either
    /// direction, or does not read as a date (absent, not text, or in none of the accepted forms). When
    /// due, `lastCheck` becomes now (in memory; the next save writes it) and the request starts; when not,
    /// the check is over at once and the saved `latest` stands. Needs Save::init first.
    static void init();

    /// Applies a reply that has arrived: a valid version becomes `latest`, ends the check, goes into
    /// `update.latest` and is saved. A failure, a reply that is not JSON, without a text "latest" or
    /// with one that is not a valid version is logged and leaves the check waiting for the rest of the
    /// process. Safe to call at any time, e.g. from a per-frame hook.
    static void poll();

    /// `poll`, then whether the check is over for this process: no request was due, or a valid reply
    /// arrived. The main menu calls it once per update step until it is true.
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
