/*
 * Tests the tagged text format. TaggedTextWriter turns a Record into one string of letter-tagged
 * values, and TaggedTextReader turns it back, throwing FormatError on bad input. The tests pin
 * exact output for a fresh save and for an asset list, the rules for writing floats, and round
 * trips of every value kind. They also cover rejected input and the limits on depth, length,
 * back-reference growth and value count that reader and writer share.
 */
#include "engine/data/FormatError.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::data::FormatError;
using engine::data::Record;
using engine::data::TaggedTextLimits;
using engine::data::TaggedTextReader;
using engine::data::TaggedTextWriter;

namespace {

// A save slot's data as the game creates it on first start.
Record freshSaveData() {
    // Keys are inserted in this order and the writer keeps that order, so the expected text below
    // depends on it.
    Record alpha = Record::object();
    alpha["update"] = {{"lastCheck", "2023-01-01"}};
    alpha["settings"] = {
        {"musicVolume", 0.2}, {"mainVolume", 1.0}, {"soundVolume", 1.0}, {"fullScreen", false}};
    alpha["mainMode"] = {{"points", 0},      {"turretStrength", 0}, {"turretEfficiency", 0},
                         {"pointsBonus", 0}, {"luck", 0},           {"defenseStrength", 0},
                         {"bestScore", 0},   {"bestStage", 0},      {"complete", false}};
    alpha["beachMode"] = {{"bestScore", 0}, {"bestStage", 0}, {"complete", false}};
    Record data = Record::object();
    data["version"] = 6;
    data["alpha"] = alpha;
    return data;
}

// Wraps the number 1 in depth single-element lists, so depth counts list levels; nested(0) is the
// bare 1.
Record nested(std::size_t depth) {
    Record value = 1;
    for (std::size_t i = 0; i < depth; ++i)
        value = Record::array({value});
    return value;
}

} // namespace

TEST(TaggedText, FreshSaveDataIsWrittenKeyByKeyWithBackReferences) {
    const std::string text = TaggedTextWriter::write(freshSaveData());
    // "version" as a text of length 7 with "i6", "lastCheck" followed by "y10:2023-01-01", the music
    // volume as "d0.2", whole volumes as "i1", zeros as "z", and the beach record's keys as references
    // to their first appearance in the normal mode's record.
    EXPECT_EQ(text,
              "oy7:versioni6y5:alphaoy6:updateoy9:lastChecky10:2023-01-01gy8:settingsoy11:musicVolumed0.2"
              "y10:mainVolumei1y11:soundVolumei1y10:fullScreenfgy8:mainModeoy6:pointszy14:turretStrengthz"
              "y16:turretEfficiencyzy11:pointsBonuszy4:luckzy15:defenseStrengthzy9:bestScorezy9:bestStagez"
              "y8:completefgy9:beachModeoR17zR18zR19fggg");
    // Reading the exact text must give back an equal record.
    EXPECT_EQ(TaggedTextReader::read(text), freshSaveData());
}

// Only whole values from -1 to 255 become integers: 255 does, while 256 and -2 stay floats. Both
// zeros share one letter. NaN and the infinities each have a letter of their own.
TEST(TaggedText, WholeFloatsFromMinusOneTo255AreWrittenAsWholeNumbers) {
    const struct {
        double in;
        const char* out;
    } cases[] = {{1.0, "i1"},
                 {0.5, "d0.5"},
                 {0.0, "z"},
                 {-0.0, "z"},
                 {-1.0, "i-1"},
                 {255.0, "i255"},
                 {256.0, "d256"},
                 {-2.0, "d-2"},
                 {0.2, "d0.2"},
                 {1e20, "d1e+20"},
                 {-1.5, "d-1.5"},
                 {0.1 + 0.2, "d0.30000000000000004"},
                 {std::nan(""), "k"},
                 {std::numeric_limits<double>::infinity(), "p"},
                 {-std::numeric_limits<double>::infinity(), "m"}};
    for (const auto& c : cases)
        EXPECT_EQ(TaggedTextWriter::write(Record(c.in)), c.out) << c.in;

    const Record one = TaggedTextReader::read("i1");
    EXPECT_TRUE(one.is_number_integer());
    EXPECT_EQ(one, 1);
    // The reader keeps the kind written: an integer letter gives an integer and a float letter
    // gives a float, even for a whole value.
    EXPECT_TRUE(TaggedTextReader::read("d1").is_number_float());
    EXPECT_EQ(TaggedTextWriter::write(Record(-7)), "i-7");
    // An integer beyond 32 bits is written as a float.
    EXPECT_EQ(TaggedTextWriter::write(Record(std::int64_t{1} << 40)), "d1099511627776");
}

