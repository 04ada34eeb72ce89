/*
 * Tests LayoutCatalogue over a TextCatalogue built from an in-memory library that holds one locale
 * index with two font rules and a CSV of three keyed texts. Texts are looked up by key and
 * context, a font rule swaps the face and scales its size, and uiText fills placeholders or falls
 * back to the key.
 */
#include "LayoutCatalogue.hpp"

#include "support/MemoryLibrary.hpp"

#include <gtest/gtest.h>

using brakmor::LayoutCatalogue;

namespace {

// The registry lives only inside this function; only the initialised TextCatalogue is returned.
std::shared_ptr<brakmor::TextCatalogue> catalogue() {
    engine::AssetRegistry registry(std::string(BRAKMOR_GAME_DIR) + "/");
    auto library = std::make_shared<testsupport::MemoryLibrary>();
    library
        ->text("assets/locales/index.xml", R"(<locales><locale id="en-GB" file="en-GB.csv">
          <font id="assets/fonts/lunatic.ttf" use="assets/fonts/wide.ttf" sizeScale="1.5"/>
          <font id="assets/fonts/odd.ttf" use="fonts/elsewhere.otf"/>
        </locale></locales>)")
        .text("assets/locales/en-GB.csv", "key,context,text\n$COST_X,ui,Cost: <x> pts\n$PAIR,ui,<x> of <y>\n"
                                          "$TITLE,menu,Main menu\n");
    testsupport::MemoryLibrary::install(registry, library);
    auto texts = std::make_shared<brakmor::TextCatalogue>();
    texts->init(registry, "en-GB", {});
    return texts;
}

} // namespace

TEST(LayoutCatalogue, LayoutsSeeTheGameTextsAndItsFontRulesByFace) {
    const LayoutCatalogue layouts(catalogue());
    EXPECT_EQ(layouts.text("$TITLE", "menu"), "Main menu");
    EXPECT_EQ(layouts.text("$TITLE", "ui"), std::nullopt);
    EXPECT_EQ(layouts.font("lunatic"), "wide");
    // The rule's sizeScale of 1.5 turns size 16 into 24 for the lunatic face.
    EXPECT_EQ(layouts.fontSize("lunatic", 16), 24);
    EXPECT_EQ(layouts.font("plain"), "plain");
    EXPECT_EQ(layouts.fontSize("plain", 16), 16);
    // The odd face's rule points at fonts/elsewhere.otf, so the face is kept as it is.
    EXPECT_EQ(layouts.font("odd"), "odd") << "a rule naming a file outside the font folder keeps the face";
}

TEST(LayoutCatalogue, UiTextFillsThePlaceholdersAndShowsAnUnknownKeyAsItself) {
    const LayoutCatalogue layouts(catalogue());
    // <x> takes the first value and <y> the second; an unknown key or a null catalogue gives back
    // the key itself.
    EXPECT_EQ(LayoutCatalogue::uiText(&layouts, "$COST_X", {1050}), "Cost: 1050 pts");
    EXPECT_EQ(LayoutCatalogue::uiText(&layouts, "$PAIR", {3, 10}), "3 of 10");
    EXPECT_EQ(LayoutCatalogue::uiText(&layouts, "$MISSING", {1}), "$MISSING");
    EXPECT_EQ(LayoutCatalogue::uiText(nullptr, "$COST_X", {1}), "$COST_X");
}
