/*
 * Pins the number behind selected names of the item, character, enemy and upgrade enumerations by
 * reading them from JSON as settings data does. Each table row pairs a JSON text with the reader
 * for its enumeration and the number expected. A separate test requires that an unknown name
 * throws.
 */
#include "settings/MissionTypes.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

// Returns a plain int for every enumeration, so all instantiations have the same function type and
// fit into one table of function pointers.
template <class E>
int ReadEnum(const std::string& json) {
    E value{};
    // The argument is JSON text: a name needs its own quotes, as in "\"Bat\"", while a bare 3 is
    // read as a number.
    ser::FromJson(nlohmann::json::parse(json), value);
    return static_cast<int>(value);
}

// Spot checks across each enumeration: a name out of place shifts every number after it.
TEST(MissionTypes, NamesReadAsTheirNumbers) {
    struct Case {
        const char* json;
        int (*read)(const std::string&);
        int expected;
    };
    const Case cases[] = {
        {R"("Mythic")", &ReadEnum<ItemRarity>, 7},
        {R"("EpicPlus")", &ReadEnum<ItemRarity>, 4},
        {R"("Settler_05")", &ReadEnum<AINPCType>, 5},
        {R"("Settler_Child_08")", &ReadEnum<AINPCType>, 13},
        {R"("SmugglerYellow")", &ReadEnum<AINPCType>, 19},
        {R"("Ktulhu")", &ReadEnum<AINPCType>, 23},
        {R"("Bat")", &ReadEnum<AIEnemyType>, 0},
        {R"("Golem")", &ReadEnum<AIEnemyType>, 20},
        {R"("OrcsTower")", &ReadEnum<AIEnemyType>, 32},
        {R"("Bomber")", &ReadEnum<AIEnemyType>, 47},
        {R"("MindFlayer")", &ReadEnum<AIEnemyType>, 66},
        {R"("Count")", &ReadEnum<AIEnemyType>, 67},
        {R"("None")", &ReadEnum<AIEnemyType>, -1},
        {R"("PlayerPower")", &ReadEnum<UpgradeType>, 0},
        {R"("Sickle")", &ReadEnum<UpgradeType>, 28},
        {R"("SapphireMines")", &ReadEnum<UpgradeType>, 32},
        {R"("UndergroundStorageCapacity")", &ReadEnum<UpgradeType>, 48},
        {R"("PaperFactoryCapacity")", &ReadEnum<UpgradeType>, 82},
        {R"("DedicatedWorkerBagCapacity")", &ReadEnum<UpgradeType>, 90},
        {R"("WinterToysFactoryCapacity")", &ReadEnum<UpgradeType>, 99},
        {R"("Count")", &ReadEnum<UpgradeType>, 100},
        {R"("None")", &ReadEnum<UpgradeType>, -1},
        // Numbers read as they are; names ignore case.
        {"3", &ReadEnum<AINPCType>, 3},
        {R"("legendaryplus")", &ReadEnum<ItemRarity>, 6},
    };
    // Prints the JSON text on a mismatch, which shows the row that failed.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.json), c.expected) << c.json;
}

TEST(MissionTypes, UnknownNameIsAReadError) {
    UpgradeType value = UpgradeType::Axe;
    // Builds the JSON string directly instead of parsing text, so the exception comes from reading
    // the enumeration and not from the parser.
    EXPECT_THROW(ser::FromJson(nlohmann::json("Chainsaw"), value), ser::SerializationError);
}

}  // namespace
}  // namespace wf::settings