TEST(TaggedText, TheBeachManifestsAssetListTakes1993Characters) {
    const struct {
        const char* path;
        const char* type;
        int length;
    } assets[] = {{"beach_background.png", "IMAGE", 24529},
                  {"big-beach-parties.ogg", "MUSIC", 3424160},
                  {"castle_large.png", "IMAGE", 580},
                  {"castle_small.png", "IMAGE", 247},
                  {"coconut.png", "IMAGE", 192},
                  {"crab.png", "IMAGE", 619},
                  {"hermit.png", "IMAGE", 957},
                  {"sand_1.ogg", "SOUND", 24203},
                  {"sand_2.ogg", "SOUND", 18310},
                  {"sand_3.ogg", "SOUND", 17164},
                  {"sand_4.ogg", "SOUND", 17460},
                  {"sand_5.ogg", "SOUND", 22245},
                  {"stage/beach_1.json", "TEXT", 430},
                  {"stage/beach_2.json", "TEXT", 605},
                  {"stage/beach_3.json", "TEXT", 1036},
                  {"stage/beach_4.json", "TEXT", 581},
                  {"stage/beach_5.json", "TEXT", 554},
                  {"stage/beach_6.json", "TEXT", 482},
                  {"stage/beach_7.json", "TEXT", 1026},
                  {"stage/beach_8.json", "TEXT", 322},
                  {"stage/beach_9.json", "TEXT", 1123},
                  {"summer-wont-go-away.ogg", "MUSIC", 4413986},
                  {"tree_large.png", "IMAGE", 1018},
                  {"tree_large_coconuts.png", "IMAGE", 560},
                  {"tree_small.png", "IMAGE", 597},
                  {"tree_small_coconut.png", "IMAGE", 637}};
    Record list = Record::array();
    // Positions are a running sum starting at 15, so each asset's position is the previous one
    // plus that asset's length.
    int position = 15;
    for (const auto& asset : assets) {
        list.push_back({{"position", position},
                        {"size", 0},
                        {"type", asset.type},
                        {"id", std::string("assets/bundle/beach/") + asset.path},
                        {"length", asset.length}});
        position += asset.length;
    }
    const std::string text = TaggedTextWriter::write(list);
    // The exact size depends on slashes escaped as %2F and on repeated keys reused by
    // back-reference, both visible in the expected prefix.
    EXPECT_EQ(text.size(), 1993u);
    EXPECT_TRUE(text.starts_with("aoy8:positioni15y4:sizezy4:typey5:IMAGEy2:idy46:assets%2Fbundle%2Fbeach%2F"
                                 "beach_background.pngy6:lengthi24529goR0i24544R1zR2y5:MUSICR4y47:"));
    EXPECT_EQ(TaggedTextReader::read(text), list);
}

TEST(TaggedText, EveryValueKindSurvivesARoundTrip) {
    Record value = Record::object();
    value["null"] = nullptr;
    value["true"] = true;
    value["false"] = false;
    value["zero"] = 0;
    // The lowest 32-bit value is written as an expression, so the literal is never an out-of-range
    // positive int being negated.
    value["int"] = -2147483647 - 1;
    value["max"] = 2147483647;
    value["float"] = 1234.5678;
    value["tiny"] = 5e-324;
    value["huge"] = -1.7976931348623157e308;
    value["inf"] = std::numeric_limits<double>::infinity();
    value["-inf"] = -std::numeric_limits<double>::infinity();
    value["text"] = "with spaces, % & \"quotes\" / and \xC3\xA9";
    value["empty"] = "";
    value["again"] = "with spaces, % & \"quotes\" / and \xC3\xA9";
    value["list"] = Record::array({1, "text", Record::array(), Record::object(), nullptr, 2.5});
    // The repeated text under again, and the earlier keys reused as values here, exercise
    // back-references to texts read before.
    value["record"] = {{"empty", ""}, {"text", "empty"}};

    const std::string text = TaggedTextWriter::write(value);
    const Record back = TaggedTextReader::read(text);
    EXPECT_EQ(back, value);
    // Writing the read-back record gives the same text, so the encoding is stable across a second
    // pass.
    EXPECT_EQ(TaggedTextWriter::write(back), text);
    // The reader keeps key order as written, so the first key is the first one inserted.
    EXPECT_EQ(back.items().begin().key(), "null"); // key order is kept

    // NaN never equals itself, so it is checked apart from the record comparison.
    const Record nan = TaggedTextReader::read(TaggedTextWriter::write(Record(std::nan(""))));
    EXPECT_TRUE(nan.is_number_float() && std::isnan(nan.get<double>()));
    // A back-reference may point at a key. Index 0 is the first text read, here the key a, which
    // becomes the value as well.
    EXPECT_EQ(TaggedTextReader::read("oy1:aR0g"), Record({{"a", "a"}}));
}

