#pragma once
// The arithmetic of the upgrade, sell and exchange screens, kept apart from their views so that the
// rules read (and are tested) in one place: the order of the upgrade rows, which price buttons a row
// shows, the texts of its values, what the sell shop offers and pays, and what the resource exchanger
// gives and receives for a slider position. Every rule answers a defined value for zero or negative
// designer numbers (never a division by zero, never a NaN turned into an integer).

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "settings/MissionTypes.h"
#include "settings/ResourceSet.h"
#include "settings/SettingsEnums.h"

namespace wf::progression {

// ---- upgrade rows ----

// Available types first, then those locked (level 0 or locked by a mission), each group in the given order.
std::vector<settings::UpgradeType> UpgradeDisplayOrder(
    const std::vector<settings::UpgradeType>& upgrades,
    const std::function<bool(settings::UpgradeType)>& isLocked);

// The money a price asks: its count for a Money price, else the largest integer (a price that is not a
// single Money amount never takes the two-button layout).
int UpgradeMoneyCost(const settings::ResourceSet& price);

// The money button beside the ticket-or-video one: only while the video upgrades are on and the money
// cost is strictly below the limit.
bool UsesTwoButtons(bool upgradesForVideoEnable, int upgradesForVideoMax, int moneyCost);

// The timed money reward after that many uses: the amount plus one step per whole period of uses; the
// plain amount for a period below 1.
int UpgradeRewardValue(int amount, int step, int period, int uses);

inline constexpr const char* kCurrentValueFormat = "<color=#f84a58>{0}</color>";
inline constexpr const char* kNextValueFormat = "<color=#07ba25>{0}</color>";
inline constexpr const char* kMaxTextPrefix = "<b><color=#F84F5C>";
inline constexpr const char* kMaxTextSuffix = "</color></b>";
inline constexpr const char* kMaxKey = "max_key";

// A value as the rows print it (single precision, default formatting).
std::string ValueText(float value);
// "<b><color=#F84F5C>" + the localized max text + "</color></b>".
std::string MaxText(const std::string& localizedMax);
// The description's two arguments filled in: the current value in red, the next one in green.
std::string UpgradeDescription(const CultureInfo& culture, const std::string& localized, float current,
                               float next);

// The localized text formatted with the arguments; a text that is not a valid format string shows as
// written, with a logged error naming the owner.
std::string FormatOrRaw(const CultureInfo& culture, const std::string& text, const std::string& owner,
                        const std::vector<std::string>& arguments);

// ---- sell shop ----

// Whole batches of `count` out of what is stored (a batch size below 1 counts as 1).
int ShopOfferAmount(int stored, int count);
// Money per unit: the batch price over its size, divided by the black market's factor there (a factor
// that is not positive and finite leaves the price as it is).
float ShopUnitRate(int price, int count, bool isBlackMarket, float blackMarketFactor);
// (int)(slider x offered), truncated toward zero, the slider held to 0..1.
int ShopValueToSell(float slider, int offered);
// (int)(rate x value).
int ShopMoneyFor(float rate, int value);

// ---- resource exchanger ----

struct ExchangerAmounts {
    // Batches that can be bought beyond the first (-1 when not even one can).
    int batches = -1;
    // Extra batches chosen by the slider.
    int k = 0;
    // The slider's position after the snap.
    float slider = 0;
    // Universal resource given and resource received.
    int give = 0;
    int receive = 0;
    // The player cannot pay one batch.
    bool notEnough = false;
};

// What the slider position buys with `have` of the universal resource at `send` for `receive`. A send
// count below 1 offers nothing: no batches, a price of 0 and nothing received.
ExchangerAmounts ComputeExchangerAmounts(int have, int send, int receive, float slider);

}  // namespace wf::progression
