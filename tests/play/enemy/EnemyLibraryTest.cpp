/*
 * Checks that the enemy library maps each lower-case id to an enemy record holding its runtime
 * type, formation size and a constructor, and rejects every other id with an invalid_argument.
 * Before each test the fixture installs the beach assets into the global registry. Each table row
 * is then looked up, its constructor is called twice, and the enemy it makes is compared with the
 * row.
 */
#include "play/enemy/EnemyLibrary.hpp"

#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/CrabEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/HermitCrabEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include "../PlayFixture.hpp"
#include "../event/beach/BeachFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

using brakmor::EnemyLibrary;

namespace {

class EnemyLibraryTest : public playtest::AssetTest {
protected:
    // The install runs in the fixture's constructor, so every lookup and construction in a test
    // body already sees the beach assets.
    EnemyLibraryTest() { beachtest::installBeach(*engine::G().assets); }
};

} // namespace

TEST_F(EnemyLibraryTest, IdsGiveTheirClassFormationSizeAndMaker) {
    struct Row {
        const char* id;
        std::type_index type;
        double size;
        int value;
        int frameWidth;
    };
    // The size is the formation cell, not the frame: a 16 px spider gets 32, a 24 px hornet 16.
    const Row rows[] = {
        {"crab", typeid(brakmor::CrabEnemy), 26, 1, 26},
        {"fast", typeid(brakmor::FastEnemy), 16, 4, 16},
        {"hermit", typeid(brakmor::HermitCrabEnemy), 21, 2, 21},
        {"large", typeid(brakmor::LargeEnemy), 16, 3, 24},
        {"medium", typeid(brakmor::MediumEnemy), 32, 2, 16},
        {"small", typeid(brakmor::BasicEnemy), 16, 1, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The id is looked up once as a C string and once, on the next lookup, as a std::string,
        // so both forms must reach the same entry.
        const brakmor::EnemyData data = EnemyLibrary::getEnemyData(row.id);
        EXPECT_EQ(data.type, row.type);
        EXPECT_EQ(data.size, row.size);
        auto made = data.constructor();
        auto other = EnemyLibrary::getEnemyData(std::string(row.id)).constructor();
        ASSERT_NE(made, nullptr);
        // This compares pointers, not contents: two calls must give two distinct objects, so one
        // formation can hold many enemies of the same kind.
        EXPECT_NE(made, other) << "a new enemy each time";
        // typeid on the dereferenced pointer gives the dynamic type, so this checks what the
        // constructor really builds, not just the type recorded in the entry.
        EXPECT_EQ(std::type_index(typeid(*made)), row.type);
        EXPECT_EQ(made->value, row.value);
        EXPECT_EQ(made->frameWidth(), row.frameWidth);
        // A freshly made enemy starts at the origin and is placed by its caller.
        EXPECT_EQ(made->x, 0);
        EXPECT_EQ(made->y, 0);
    }
}

// The ids are near misses (wrong case, empty, a leading space, a joined name) plus a null and a
// number, which are not strings at all.
TEST_F(EnemyLibraryTest, AnyOtherIdIsAnUnknownEnemyType) {
    for (const nlohmann::json& id :
         {nlohmann::json("Small"), nlohmann::json(""), nlohmann::json(" small"), nlohmann::json("Crab"),
          nlohmann::json("hermitcrab"), nlohmann::json(), nlohmann::json(3)}) {
        SCOPED_TRACE(id.dump());
        try {
            EnemyLibrary::getEnemyData(id);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            // rfind with start position 0 can only match at index 0, so this checks that the
            // message begins with the phrase.
            EXPECT_EQ(message.rfind("Unknown enemy type", 0), 0u) << message;
            // For a string id the raw text must appear in the message; for any other JSON value
            // its dump must, e.g. "null" or "3".
            EXPECT_NE(message.find(id.is_string() ? id.get<std::string>() : id.dump()), std::string::npos);
        }
    }
}
