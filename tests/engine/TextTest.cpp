/*
 * Checks the Text widget against the real renderer: measuring and wrapping in a field, outlines,
 * alignment, when it renders again, line spacing, and the empty-text and missing-font cases. Each
 * test builds Text objects in the UI fixture. It then reads their width, height and line count, or
 * scans the pixels of the image behind text.graphic(). A pixel counts as ink when its top byte,
 * the alpha, is non-zero. inkColumns turns that into the first and last inked columns, so wrapping
 * and alignment can be checked against the field's edges.
 */
#include "engine/ui/UiFixture.hpp"

#include "engine/Text.hpp"
#include "engine/TextRenderer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using engine::Text;
using engine::TextAlign;
using engine::TextFormat;

namespace {

constexpr const char* kGameFont = "assets/fonts/lunatic.ttf";

class TextTest : public uitest::UiFixture {
protected:
    // Only the font and size differ from a default TextFormat, so every test here varies from the
    // same base.
    static TextFormat game(int size) {
        TextFormat f;
        f.font = kGameFont;
        f.size = size;
        return f;
    }

    /// Columns [first, last] that hold an opaque pixel, or {-1, -1}.
    static std::pair<int, int> inkColumns(const Text& text) {
        // The image is dereferenced without a check, so this needs a Text whose graphic already
        // holds an image.
        const auto& image = *text.graphic()->image();
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) >> 24) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return {first, last};
    }
};

TEST_F(TextTest, MeasuresItsTextAndWrapsInAFieldWidth) {
    // Runs once with the default format and once with the game font, so both fonts must meet every
    // expectation; SCOPED_TRACE names the font in any failure.
    for (const TextFormat& format : {TextFormat{}, game(16)}) {
        SCOPED_TRACE(format.font);
        // A field width of 0 lets the width follow the text.
        Text shortText(0, 0, 0, "Wave", format);
        Text longer(0, 0, 0, "Wave of hornets", format);
        EXPECT_GT(shortText.width, 0);
        EXPECT_GT(shortText.height, 0);
        EXPECT_GT(longer.width, shortText.width);
        EXPECT_EQ(longer.height, shortText.height);
        EXPECT_EQ(longer.textWidth(), longer.width) << "auto width is the text's width";
        EXPECT_EQ(longer.lineCount(), 1);

        const std::string paragraph = "The shield holds while the turret cools down between two waves";
        Text oneLine(0, 0, 0, paragraph, format);
        Text wrapped(0, 0, 120, paragraph, format);
        EXPECT_EQ(wrapped.width, 120) << "a field fixes the width";
        EXPECT_GT(wrapped.lineCount(), 2);
        // Being more than twice one line's height follows from wrapping to at least three lines.
        EXPECT_GT(wrapped.height, 2 * oneLine.height);
        EXPECT_LE(wrapped.textWidth(), 120);
        // Column 119 is the last one inside a 120-pixel field, so no ink may spill past it.
        EXPECT_LE(inkColumns(wrapped).second, 119);

        // Without wrapping, only line breaks start lines.
        Text unwrapped(0, 0, 120, paragraph + "\nsecond", format);
        // Turning wrap off after construction must lay the text out again: the field stays 120
        // wide, yet only the newline starts a second line.
        unwrapped.setWordWrap(false);
        EXPECT_EQ(unwrapped.lineCount(), 2);

        // A word wider than the field breaks between characters instead of leaving it.
        Text word(0, 0, 30, "Shieldwallbreaker", format);
        EXPECT_GT(word.lineCount(), 1);
        EXPECT_LE(inkColumns(word).second, 29);
    }
}

TEST_F(TextTest, AnOutlineGrowsTheSizeAndSurroundsTheGlyphs) {
    TextFormat plain = game(16);
    TextFormat outlined = plain;
    outlined.colour = 0xFFFFFF;
    outlined.borderColour = 0x102030;
    // A border of 2 adds 2 pixels on each side, hence the +4 on both width and height below.
    outlined.borderSize = 2;
    Text a(0, 0, 0, "Go", plain);
    Text b(0, 0, 0, "Go", outlined);
    EXPECT_EQ(b.width, a.width + 4);
    EXPECT_EQ(b.height, a.height + 4);
    // Every glyph pixel of the plain text is glyph in the outlined one, two pixels further in, and the
    // pixel left of the leftmost glyph pixel is outline.
    const auto& pa = *a.graphic()->image();
    const auto& pb = *b.graphic()->image();
    int glyphs = 0;
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x)
            if (pa.pixel(x, y) >> 24) {
                ++glyphs;
                // The glyph colour 0xFFFFFF comes back with a full alpha byte, so fill pixels read
                // 0xFFFFFFFF, moved by the border on both axes.
                EXPECT_EQ(pb.pixel(x + 2, y + 2), 0xFFFFFFFFu);
            }
    EXPECT_GT(glyphs, 0);
    const int left = inkColumns(a).first;
    for (int y = 0; y < pa.height(); ++y)
        if (pa.pixel(left, y) >> 24) {
            // In b the glyph column is left + 2, so left + 1 and left are the one and two pixels
            // before it; both must hold the border colour with full alpha.
            EXPECT_EQ(pb.pixel(left + 1, y + 2), 0xFF102030u);
            EXPECT_EQ(pb.pixel(left, y + 2), 0xFF102030u);
        }
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheField) {
    // Left is the default alignment here; all three texts share a 200-pixel field.
    Text left(0, 0, 200, "Menu", game(16));
    TextFormat centred = game(16);
    centred.align = TextAlign::Center;
    Text centre(0, 0, 200, "Menu", centred);
    TextFormat righted = game(16);
    righted.align = TextAlign::Right;
    Text right(0, 0, 200, "Menu", righted);

    const auto [l0, l1] = inkColumns(left);
    const auto [c0, c1] = inkColumns(centre);
    const auto [r0, r1] = inkColumns(right);
    // A couple of pixels of slack are allowed at each edge for where the glyphs' ink begins.
    EXPECT_LE(l0, 2);
    EXPECT_GE(r1, 197);
    // c0 is the gap on the left and 199 - c1 the gap on the right; for example, ink in columns
    // 80..119 leaves 80 on each side.
    EXPECT_NEAR(c0, 199 - c1, 2) << "as much room left as right";
    // Alignment only moves the line, so the ink spans the same number of columns in all three
    // texts.
    EXPECT_EQ(c1 - c0, l1 - l0);
    EXPECT_EQ(r1 - r0, l1 - l0);
}

