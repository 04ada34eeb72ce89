/*
 * Tests the text catalogue: a locale index in XML names each locale's CSV of key, context and text
 * rows. The catalogue reads both from an asset registry, looks texts up by key and context, fills
 * "<x>" and "<y>" placeholders with numbers, and swaps or scales fonts for each locale. A small
 * Catalogue helper writes the given files into a temporary folder, adds a manifest that lists each
 * one as a text asset, loads that library and hands the registry to init. Broken inputs must be
 * reported, with file and line for bad rows, while the affected keys show as themselves. The last
 * tests load the game's own folder and check that every key the code and data quote has British
 * English text with exactly the placeholders it needs.
 */
#include "TextCatalogue.hpp"

#include "engine/assets/AssetFixture.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/FileLibrary.hpp"
#include "support/GameFolder.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;
using assets_test::TempDir;
using brakmor::TextCatalogue;

namespace {

// Two locales, the French file in a subfolder; the file paths resolve below the index's folder, as
// "fr/fr-FR.csv" maps to "assets/locales/fr/fr-FR.csv".
const std::string kIndex = R"(<?xml version="1.0"?>
<locales><locale id="en-GB" file="en-GB.csv"/><locale id="fr-FR" file="fr/fr-FR.csv"/></locales>)";

/// A registry whose default library holds `files` (asset id = path below the folder) as text assets.
class Catalogue {
public:
    // Each file's asset id is its own path, so the catalogue can find files by the paths the index
    // names.
    explicit Catalogue(const std::map<std::string, std::string>& files) {
        nlohmann::json assets = nlohmann::json::array();
        for (const auto& [path, text] : files) {
            dir_.write(path, text);
            assets.push_back({{"id", path}, {"path", path}, {"type", "text"}});
        }
        dir_.write("manifest.json", nlohmann::json{{"name", "default"}, {"assets", assets}}.dump());
        registry_ = std::make_unique<engine::AssetRegistry>(dir_.root());
        // Loading runs asynchronously; pollUntilIdle drives the registry until nothing is pending,
        // and only then is the library checked as complete.
        auto pending = engine::loadManifestLibrary(*registry_, "default", "manifest.json");
        assets_test::pollUntilIdle(*registry_);
        EXPECT_TRUE(pending->isComplete()) << pending->error();
    }

    /// Initialises `tongue` for `locale`; checks that the callback came exactly once.
    void init(TextCatalogue& tongue, const std::string& locale = "en-GB") const {
        int calls = 0;
        tongue.init(*registry_, locale, [&] { ++calls; });
        // The callback must have come exactly once before init returns, since the assets are
        // already loaded.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(tongue.loaded());
    }

    const engine::AssetRegistry& registry() const { return *registry_; }

private:
    TempDir dir_;
    std::unique_ptr<engine::AssetRegistry> registry_;
};

