#pragma once

#include "engine/data/FileFailure.hpp"
#include "engine/data/Record.hpp"

#include <filesystem>
#include <mutex>
#include <optional>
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
/// Nothing read is lost: a file that was read but does not parse is moved aside to a backup name of its
/// own ("<slot name>.sol.bak-<date>-<time>", beside it) before the defaults are written, and a readable
/// file from which init has to drop a value (an `alpha` or sub-record that is not a record) is copied to
/// such a name first. No backup replaces another. A file that cannot be read at all (no permission, an
/// I/O error, something other than a regular file at the save's path) is left where it is: the game runs
/// on the defaults and saves nothing this session, and so it does when a backup cannot be made. Start-up also
/// removes the slot's own temporary files that writes killed midway left behind. Every write replaces the
/// file atomically; a write that fails leaves the old file and is logged.
///
/// The player hears of it: each of these events leaves a `Notice` that the main menu takes and shows.
///
/// Threads: the record is one shared object. Every writer, on any thread, holds `lock()` (or goes through
/// `withRecord`) while it changes the record, and so does every reader off the main thread; `save` takes
/// the lock itself, so a save never sees a half-made change. The lock is recursive: `save` may be called
/// from inside `withRecord`.
class Save {
public:
    /// The current schema version.
    static constexpr int VERSION = 6;

    /// Something about the save that the player should be told.
    struct Notice {
        enum class Kind {
            Reset,    // the save did not parse: it was moved to `file` and the defaults took its place
            Repaired, // values of the wrong kind were replaced; the save was copied to `file` first
            HeldBack, // the save `file` could not be read: it is left as it is and nothing is saved this
                      // session
            NoBackup, // the save `file` was read but no backup of it could be made before it had to
                      // change: it is left as it is and nothing is saved this session
            Failed,   // a save to `file` failed; the file holds what it held before
            NoFolder  // the system names no folder for the save: nothing is saved (`file` is empty)
        };
        Kind kind = Kind::Failed;
        std::filesystem::path file;
        /// Why: for HeldBack, NoBackup and Failed what went wrong; for Reset and Repaired why the save
        /// after the backup failed (empty when it did not fail); empty for NoFolder.
        std::optional<engine::data::FileFailure> failure;
        bool operator==(const Notice&) const = default;
    };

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

    /// Takes the notice waiting for the player, if any: a kept copy from start-up, a save held back, or
    /// the latest failed save. A notice with a kept copy is not replaced by a later failure before it is
    /// taken: it takes the failure's cause instead. A failure not yet taken is dropped by a save that
    /// succeeds.
    static std::optional<Notice> takeNotice();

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