TEST_F(TextTest, OnlyAChangeRendersAgainAndFontsOpenOncePerSize) {
    Text text(0, 0, 0, "Score", game(16));
    // Construction renders once.
    EXPECT_EQ(text.renderCount(), 1);
    text.setText("Score");
    text.setColour(0xFFFFFF);   // the colour it has
    // Colour comparison must ignore a full alpha byte, or this call would render again.
    text.setColour(0xFFFFFFFF); // the same colour with an alpha byte
    text.setFormat(game(16));
    EXPECT_EQ(text.renderCount(), 1);
    const auto before = text.graphic();
    text.setText("Score 10");
    EXPECT_EQ(text.renderCount(), 2);
    // A new render produces a new graphic rather than redrawing into the old one.
    EXPECT_NE(text.graphic(), before);
    text.setColour(0xFF0000);
    EXPECT_EQ(text.renderCount(), 3);
    // Every pixel must be either fully clear or fully opaque red, so the game font at 16 must draw
    // without partial alpha.
    for (std::uint32_t p : text.graphic()->image()->pixels())
        EXPECT_TRUE(p == 0 || p == 0xFFFF0000u) << std::hex << p;

    Text other(0, 0, 0, "Points", game(16));
    Text bigger(0, 0, 0, "Points", game(32));
    // text, other and bigger use one font file at two sizes, 16 and 32, so the renderer holds two
    // open fonts.
    EXPECT_EQ(engine::G().textRenderer->openFonts(), 2u) << "one per font and size";
    EXPECT_GT(bigger.height, other.height);
}

TEST_F(TextTest, ALineSpacingSetsTheDistanceBetweenTheLinesTops) {
    const Text one(0, 0, 0, "-", game(16));
    for (int spacing : {0, 10, 30}) {
        SCOPED_TRACE(spacing);
        TextFormat format = game(16);
        format.lineSpacing = spacing;
        const Text lines(0, 0, 0, "-\n-\n-", format);
        // With a spacing of 0 the font's own line skip applies; at a spacing of 30, three lines
        // give one.height + 60.
        const int step = spacing > 0 ? spacing : 24; // the game font's own line skip at 16
        EXPECT_EQ(lines.lineCount(), 3);
        EXPECT_EQ(lines.height, one.height + 2 * step) << "two steps and the last line";
        // The dashes' rows: the first line's, then the same a step and two steps lower.
        const auto& image = *lines.graphic()->image();
        // Collects the y of every row that holds ink; three identical dashes give three equal runs
        // of rows.
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) >> 24) {
                    rows.push_back(y);
                    break;
                }
        ASSERT_FALSE(rows.empty());
        ASSERT_EQ(rows.size() % 3, 0u);
        const std::size_t dash = rows.size() / 3;
        for (std::size_t i = 0; i < dash; ++i) {
            // Row i of the second and third dashes must sit one step and two steps below row i of
            // the first dash.
            EXPECT_EQ(rows[i + dash], rows[i] + step);
            EXPECT_EQ(rows[i + 2 * dash], rows[i] + 2 * step);
        }
    }
}

TEST_F(TextTest, AnEmptyTextKeepsOneLineOfHeightAndAMissingFontIsAClearError) {
    Text empty(0, 0, 0, "", game(16));
    Text filled(0, 0, 0, "A", game(16));
    // An empty string has no width but keeps one line's height.
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, filled.height);

    TextFormat missing;
    missing.font = "assets/fonts/nothing.ttf";
    // The constructor itself must throw; reaching FAIL means no error was raised.
    try {
        Text broken(0, 0, 0, "x", missing);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The message must name the missing path.
        EXPECT_NE(std::string(e.what()).find("assets/fonts/nothing.ttf"), std::string::npos) << e.what();
    }
}

} // namespace
