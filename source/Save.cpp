/*
 * Keeps the save record in a single process-wide store guarded by a recursive mutex, and init must
 * run before anything else. init opens the slot or falls back to an in-memory record, handles
 * unreadable and corrupt files by keeping a copy or refusing to save for the session, then brings
 * the data to VERSION through initSaveData, updateSaveData and fillMissing before saving. get
 * hands out the "alpha" record and save flushes it unless saving is refused. Notices for the
 * player wait in the store until takeNotice; note keeps a notice about a kept copy in place over
 * later ones.
 */
#include "Save.hpp"

#include "GameConstants.hpp"
#include "engine/data/SaveSlot.hpp"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <utility>

namespace brakmor {

using engine::data::Record;
using engine::data::SaveSlot;

namespace {

Record updateDefaults() {
    return {{"lastCheck", "2023-01-01"}};
}

Record settingsDefaults() {
    return {{"musicVolume", 0.2}, {"mainVolume", 1.0}, {"soundVolume", 1.0}, {"fullScreen", false}};
}

// The upgrade levels, in the order the record holds them.
constexpr const char* kUpgradeKeys[] = {"turretStrength", "turretEfficiency", "pointsBonus", "luck",
                                        "defenseStrength"};

Record mainModeDefaults() {
    Record mainMode = {{"points", 0}};
    for (const char* key : kUpgradeKeys)
        mainMode[key] = 0;
    mainMode["bestScore"] = 0;
    mainMode["bestStage"] = 0;
    mainMode["complete"] = false;
    return mainMode;
}

Record beachModeDefaults() {
    return {{"bestScore", 0}, {"bestStage", 0}, {"complete", false}};
}

// Pairs a key of "alpha" with the function that builds its defaults; both defaults() and
// fillMissing walk this table, so a new entry covers both.
struct SubRecord {
    const char* key;
    Record (*defaults)();
};
constexpr SubRecord kSubRecords[] = {{"update", updateDefaults},
                                     {"settings", settingsDefaults},
                                     {"mainMode", mainModeDefaults},
                                     {"beachMode", beachModeDefaults}};

// The one place the slot lives.
struct Store {
    std::recursive_mutex mutex;
    bool initialised = false;
    std::unique_ptr<SaveSlot> slot; // none when the system names no storage folder
    // Used when there is no slot, so get and the data upgrades still work in memory.
    Record detached = Record::object();
    std::optional<Save::Notice> refusal; // why nothing is saved this session, told again at each save
    std::optional<Save::Notice> notice;  // waiting for the player