// Matches by substring, so a case can name just the telling part of a longer message.
bool mentions(const std::vector<std::string>& problems, const std::string& phrase) {
    for (const auto& problem : problems)
        if (problem.find(phrase) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(TextCatalogue, LooksUpByKeyAndContextAndShowsTheKeyWhenThereIsNoText) {
    // CRLF line ends, a row starting with "#" as a comment, a quoted text holding a comma, a
    // quoted text holding a newline, and an empty text.
    Catalogue files({{"assets/locales/index.xml", kIndex},
                     {"assets/locales/en-GB.csv", "key,context,text\r\n"
                                                  "# a comment row\r\n"
                                                  "$CONTINUE,ui,Continue\r\n"
                                                  "$CONTINUE,help,\"Press on, brave one\"\r\n"
                                                  "$TWO_LINES,ui,\"One\nTwo\"\r\n"
                                                  "$UNWRITTEN,ui,\r\n"},
                     {"assets/locales/fr/fr-FR.csv", "key,context,text\n$CONTINUE,ui,Continuer\n"}});
    TextCatalogue tongue;
    files.init(tongue);
    EXPECT_TRUE(tongue.problems().empty());
    EXPECT_EQ(tongue.locale(), "en-GB");
    EXPECT_EQ(tongue.lookup("$CONTINUE", "ui"), "Continue");
    EXPECT_EQ(tongue.lookup("$CONTINUE"), "Continue") << "the context defaults to \"ui\"";
    EXPECT_EQ(tongue.lookup("$CONTINUE", "help"), "Press on, brave one");
    EXPECT_EQ(tongue.lookup("$TWO_LINES"), "One\nTwo");
    EXPECT_EQ(tongue.lookup("$CONTINUE", "menu"), "$CONTINUE") << "a context the catalogue lacks";
    EXPECT_EQ(tongue.lookup("$MISSING"), "$MISSING");
    EXPECT_EQ(tongue.lookup("$UNWRITTEN"), "$UNWRITTEN") << "an empty text counts as none";
    // The comment row was not taken as a key.
    EXPECT_EQ(tongue.lookup("# a comment row"), "# a comment row");
    EXPECT_EQ(tongue.find("$MISSING"), std::nullopt);
    EXPECT_EQ(tongue.find("$CONTINUE"), "Continue");

    // A second init for another locale replaces the whole table.
    files.init(tongue, "fr-FR");
    EXPECT_EQ(tongue.lookup("$CONTINUE"), "Continuer");
    EXPECT_EQ(tongue.lookup("$CONTINUE", "help"), "$CONTINUE") << "nothing of the other locale stays";
}

TEST(TextCatalogue, TheCallbackComesOnceWhenTheTextsAreThere) {
    Catalogue files({{"assets/locales/index.xml", kIndex},
                     {"assets/locales/en-GB.csv", "key,context,text\n$OK,ui,Confirm\n"}});
    TextCatalogue tongue;
    std::vector<std::string> seen;
    const auto remember = [&] { seen.push_back(tongue.lookup("$OK")); };
    tongue.init(files.registry(), "en-GB", remember);
    // A registry with no assets: init still calls back once, and lookups then show the key, as the
    // second entry of seen shows.
    engine::AssetRegistry empty; // nothing to read: the game still starts, showing keys
    tongue.init(empty, "en-GB", remember);
    EXPECT_EQ(seen, (std::vector<std::string>{"Confirm", "$OK"}));
}

TEST(TextCatalogue, PlaceholdersAreFilledWithNumbers) {
    Catalogue files({{"assets/locales/index.xml", kIndex},
                     {"assets/locales/en-GB.csv", "key,context,text\n"
                                                  "$WAVE_X/Y,ui,Wave <x> of <y> (<x>!)\n"
                                                  "$COST_X,ui,Cost: <x> pts\n"
                                                  "$CONTINUE,ui,Continue\n"}});
    TextCatalogue tongue;
    files.init(tongue);
    // Every "<x>" is filled, not just the first.
    EXPECT_EQ(tongue.uiText("$WAVE_X/Y", {3, 10}), "Wave 3 of 10 (3!)");
    EXPECT_EQ(tongue.uiText("$WAVE_X/Y", {3}), "Wave 3 of <y> (3!)") << "a missing number leaves its token";
    EXPECT_EQ(tongue.uiText("$COST_X", {-30}), "Cost: -30 pts");
    // 0.1 + 0.2 is not exactly 0.3 as a double; fifteen significant digits print it as "0.3".
    EXPECT_EQ(tongue.uiText("$COST_X", {0.1 + 0.2}), "Cost: 0.3 pts") << "floats: 15 significant digits";
    // A whole-valued double prints with no decimal point.
    EXPECT_EQ(tongue.uiText("$COST_X", {1050.0}), "Cost: 1050 pts");
    EXPECT_EQ(tongue.uiText("$COST_X", {2147483647}), "Cost: 2147483647 pts");
    EXPECT_EQ(tongue.uiText("$CONTINUE", {7}), "Continue") << "a text without the placeholder";
    EXPECT_EQ(tongue.uiText("$MISSING_X", {7, 8}), "$MISSING_X") << "the key shows unchanged";
    EXPECT_EQ(tongue.uiText("$CONTINUE", {1, 2, 3}), "Continue");

    // The replacement itself: tokens in order, values never scanned again.
    EXPECT_EQ(TextCatalogue::replace("<x><y><x>", {"<x>", "<y>"}, {"1", "2"}), "121");
    // The value "<x><x>" holds the token itself but is not scanned again, so the replacement ends.
    EXPECT_EQ(TextCatalogue::replace("<x>", {"<x>"}, {"<x><x>"}), "<x><x>") << "terminates";
    // The text has no "<x>", so the value "<y>" is never put in, and "<y>" becomes "2".
    EXPECT_EQ(TextCatalogue::replace("<y>", {"<x>", "<y>"}, {"<y>", "2"}), "2");
    // The token "<y>" has no value; it is absent from the text here, and "<x>" still becomes "1".
    EXPECT_EQ(TextCatalogue::replace("a<x>b", {"<x>", "<y>"}, {"1"}), "a1b") << "lists of unequal length";
    // An empty token matches nothing, so the text is returned as it is.
    EXPECT_EQ(TextCatalogue::replace("ab", {""}, {"1"}), "ab");
}

TEST(TextCatalogue, BrokenFilesAreReportedAndTheirKeysShowAsThemselves) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* problem;
        const char* continueText; // what "$CONTINUE" shows afterwards
    };
    const std::string good = "key,context,text\n$CONTINUE,ui,Continue\n";
    // Faults in the index or a missing texts file leave every key showing as itself. A missing
    // header is reported, but the row it would have been still loads. A bad row costs only its own
    // key, and a key given twice keeps its first text, "Continue".
    const std::vector<Case> cases = {
        {"no index", {{"assets/locales/en-GB.csv", good}}, "assets/locales/index.xml", "$CONTINUE"},
        {"index is not XML", {{"assets/locales/index.xml", "<locales><locale"}}, "index.xml:", "$CONTINUE"},
        {"no <locales>", {{"assets/locales/index.xml", "<languages/>"}}, "no <locales>", "$CONTINUE"},
        {"locale not listed",
         {{"assets/locales/index.xml", "<locales><locale id='de-DE' file='de.csv'/></locales>"}},
         "no locale \"en-GB\"",
         "$CONTINUE"},
        {"file outside the folder",
         {{"assets/locales/index.xml", "<locales><locale id='en-GB' file='../../secret.csv'/></locales>"}},
         "leaves the asset root",
         "$CONTINUE"},
        {"no file attribute",
         {{"assets/locales/index.xml", "<locales><locale id='en-GB'/></locales>"}},
         "is empty",
         "$CONTINUE"},
        {"texts file missing", {{"assets/locales/index.xml", kIndex}}, "en-GB.csv", "$CONTINUE"},
        {"no header",
         {{"assets/locales/index.xml", kIndex}, {"assets/locales/en-GB.csv", "$CONTINUE,ui,Continue\n"}},
         "first row",
         "Continue"},
        {"a short row among good ones",
         {{"assets/locales/index.xml", kIndex}, {"assets/locales/en-GB.csv", good + "$OK,Confirm\n"}},
         "en-GB.csv line 3: 2 fields instead of 3",
         "Continue"},
        {"a row without context",
         {{"assets/locales/index.xml", kIndex}, {"assets/locales/en-GB.csv", good + "$OK,,Confirm\n"}},
         "en-GB.csv line 3: no key or no context",
         "Continue"},
        {"a key given twice",
         {{"assets/locales/index.xml", kIndex},
          {"assets/locales/en-GB.csv", good + "$CONTINUE,ui,Onwards\n"}},
         "given twice",
         "Continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Catalogue files(c.files);
        TextCatalogue tongue;
        files.init(tongue);
        EXPECT_TRUE(mentions(tongue.problems(), c.problem)) << ::testing::PrintToString(tongue.problems());
        EXPECT_EQ(tongue.lookup("$CONTINUE"), c.continueText);
        // "$OK" is either absent or on a bad row in every case, so it always shows as its key.
        EXPECT_EQ(tongue.lookup("$OK"), "$OK");
        EXPECT_EQ(tongue.uiText("$WAVE_X/Y", {1, 2}), "$WAVE_X/Y");
    }
}

TEST(TextCatalogue, AMalformedLineCostsOnlyItsOwnTextAndIsLoggedWithFileAndLine) {
    // Three rows break the quoting rules: a quote inside an unquoted field, a quote never closed,
    // and text after a closing quote. The rows after each must still load.
    const std::string csv = "key,context,text\n"
                            "$START,ui,Start\n"
                            "$STRAY,ui,Say \"hi\" now\n"       // line 3: a quote in a plain field
                            "$OPEN,ui,\"Never closed\n"        // line 4: runs into the lines below
                            "$TWO_LINES,ui,\"One\nTwo\"\n"     // lines 5 and 6
                            "$CONTINUE,ui,\"Onwards, then\"\n" // line 7
                            "$AFTER,ui,\"Closed\"early\n"      // line 8: text after the quote
                            "$OK,ui,Confirm\n";                // line 9
    Catalogue files({{"assets/locales/index.xml", kIndex}, {"assets/locales/en-GB.csv", csv}});
    TextCatalogue tongue;
    // Standard error is captured, so each problem can also be found in the log, prefixed "Texts:
    // ".
    testing::internal::CaptureStderr();
    files.init(tongue);
    const std::string log = testing::internal::GetCapturedStderr();

    for (const auto& [key, text] : std::map<std::string, std::string>{{"$START", "Start"},
                                                                      {"$TWO_LINES", "One\nTwo"},
                                                                      {"$CONTINUE", "Onwards, then"},
                                                                      {"$OK", "Confirm"}})
        EXPECT_EQ(tongue.lookup(key), text);
    for (const char* skipped : {"$STRAY", "$OPEN", "$AFTER"})
        EXPECT_EQ(tongue.lookup(skipped), skipped);
    EXPECT_EQ(tongue.problems().size(), 3u) << ::testing::PrintToString(tongue.problems());
    for (const char* line : {"line 3:", "line 4:", "line 8:"}) {
        const std::string where = std::string("assets/locales/en-GB.csv ") + line;
        EXPECT_TRUE(mentions(tongue.problems(), where)) << where;
        EXPECT_NE(log.find("Texts: " + where), std::string::npos) << log;
    }
}

TEST(TextCatalogue, ALocaleMaySwapFontsAndScaleTheirSizes) {
    // "use" swaps one font file for another and sizeScale multiplies its sizes; a negative scale
    // is refused and reported.
    Catalogue files({{"assets/locales/index.xml", R"(<locales>
        <locale id="en-GB" file="en-GB.csv">
          <font id="assets/fonts/lunatic.ttf" use="assets/fonts/wide.ttf" sizeScale="1.5"/>
          <font id="assets/fonts/small.ttf" sizeScale="0.8"/>
          <font id="assets/fonts/bad.ttf" sizeScale="-1"/>
        </locale></locales>)"},
                     {"assets/locales/en-GB.csv", "key,context,text\n"}});
    TextCatalogue tongue;
    files.init(tongue);
    EXPECT_EQ(tongue.font("assets/fonts/lunatic.ttf"), "assets/fonts/wide.ttf");
    // 20 times 1.5 gives 30.
    EXPECT_EQ(tongue.fontSize("assets/fonts/lunatic.ttf", 20), 30);
    EXPECT_EQ(tongue.font("assets/fonts/small.ttf"), "assets/fonts/small.ttf");
    EXPECT_EQ(tongue.fontSize("assets/fonts/small.ttf", 32), 26); // 25.6 rounds to 26
    // A font the locale does not list keeps its file and its size.
    EXPECT_EQ(tongue.font("assets/fonts/other.ttf"), "assets/fonts/other.ttf");
    EXPECT_EQ(tongue.fontSize("assets/fonts/other.ttf", 20), 20);
    // The refused scale of -1 leaves the size unchanged at 20.
    EXPECT_EQ(tongue.fontSize("assets/fonts/bad.ttf", 20), 20);
    EXPECT_TRUE(mentions(tongue.problems(), "positive sizeScale"));
}

// --- the game's own British English texts ------------------------------------------------------------

namespace {

// The keys the game's code looks up.
const std::vector<std::string> kCodeKeys = {"$EASY",
                                            "$HARD",
                                            "$NEUTRAL",
                                            "$DEAD_END",
                                            "$ADD_AI_TURRET",
                                            "$HEAL_DEFENCE",
                                            "$DAMAGE_DEFENCE",
                                            "$DESTROY_DEFENCE",
                                            "$RESTORE_DEFENCE",
                                            "$SHUFFLE_DEFENCE",
                                            "$DEFENSE_STRENGTH",
                                            "$TURRET_STRENGTH",
                                            "$ENEMY_QUANTITY",
                                            "$TURRET_EFFICIENCY",
                                            "$POINTS_BONUS",
                                            "$COST_X",
                                            "$AVAILABLE_POINTS_X",
                                            "$WAVE_X/Y",
                                            "$CONTINUE",
                                            "$SMALL",
                                            "$LARGE"};

// Which placeholders each key's text must hold.
const std::map<std::string, std::vector<std::string>> kPlaceholders = {
    {"$HEAL_DEFENCE", {"<x>"}},
    {"$DAMAGE_DEFENCE", {"<x>"}},
    {"$DESTROY_DEFENCE", {"<x>"}},
    {"$RESTORE_DEFENCE", {"<x>"}},
    {"$COST_X", {"<x>"}},
    {"$AVAILABLE_POINTS_X", {"<x>"}},
    {"$WAVE_X/Y", {"<x>", "<y>"}},
    // The main menu's save notices: "<x>" is a file's path.
    {"$SAVE_RESET_X", {"<x>"}},
    {"$SAVE_REPAIRED_X", {"<x>"}},
    // ... and "<y>" its cause.
    {"$SAVE_RESET_UNSAVED_X_Y", {"<x>", "<y>"}},
    {"$SAVE_REPAIRED_UNSAVED_X_Y", {"<x>", "<y>"}},
    {"$SAVE_HELD_BACK_X_Y", {"<x>", "<y>"}},
    {"$SAVE_NO_BACKUP_X_Y", {"<x>", "<y>"}},
    {"$SAVE_FAILED_X_Y", {"<x>", "<y>"}}};

fs::path sourceRoot() {
    // The source folder comes from the build as the BRAKMOR_SOURCE_DIR macro.
    return BRAKMOR_SOURCE_DIR;
}

// Every "$KEY" written in quotes in the game's code and data files.
std::set<std::string> keysUsedIn(const std::vector<fs::path>& folders) {
    // Captures a double-quoted "$" followed by a capital, then capitals, digits, underscores or
    // slashes, such as "$WAVE_X/Y".
    static const std::regex key(R"re("(\$[A-Z][A-Z0-9_/]*)")re");
    std::set<std::string> keys;
    for (const auto& folder : folders) {
        // A missing folder is skipped, not treated as an error.
        if (!fs::exists(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto extension = entry.path().extension();
            // Only C++ sources, headers and XML files are scanned.
            if (!entry.is_regular_file() ||
                (extension != ".cpp" && extension != ".hpp" && extension != ".xml"))
                continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
                keys.insert((*it)[1]);
        }
    }
    return keys;
}

} // namespace

TEST(TextCatalogue, TheGameSpeaksBritishEnglishForEveryKeyItUses) {
    const fs::path game = testsupport::gameFolder();
    TempDir dir;
    // The manifest lists just the two locale files; the library below reads them from the game
    // folder, so the real texts are tested without loading the rest of the game's assets.
    dir.write(
        "manifest.json",
        nlohmann::json{
            {"name", "default"},
            {"assets",
             {{{"id", "assets/locales/index.xml"}, {"path", "assets/locales/index.xml"}, {"type", "text"}},
              {{"id", "assets/locales/en-GB.csv"}, {"path", "assets/locales/en-GB.csv"}, {"type", "text"}}}}}
            .dump());
    engine::AssetRegistry registry(game.string());
    registry.addLibrary(std::make_shared<engine::FileLibrary>(
        "default", (dir.path() / "manifest.json").string(), game.string()));
    auto pending = registry.loadLibrary("default");
    assets_test::pollUntilIdle(registry);
    ASSERT_TRUE(pending->isComplete()) << pending->error();

    TextCatalogue tongue;
    tongue.init(registry, "en-GB", {});
    EXPECT_TRUE(tongue.problems().empty()) << ::testing::PrintToString(tongue.problems());

    // The keys are the fixed list plus every key quoted in the source and assets folders, so a key
    // added to code without a text fails here.
    std::set<std::string> keys(kCodeKeys.begin(), kCodeKeys.end());
    const auto used = keysUsedIn({sourceRoot() / "source", sourceRoot() / "assets"});
    keys.insert(used.begin(), used.end());
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        const auto text = tongue.find(key, "ui");
        ASSERT_TRUE(text.has_value());
        const auto wanted = kPlaceholders.find(key);
        for (const char* token : {"<x>", "<y>"}) {
            // A token must appear exactly when it is listed for the key: a missing token and an
            // unexpected one both fail.
            const bool needed =
                wanted != kPlaceholders.end() &&
                std::find(wanted->second.begin(), wanted->second.end(), token) != wanted->second.end();
            EXPECT_EQ(text->find(token) != std::string::npos, needed) << *text;
        }
        // Each text is checked for these American spellings, which must not appear.
        for (const char* american : {"Defense", "defense", "Color", "color", "Center", "center"})
            EXPECT_EQ(text->find(american), std::string::npos) << *text;
    }
    // With the real texts, the wave notice reads in full and its two numbers are filled in order.
    EXPECT_EQ(tongue.uiText("$WAVE_X/Y", {3, 10}), "Wave 3 of 10 cleared");
    EXPECT_EQ(tongue.lookup("$DEFENSE_STRENGTH"), "Defence strength");
}

TEST(TextCatalogue, TheDefaultLibraryCarriesTheLocaleFiles) {
    // The previous test lists the locale files in its own manifest, so this test checks that the
    // game's real default manifest also carries both as text assets.
    std::ifstream in(testsupport::gameFolder() / "manifest/default.json");
    const auto manifest = nlohmann::json::parse(in);
    std::set<std::string> texts;
    for (const auto& asset : manifest.at("assets"))
        if (asset.at("type") == "text")
            texts.insert(asset.at("id").get<std::string>());
    EXPECT_TRUE(texts.count("assets/locales/index.xml"));
    EXPECT_TRUE(texts.count("assets/locales/en-GB.csv"));
}
