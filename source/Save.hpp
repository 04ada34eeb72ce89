#pragma once

#include "engine/data/Record.hpp"

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

namespace brakmor {

/// The game's one save slot and the save record in it. The slot's data holds `version` (the record's
/// schema version) and `alpha` (the record: `update`, `settings`, `mainMode`, `beachMode`). `init` binds
/// the slot once at start, creates or migrates the record and writes it back; afterwards every screen
/// takes the live record from `get`, changes it in place and calls `save`.
///
/// Where the file lies: "<data home>/Orvamet/<slot name>.sol", three levels above the application-storage
/// folder (SDL's preference path for Orvamet/Brakmor). BRAKMOR_SAVE_DIR, when set, stands for the user's
/// "~/.local": the storage folder becomes "$BRAKMOR_SAVE_DIR/share/Orvamet/Brakmor/" and the save file
/// "$BRAKMOR_SAVE_DIR/Orvamet/<slot name>.sol".
///
/// Nothing read is lost: an unreadable file is kept as "<slot name>.sol.bak" before the defaults are
/// written (if it cannot be kept, nothing is written this session), and a readable file from which init
/// has to drop a value (an `alpha` or sub-record that is not a record) is copied there first. Every write
/// replaces the file atomically; a write that fails leaves the old file and is logged.
///
/// Threads: the record is one shared object. Every writer, on any thread, holds `lock()` (or goes through
/// `withRecord`) while it changes the record, and so does every reader off the main thread; `save` takes
/// the lock itself, so a save never sees a half-made change. The lock is recursive: `save` may be called
/// from inside `withRecord`.
class Save {
public:
    /// The current schema version.
    static constexpr int VERSION = 6;

    /// Binds the slot, creates or migrates the record, writes it. Called once at start (again only by tests,
    /// which rebind from scratch).
    static void init();
    /// `version` := 6 and `alpha` := a new record with every default.
    static void initSaveData();
    /// Migrates `alpha` from the stored `version` (cut to a whole number) to version 6.
    static void updateSaveData(int version);

    /// The live save record (`alpha`). Throws std::logic_error before `init`.
    static engine::data::Record& get();
    /// Writes the slot's whole data now. True when the slot is bound and the write succeeded.
    static bool save();

    /// Holds the record's lock.
    static std::unique_lock<std::recursive_mutex> lock();
    /// Runs `fn(record)` while holding the lock and returns what it returns.
    template <class Fn> static decltype(auto) withRecord(Fn&& fn) {
        const auto held = lock();
        return std::forward<Fn>(fn)(get());
    }

    /// The slot's name: the maker's identifier followed by ".turret".
    static std::string slotName();
    /// The application-storage folder the slot is bound under (see above). Throws std::runtime_error when
    /// the system names none.
    static std::filesystem::path storageFolder();
    /// A new record with every default (what `initSaveData` stores as `alpha`).
    static engine::data::Record defaults();
};

} // namespace brakmor