    Record& data() { return slot ? slot->data() : detached; }
};

Store& store() {
    // Function-local static, built on first use.
    static Store instance;
    return instance;
}

// Gives `alpha` every sub-record, with its defaults where it is absent. True when a value that was there
// had to go (an `alpha` or a sub-record that is not a record).
bool fillMissing(Record& data) {
    Record& alpha = data["alpha"];
    if (!alpha.is_object()) {
        // For example, an "alpha" that holds a number counts as dropped, while an absent one, read
        // as null, does not.
        const bool dropped = !alpha.is_null();
        alpha = Save::defaults();
        return dropped;
    }
    bool dropped = false;
    for (const auto& sub : kSubRecords) {
        Record& value = alpha[sub.key];
        if (value.is_object())
            continue;
        // Each sub-record that is not an object is replaced; only values that were present mark
        // the data as dropped.
        dropped = dropped || !value.is_null();
        value = sub.defaults();
    }
    return dropped;
}

bool tellsOfACopy(const Save::Notice& notice) {
    return notice.kind == Save::Notice::Kind::Reset || notice.kind == Save::Notice::Kind::Repaired;
}

// Leaves `notice` for the player. A waiting notice that tells of a kept copy stays: a failed save only
// adds its cause to it.
void note(Store& s, Save::Notice notice) {
    // For example, with a Reset notice waiting, a later Failed notice only adds its failure to
    // that notice; any other notice that does not tell of a copy is discarded.
    if (s.notice && tellsOfACopy(*s.notice) && !tellsOfACopy(notice)) {
        if (notice.kind == Save::Notice::Kind::Failed)
            s.notice->failure = std::move(notice.failure);
        return;
    }
    s.notice = std::move(notice);
}

// From now on nothing is saved this session, for the reason that `notice` gives.
void refuse(Store& s, Save::Notice notice) {
    // note receives a copy, so the same notice can then be moved into refusal.
    note(s, notice);
    s.refusal = std::move(notice);
}

} // namespace

void Save::init() {
    using Kind = Notice::Kind;
    Store& s = store();
    // Held for the whole of init; since the mutex is recursive, the save() at the end can lock it
    // again.
    const auto held = lock();
    // Everything is reset, so init can run again from a clean state.
    s.slot.reset();
    s.detached = Record::object();
    s.refusal.reset();
    s.notice.reset();
    s.initialised = true;
    try {
        // If this throws, slot stays null and a refusal is set; save() returns at the refusal
        // before ever touching slot.
        s.slot = std::make_unique<SaveSlot>(slotName(), kCompany, storageFolder());
    } catch (const std::exception& e) {
        std::cerr << "Save: no folder for the save file (" << e.what() << "); nothing will be saved\n";
        refuse(s, {Kind::NoFolder, {}, {}});
    }
    // Leaves the file as it is: nothing is saved this session.
    const auto holdBack = [&s](Kind kind, const std::optional<engine::data::FileFailure>& failure) {
        // Only called when slot exists.
        refuse(s, {kind, s.slot->readFrom(), failure});
        std::cerr << "Save: " << s.slot->readFrom().string()
                  << " is left as it is; nothing will be saved this session\n";
    };
    if (s.slot) {
        s.slot->removeStaleTemporaries();
        // An unreadable file is left untouched and the session is refused. For a corrupt file, a
        // kept copy lets the session go on with fresh data under a Reset notice, while a failed
        // copy refuses the session.
        if (s.slot->readState() == SaveSlot::ReadState::Unreadable) {
            holdBack(Kind::HeldBack, s.slot->readFailure());
        } else if (s.slot->readState() == SaveSlot::ReadState::Corrupt) {
            if (auto kept = s.slot->keepCorrupt(); !kept.empty())
                note(s, {Kind::Reset, std::move(kept), {}});
            else
                holdBack(Kind::NoBackup, s.slot->lastFailure());
        }
    }

    Record& data = s.data();
    bool dropped = false;
    // Without a version the data starts fresh, and it counts as dropped when an old "alpha" is
    // overwritten.
    if (engine::data::field(data, "version").is_null()) {
        dropped = !engine::data::field(data, "alpha").is_null();
        initSaveData();
    }
    const Record version = data["version"]; // a copy: adding keys to `data` moves its values
    // The upgrade steps accumulate: a stored version of 3 runs the steps for below 4, 5 and 6. A
    // non-object "alpha" counts as dropped because updateSaveData replaces it.
    if (version.is_number() && engine::data::toNumber(version) < VERSION) {
        const Record& alpha = engine::data::field(data, "alpha");
        dropped = dropped || !(alpha.is_object() || alpha.is_null());
        updateSaveData(engine::data::toInt(version));
    }
    // fillMissing is placed first so it runs even when dropped is already true.
    dropped = fillMissing(data) || dropped;

    // A copy is kept only for a file that loaded normally in a session that may still save, so the
    // player can get back what was replaced.
    if (dropped && s.slot && s.slot->readState() == SaveSlot::ReadState::Loaded && !s.refusal) {
        std::cerr << "Save: " << s.slot->readFrom().string() << " held values of the wrong kind\n";
        if (auto kept = s.slot->keepCopy(); !kept.empty())
            note(s, {Kind::Repaired, std::move(kept), {}});
        else
            holdBack(Kind::NoBackup, s.slot->lastFailure());
    }
    // The first save writes the initialised or repaired data.
    if (!s.refusal)
        save();
}

void Save::initSaveData() {
    Record& data = store().data();
    data["version"] = VERSION;
    data["alpha"] = defaults();
}

void Save::updateSaveData(int version) {
    Record& data = store().data();
    Record& alpha = data["alpha"];
    if (!alpha.is_object())
        alpha = Record::object();
    // The steps are cumulative: a version-1 record passes through every one of them.
    if (version < 2) {
        alpha["turretStrength"] = 0;
        alpha["turretEfficiency"] = 0;
        alpha["defenseStrength"] = 0;
    }
    if (version < 3) {
        alpha["pointsBonus"] = 0;
        alpha["luck"] = 0;
    }
    if (version < 4)
        alpha["settings"] = settingsDefaults();
    if (version < 5)
        alpha["update"] = updateDefaults();
    if (version < 6) {
        Record mainMode = mainModeDefaults();
        // The old top-level points and upgrade levels are copied into mainMode as integers.
        mainMode["points"] = engine::data::toInt(engine::data::field(alpha, "points"));
        for (const char* key : kUpgradeKeys)
            mainMode[key] = engine::data::toInt(engine::data::field(alpha, key));
        alpha["mainMode"] = std::move(mainMode);
        alpha["beachMode"] = beachModeDefaults();
    }
    data["version"] = VERSION;
}

Record& Save::get() {
    Store& s = store();
    // Calling it before init throws std::logic_error.
    if (!s.initialised)
        throw std::logic_error("Save::get before Save::init");
    return s.data()["alpha"];
}

bool Save::save() {
    using Kind = Notice::Kind;
    Store& s = store();
    const auto held = lock();
    // Before init, save returns false and writes nothing.
    if (!s.initialised)
        return false;
    if (s.refusal) {
        // The refusal is noted again at each save, so the player is told once more.
        note(s, *s.refusal);
        return false;
    }
    // slot is non-null here, because a null slot always comes with a refusal.
    if (!s.slot->flush()) {
        note(s, {Kind::Failed, s.slot->path(), s.slot->lastFailure()});
        return false;
    }
    // What could not be saved before is on disk now.
    if (s.notice && s.notice->kind == Kind::Failed)
        s.notice.reset();
    else if (s.notice && tellsOfACopy(*s.notice))
        s.notice->failure.reset();
    return true;
}

std::optional<Save::Notice> Save::takeNotice() {
    Store& s = store();
    const auto held = lock();
    // The waiting notice is left empty, so each notice is handed out only once.
    return std::exchange(s.notice, std::nullopt);
}

std::unique_lock<std::recursive_mutex> Save::lock() {
    // Recursive, so a caller already holding the lock can still call save or takeNotice.
    return std::unique_lock(store().mutex);
}

std::string Save::slotName() {
    return std::string(kMakerIdentifier) + ".turret";
}

std::filesystem::path Save::storageFolder() {
    // A non-empty BRAKMOR_SAVE_DIR overrides the system folder; the trailing "" makes the path end
    // in a separator.
    if (const char* base = std::getenv("BRAKMOR_SAVE_DIR"); base && *base)
        return std::filesystem::path(base) / "share" / kCompany / kProductFile / "";
    return SaveSlot::storageFolderOf(std::string(kCompany), std::string(kProductFile));
}

Record Save::defaults() {
    // Built from kSubRecords, so fresh data and the repair in fillMissing use the same defaults.
    Record alpha = Record::object();
    for (const auto& sub : kSubRecords)
        alpha[sub.key] = sub.defaults();
    return alpha;
}

} // namespace brakmor
