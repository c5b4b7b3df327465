#pragma once
// The console window "Raid Calculator" and its calculator: a number of arena raids played on paper and
// their outcome granted at once. Each raid's kills (the boss alone: the arena's rooms hold no enemies)
// give their XP and each a chance of an equipment drop, its chest gives the reward for the glyph counts
// (an ascension sphere as itself, any other sphere as an uncommon orb, the runes and the shards), and the
// arena level rises by one. The level-up rewards of the player levels passed are added, except the last
// level reached, whose reward the level-up screen gives when the XP is written. The window writes the XP,
// the arena level, the resources (capped by the storage's free room) and the items into the save under
// "raid_calculator".

#include <map>
#include <string>
#include <vector>

#include "devconsole/widgets/ConsoleInputField.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/Random.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"

namespace wf::devconsole {

class RaidCalculator {
public:
    int PlayerXP = 0;
    int InventoryDropTries = 0;
    int ArenaEnemyLevelIndex = 0;
    const std::vector<std::string>& Inventory() const { return _inventory; }
    const std::map<settings::ResourceType, int>& Resources() const { return _resources; }

    void Clear();
    // The caller sets PlayerXP and ArenaEnemyLevelIndex first.
    void Recalculate(int iterations, int commonGlyphsCount, int specialGlyphsCount);

    void DoDungeonIteration(int commonGlyphsCount, int specialGlyphsCount);
    // The arena's rooms hold no enemy list, so a room adds no kills.
    void DoDungeonRoomIteration(Rng& random, int roomIndex);
    void DoDungeonBossIteration();
    void DoKillEnemy(settings::AIEnemyClass enemyClass);
    void DoChestDrop(int commonGlyphsCount, int specialGlyphsCount);
    // The rewards of the levels after the one startXP stands at, up to but not including the level reached.
    void AddLevelUpRewards(int startXP);
    void AddResource(settings::ResourceType type, int value);
    // What a chest's sphere is granted as: an ascension sphere as itself, any other as an uncommon orb.
    static settings::ResourceType ChestSphere(settings::ResourceType drawn);

private:
    std::vector<std::string> _inventory;
    std::map<settings::ResourceType, int> _resources;
};

class RaidCalculatorConsoleWindow final : public CustomConsoleWindow {
public:
    static constexpr const char* WindowCaption = "Raid Calculator";
    static constexpr const char* Placement = "raid_calculator";

    RaidCalculatorConsoleWindow();

    // What "Recalculate" does.
    void Recalculate();

    IntInputField& IterationsField() const { return *_iterations; }
    IntInputField& CommonGlyphsField() const { return *_commonGlyphsCount; }
    IntInputField& SpecialGlyphsField() const { return *_specialGlyphsCount; }
    const RaidCalculator& Calculator() const { return raidCalculator; }

private:
    IntInputField* _iterations = nullptr;
    IntInputField* _commonGlyphsCount = nullptr;
    IntInputField* _specialGlyphsCount = nullptr;
    RaidCalculator raidCalculator;
};

}  // namespace wf::devconsole