TEST(TaggedText, MalformedTextIsRejectedWithAnError) {
    const char* cases[] = {
        "",                        // nothing at all
        "o",                       // truncated record
        "oy1:a",                   // key without value
        "ay1:az",                  // list without end
        "y5:abc",                  // text longer than what follows
        "y99999999999999999999:a", // length beyond any size
        "y3abc",                   // no colon
        "y-1:",                    // negative length
        "y2:%4",                   // broken escape
        "R0",                      // back-reference before any text
        "ay1:aR1h",                // back-reference past the texts read
        "i",                       // no digits
        "i12x",                    // trailing letter inside the top-level value
        "i2147483648",             // beyond 32 bits
        "i-",                      // sign only
        "d",                       // no digits
        "d1e999",                  // out of range
        "d1.2.3",                  // not a number
        "dinf",                    // non-finite numbers have letters of their own
        "oig",                     // key that is not a text
        "x",                       // unknown letter
        "zz",                      // trailing characters
        "oy1:azg ",                // trailing space
    };
    // Every case must throw FormatError specifically, not another exception or a partial value.
    for (const char* text : cases)
        EXPECT_THROW(TaggedTextReader::read(text), FormatError) << '"' << text << '"';
}

TEST(TaggedText, HostileSizesAreRejectedBeforeTheyExhaustStackOrMemory) {
    const TaggedTextLimits limits;
    // Deeply nested lists: the limit itself reads, one more level is refused by reader and writer.
    const std::string deepest = TaggedTextWriter::write(nested(limits.maxDepth));
    // A value exactly maxDepth lists deep reads back, so the limit is inclusive.
    EXPECT_EQ(TaggedTextReader::read(deepest), nested(limits.maxDepth));
    // A long run of list openings is refused at the depth limit, long before the input ends.
    EXPECT_THROW(TaggedTextReader::read(std::string(100000, 'a')), FormatError);
    EXPECT_THROW(TaggedTextWriter::write(nested(limits.maxDepth + 1)), FormatError);

    // Overlong text.
    EXPECT_THROW(TaggedTextReader::read("a" + std::string(limits.maxLength, 'z') + "h"), FormatError);

    // A long text repeated by back-references would grow far beyond the input.
    const std::string big(1 << 20, 'x');
    // About 1 MiB of text followed by 100 references to it would expand past 100 MiB, so the
    // reader refuses it even though the input itself is about 1 MiB.
    std::string amplified = "ay" + std::to_string(big.size()) + ":" + big;
    for (int i = 0; i < 100; ++i)
        amplified += "R0";
    EXPECT_THROW(TaggedTextReader::read(amplified + "h"), FormatError);

    // Too many values, and the writer refuses what the reader would refuse.
    TaggedTextLimits few;
    few.maxValues = 10;
    // The list itself counts as a value. One list and nine zeros make ten and pass; ten zeros make
    // eleven and fail.
    EXPECT_NO_THROW(TaggedTextReader::read("a" + std::string(9, 'z') + "h", few));
    EXPECT_THROW(TaggedTextReader::read("a" + std::string(10, 'z') + "h", few), FormatError);
    // The writer applies the same count, so a list of ten zeros cannot be written under these
    // limits.
    EXPECT_THROW(TaggedTextWriter::write(Record::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), few), FormatError);
    // Binary values have no form in this format and are refused.
    EXPECT_THROW(TaggedTextWriter::write(Record::binary({1, 2})), FormatError);
}
