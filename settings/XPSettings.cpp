/*
 * Converts between XP and levels through tables of per-level costs, and works out the XP given for
 * purchases, tool upgrades and homes. Past its end, a cost table goes on with its last entry. Sums
 * are made in 64 bits and cut to the int range at the end. Missing or unusable data mostly logs an
 * error and yields a fixed fallback.
 */
#include "settings/XPSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/system/Log.h"

namespace wf::settings {

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

int SaturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), kIntMax));
}

}  // namespace

const std::vector<int>& XPSettings::LegacyLevelProgressDescriptor() {
    static const std::vector<int> table{0, 100, 100, 100, 100, 150, 150, 300, 350, 500, 150};
    return table;
}

const std::vector<int>& XPSettings::LegacyPlayerProgressDescriptor() {
    static const std::vector<int> table{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    return table;
}

// Capped at 1 so that dividing by it in GetHomeXPValueByPrice cannot shrink the XP.
float XPSettings::HomeProgressXPFactor() const {
    return std::min(_homeProgressXPFactor, 1.0f);
}

int XPSettings::GetLevelForXP(int xp, const std::vector<int>& table) {
    if (xp < 0) return 0;
    if (table.empty()) {
        Debug::LogError("The XP table is empty: every XP counts as level 1.");
        return 1;
    }
    const int count = static_cast<int>(table.size());
    // Levels 1 .. count - 1 read their own entry; 64 bits keep negative entries from overflowing.
    std::int64_t remainder = xp;
    // With the table 0, 100, 200 and more, 250 XP leaves 150 after level 1 and -50 after level 2,
    // so the level is 2. Exactly 100 XP leaves 0 and moves on to level 2.
    for (int level = 1; level < count; ++level) {
        remainder -= table[level];
        if (remainder < 0) return level;
    }
    // Every further level takes the last entry, so the rest is a division rather than a walk.
    const std::int64_t last = table.back();
    if (last <= 0) {
        Debug::LogError("The last entry of the XP table is " + std::to_string(last) +
                        ": levels past the table cannot be reached.");
        return count;
    }
    // With the legacy player table (11 entries, 5500 XP in total), 7500 XP leaves 2000, and 2000 /
    // 1000 gives level 11 + 2 = 13.
    return SaturateToInt(count + remainder / last);
}

int XPSettings::GetXPForLevel(int level, const std::vector<int>& table) {
    if (level < 0) return 0;
    if (table.empty()) {
        Debug::LogError("The XP table is empty: every level takes 0 XP.");
        return 0;
    }
    const int count = static_cast<int>(table.size());
    const int within = std::min(level, count - 1);
    std::int64_t sum = 0;
    // Entry 0 is counted here although GetLevelForXP skips it in tables of two or more entries.
    for (int index = 0; index <= within; ++index) sum += table[index];
    // Entries past the end repeat the last one.
    sum += static_cast<std::int64_t>(level - within) * table.back();
    return SaturateToInt(std::max<std::int64_t>(sum, 0));
}

int XPSettings::GetXPForToolLevel(int level) const {
    if (_xpForUpgrade.empty()) {
        Debug::LogError("The tool upgrade XP table is empty: a tool upgrade gives no XP.");
        return 0;
    }
    const int last = static_cast<int>(_xpForUpgrade.size()) - 1;
    return _xpForUpgrade[std::clamp(level, 0, last)];
}

int XPSettings::GetFallbackPurchaseXP(std::string_view id, float receiverWidth) const {
    // Tested before "Monument", so an id containing both counts as a cell. A width equal to
    // SmallCellMaxWidth is small.
    if (id.find("Cell") != std::string_view::npos)
        return receiverWidth <= SmallCellMaxWidth ? _smallCellXP : _bigCellXP;
    if (id.find("Monument") != std::string_view::npos) return _monumentXP;
    return 0;
}

int XPSettings::GetHomeXPValueByPrice(int price) const {
    // Scans from the back for a price strictly below the given one, so entries must ascend by
    // price for the nearest to win. With prices 100 and 500, a price of 500 takes the entry of
    // 100. The factor is not applied here.
    for (auto it = _homeXpConverters.rbegin(); it != _homeXpConverters.rend(); ++it)
        if (it->Price() < price) return it->XP();
    const int xp = _homeXpConverters.empty() ? DefaultHomeXP : _homeXpConverters.front().XP();
    float factor = HomeProgressXPFactor();
    // Written as a negation so that NaN is caught along with zero and negatives.
    if (!(factor > 0.0f)) {
        Debug::LogError("The home XP factor is " + std::to_string(factor) +
                        ": home XP is counted with factor 1.");
        factor = 1.0f;
    }
    const double value = std::trunc(static_cast<double>(xp) / factor);
    // Clamped while still a double, since casting a value outside the 64-bit range is undefined; a
    // tiny factor can produce one.
    return SaturateToInt(static_cast<std::int64_t>(
        std::clamp<double>(value, -static_cast<double>(kIntMax), static_cast<double>(kIntMax))));
}

int XPSettings::MigratePlayerLevel_1_0_21(int level) const {
    // The first pair with x at or below the level decides, so larger x values must come first.
    // With (10, 7) then (5, 4), level 12 becomes 7, level 6 becomes 4 and level 3 stays.
    for (const LevelMigrationPair& pair : _levelMigrations)
        if (pair.x <= level) return pair.y;
    return level;
}

}  // namespace wf::settings
