/*
 * Tests LayoutLoader on the Menu layout from the assets and on XML strings parsed in place, all on
 * an 853×480 playfield with the fixture's catalogue. It covers how boxes nest and arrange their
 * members, how "$" texts translate by context, and how fonts resolve. It also checks that lookups
 * and malformed files fail with errors naming the layout and, for parse errors, the line. The last
 * tests check which ids name layout files and how sprite buttons and images take their size from
 * their images.
 */
#include "UiFixture.hpp"

#include "engine/Text.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/SpriteButton.hpp"

#include <gtest/gtest.h>

using engine::Text;
using engine::ui::Box;
using engine::ui::Button;
using engine::ui::LayoutLoader;
using engine::ui::WidgetNotFound;

namespace {

// Builds depth opening boxes followed by as many closing ones; nested(40) goes past the 32-level
// limit.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<box>";
    for (int i = 0; i < depth; ++i)
        xml += "</box>";
    return xml;
}

class LayoutLoaderTest : public uitest::UiFixture {
protected:
    // Loads by id, so the file comes from assets/layouts/Menu.xml. The catalogue may be null,
    // which the translation test relies on.
    std::shared_ptr<engine::ui::Layout> menu(const engine::ui::Catalogue* with) {
        return LayoutLoader::load("Menu", with, 853, 480);
    }
    /// The error text of parsing `xml`, or "" when it parses.
    std::string errorOf(const std::string& xml) {
        try {
            // Only runtime_error is caught, and every message the cases check names the layout
            // "Broken".
            LayoutLoader::parse(xml, "Broken", catalogue.get(), 853, 480);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(LayoutLoaderTest, BuildsNestedBoxesFindsWidgetsByIdAndArrangesThem) {
    auto layout = menu(catalogue.get());
    EXPECT_EQ(layout->name(), "Menu");
    EXPECT_EQ(layout->context(), "menu");

    auto panel = layout->find<Box>("panel");
    auto row = layout->find<Box>("row");
    auto ok = layout->find<Button>("btn-ok");
    auto back = layout->find<Button>("btn-back");
    EXPECT_EQ(ok->parent(), row.get());
    EXPECT_EQ(row->parent(), panel.get());
    EXPECT_EQ(panel->parent(), layout.get());
    EXPECT_EQ(ok->layout(), layout.get()) << "found from deep inside";
    EXPECT_EQ(ok->params, (std::vector<std::string>{"ok", "extra"}));
    EXPECT_EQ(back->params, (std::vector<std::string>{"back"}));
    EXPECT_FALSE(layout->find<Text>("val_score")->visible);

    // The row: two 120-pixel buttons 8 apart. The panel stacks its members 8 apart inside 16 of padding,
    // centred across, and sits in the middle of the playfield.
    EXPECT_EQ(ok->width, 120);
    EXPECT_EQ(ok->height, 32);
    // Two 120-wide buttons 8 apart: back starts 128 after ok, the row is 120 + 8 + 120 = 248 wide,
    // and the panel adds 16 of padding on each side.
    EXPECT_EQ(back->x - ok->x, 128);
    EXPECT_EQ(row->width, 248);
    EXPECT_EQ(panel->width, 248 + 32);
    // Positions are relative to the parent, so the row starts just after the panel's 16 of
    // padding.
    EXPECT_EQ(row->x, 16);
    auto unknown = layout->find<Text>("txt-unknown");
    auto plain = layout->find<Text>("txt-plain");
    auto score = layout->find<Text>("val_score");
    EXPECT_EQ(unknown->y, 16);
    EXPECT_EQ(plain->y, unknown->y + unknown->height + 8);
    EXPECT_EQ(row->y, plain->y + plain->height + 8);
    EXPECT_EQ(score->y, row->y + row->height + 8) << "a hidden member keeps its place";
    EXPECT_EQ(panel->height, score->y + score->height + 16);
    // Centred across the row's width inside the padding: floor((248 − width) / 2) + 16.
    EXPECT_EQ(unknown->x, 16 + std::floor((248 - unknown->width) / 2));
    // With the panel 280 wide, it sits at floor((853 − 280) / 2) = 286.
    EXPECT_EQ(panel->x, std::floor((853 - panel->width) / 2));
    EXPECT_EQ(panel->y, std::floor((480 - panel->height) / 2));
    auto title = layout->find<Text>("txt-title");
    EXPECT_EQ(title->x, std::floor((853 - title->width) / 2));
    // The title's y and the corner button's x come from the file; the title is centred across the
    // whole playfield.
    EXPECT_EQ(title->y, 40);
    EXPECT_EQ(layout->find<Button>("btn-corner")->x, 8);

    // A longer text is re-placed on the next arrangement.
    const double before = plain->x;
    layout->setText("txt-plain", "A much longer line than before");
    // Setting the text alone does not move the widget; the explicit arrange recomputes the
    // centring from the new width.
    layout->arrange();
    EXPECT_LT(plain->x, before);
    EXPECT_EQ(plain->x, std::floor((panel->width - 32 - plain->width) / 2) + 16);
}

TEST_F(LayoutLoaderTest, DollarTextsTranslateInTheFilesContextAndUnknownKeysStay) {
    auto layout = menu(catalogue.get());
    EXPECT_EQ(layout->find<Text>("txt-title")->text(), "Main Menu");
    // A key missing from the catalogue keeps its "$" text unchanged.
    EXPECT_EQ(layout->find<Text>("txt-unknown")->text(), "$NOT_THERE");
    EXPECT_EQ(layout->find<Text>("txt-plain")->text(), "Continue") << "an element's own context";
    EXPECT_EQ(layout->find<Button>("btn-ok")->label().text(), "OK");
    EXPECT_EQ(layout->find<Button>("btn-back")->label().text(), "Back") << "no $: as written";

    // The face and size go through the catalogue's font lookups.
    const auto& title = layout->formats.at("title");
    EXPECT_EQ(title.font, "assets/fonts/lunatic.ttf");
    EXPECT_EQ(title.size, 32);
    EXPECT_EQ(layout->find<Text>("txt-title")->format().size, 32);

    // With a null catalogue, "$" texts stay as written.
    auto untranslated = LayoutLoader::parse("<layout context='menu'><text id='t'>$TITLE</text></layout>",
                                            "Raw", nullptr, 853, 480);
    EXPECT_EQ(untranslated->find<Text>("t")->text(), "$TITLE");
    // Without the catalogue the face "pixel" names a font file that does not exist.
    try {
        menu(nullptr);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        // The message carries the layout name and the line, plus the font path that could not be
        // found.
        EXPECT_NE(std::string(e.what()).find("Layout \"Menu\", line 5"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("assets/fonts/pixel.ttf"), std::string::npos) << e.what();
    }

    // Without a context the file's texts are looked up in "ui".
    auto ui = LayoutLoader::parse("<layout><text id='t'>$CONTINUE</text><text id='m'>$OK</text></layout>",
                                  "Ui", catalogue.get(), 853, 480);
    EXPECT_EQ(ui->context(), "ui");
    EXPECT_EQ(ui->find<Text>("t")->text(), "Continue");
    EXPECT_EQ(ui->find<Text>("m")->text(), "$OK");
}

TEST_F(LayoutLoaderTest, AMissingWidgetIsAnErrorNamingTheLayoutAndTheId) {
    auto layout = menu(catalogue.get());
    try {
        layout->find<Button>("btn-update");
        FAIL() << "expected WidgetNotFound";
    } catch (const WidgetNotFound& e) {
        EXPECT_EQ(e.layout(), "Menu");
        EXPECT_EQ(e.id(), "btn-update");
        EXPECT_NE(std::string(e.what()).find("\"Menu\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"btn-update\""), std::string::npos) << e.what();
    }
    // find checks the widget's type as well as its id.
    EXPECT_THROW(layout->find<Button>("txt-title"), WidgetNotFound) << "a text is no button";
    EXPECT_THROW(layout->setText("btn-ok", "x"), WidgetNotFound);
    // has answers without throwing, unlike find.
    EXPECT_FALSE(layout->has("btn-update"));
    EXPECT_TRUE(layout->has("btn-ok"));
}

TEST_F(LayoutLoaderTest, MalformedFilesAreClearErrorsWithTheirLine) {
    struct Case {
        std::string xml;
        std::string expected;
    };
    // Each case pairs broken XML with a fragment of its expected message. Lines count from the
    // start of the string, so the blank line in the colour case puts the error on the third line.
    const Case cases[] = {
        {"<layout>\n<text>open\n</layout>", "line 3"},
        {"<layout>\n  <slider id='s'/>\n</layout>", "line 2: unknown element <slider>"},
        {"<layout>\n\n  <text colour='red'>x</text>\n</layout>", "line 3: \"colour\" is not a colour"},
        {"<layout><text sise='3'>x</text></layout>", "<text> has no attribute \"sise\""},
        {"<layout><text x='12px'>x</text></layout>", "\"x\" is not a number"},
        {"<layout><text font='nothing'>x</text></layout>", "there is no font \"nothing\""},
        {"<layout><text id='a'/><box><text id='a'/></box></layout>", "the id \"a\" is used twice"},
        {"<layout><box layout='diagonal'/></layout>", "\"layout\" must be none, vertical or horizontal"},
        {"<layout><box><font id='f'/></box></layout>", "<font> belongs directly under <layout>"},
        {"<layout><image image='assets/images/none.png'/></layout>", "there is no image"},
        {"<layout><button image='assets/images/button.png' slice='1,2,3'/></layout>",
         "\"slice\" must be four whole numbers"},
        {"<menu/>", "the root element must be <layout>"},
        {"<layout>" + nested(40) + "</layout>", "boxes nest deeper than 32 levels"},
        {"", "Layout \"Broken\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const std::string error = errorOf(c.xml);
        // Every error, even the one for an empty string, names the layout.
        EXPECT_NE(error.find("Layout \"Broken\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(LayoutLoaderTest, LayoutIdsNameFilesUnderTheLayoutFolderAndNothingElse) {
    // Ids map to assets/layouts/<id>.xml. The bad ids cover empty, a parent path, a slash, a space
    // and a file extension, and each is rejected with invalid_argument.
    EXPECT_EQ(LayoutLoader::assetId("MainMenu"), "assets/layouts/MainMenu.xml");
    for (const char* bad : {"", "../save", "a/b", "Main Menu", "x.xml"})
        EXPECT_THROW(LayoutLoader::assetId(bad), std::invalid_argument) << bad;
    try {
        // A missing file is a runtime error naming the path that was tried.
        LayoutLoader::load("Missing", nullptr, 853, 480);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("assets/layouts/Missing.xml"), std::string::npos) << e.what();
    }
}

TEST_F(LayoutLoaderTest, SpriteButtonsAndImagesComeFromTheirImages) {
    auto layout = LayoutLoader::parse(R"(<layout>
      <spritebutton id="cell" image="assets/images/choice_button_dark.png" params="cell,3" flip="true"
                    x="100" y="50">+</spritebutton>
      <image id="pic" image="assets/images/choice_button_dark.png" frameHeight="43" frame="2" x="10" y="20"/>
    </layout>)",
                                      "Sprites", catalogue.get(), 853, 480);
    auto cell = layout->find<engine::ui::SpriteButton>("cell");
    // The XML sets no size, so 50×43 comes from the image, and the "+" label is centred within the
    // 50 width.
    EXPECT_EQ(cell->width, 50);
    EXPECT_EQ(cell->height, 43);
    EXPECT_TRUE(cell->flipY);
    // params is split at commas.
    EXPECT_EQ(cell->params, (std::vector<std::string>{"cell", "3"}));
    ASSERT_TRUE(cell->label());
    EXPECT_EQ(cell->labelOffset.x, std::floor((50 - cell->label()->width) / 2));
    EXPECT_EQ(cell->x, 100);
    auto pic = layout->find<engine::Sprite>("pic");
    // frameHeight 43 selects frame 2 of the image and makes the sprite 43 high; the y position is
    // taken as written.
    EXPECT_EQ(pic->frame(), 2);
    EXPECT_EQ(pic->height, 43);
    EXPECT_EQ(pic->y, 20);
}

} // namespace
