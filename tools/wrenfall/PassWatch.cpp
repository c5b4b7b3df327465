/*
 * Compares the battle pass screen and its unlock popup with what was seen on the last call and
 * tells the differences. When a new pass screen is found, its rewards are copied into flat lists
 * of states, message counts and shine flags, one entry per button in slot order. Later calls walk
 * the same slots in the same order and match buttons to entries by position, so the filling and
 * the walking must step alike. Opening and closing are told by comparing the screen found now with
 * the one remembered.
 */
#include "tools/wrenfall/PassWatch.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/serialization/Enum.h"
#include "events/pass/PassScreen.h"
#include "events/pass/PassUnlockScreen.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"
#include "ui/images/RaysImage.h"
#include "ui/screens/UIScreenLayout.h"
#include "ui/skins/ShiningRays.h"

namespace wf::tools {

namespace {

const char* const kTiers[] = {"free", "premium", "super-premium"};

// Tiers count from 0, so day 2 with tier 1 reads "day 2 premium"; a tier outside the three names
// gives "?" instead of reading past the array.
std::string ButtonName(int day, int tier) {
    return "day " + std::to_string(day) + " " + (tier >= 0 && tier < 3 ? kTiers[tier] : "?");
}

// The shine behind a reward while its rays turn, none while they are hidden or still.
const ui::ShiningRaysController* Shine(const events::BattlePassScreenSlotButton* button) {
    const GameObject* rays = button ? button->ShiningRays() : nullptr;
    const auto* shine = rays ? rays->GetComponent<ui::ShiningRaysController>() : nullptr;
    return shine && shine->IsRotating() ? shine : nullptr;
}

// How far the shine's rays have turned, in whole degrees from 0 to 359.
int RaysTurn(const ui::ShiningRaysController& shine) {
    const ui::RaysImage* rays = shine.GetRaysImage();
    if (!rays) return 0;
    const float z = rays->GetTransform().LocalEulerAngles().z;
    // Brings the angle into one turn before rounding: -30 becomes 330. The final remainder is for
    // angles such as 359.7, which round up to 360 and must read 0.
    return static_cast<int>(std::lround(z - 360.0f * std::floor(z / 360.0f))) % 360;
}

}  // namespace

void PassWatch::Clear() {
    // With the remembered screen dropped, a pass screen still open is taken as new on the next
    // Watch, which fills the lists again.
    _screen.Reset();
    _unlock.Reset();
    _states.clear();
    _messages.clear();
    _shining.clear();
}

void PassWatch::Watch() {
    events::PassScreen* screen = FindScreen<events::PassScreen>();
    // A screen without its handle or its slots is not taken yet; the test is repeated each call,
    // so the opening line waits until there are rewards to list.
    if (screen && screen != _screen.Get() && screen->ScreenHandle() && !screen->Slots().empty()) {
        _screen.Reset(screen);
        _states.clear();
        _messages.clear();
        _shining.clear();
        for (int tier = 1; tier <= 2; ++tier) {
            const events::BattlePassStatusCell* cell = screen->StatusCell(tier);
            // The crowns present at opening are only noted, so a tier owned beforehand is not told
            // as newly owned. The free tier has no entry, hence the index one below the tier.
            _crowns[tier - 1] = cell && cell->IsCrownShown();
        }
        std::string rows;
        for (const Ref<events::BattlePassScreenSlot>& slot : screen->Slots()) {
            if (!slot) continue;
            for (const Ref<events::BattlePassScreenSlotButton>& button : slot->Buttons()) {
                // A null button still gets an entry in all three lists, which keeps the positions
                // of the buttons after it right.
                _states.push_back(button ? std::string(events::ToString(button->State())) : "?");
                _messages.push_back(button ? button->MessagesShown() : 0);
                // Starts as false even if rays already turn, so the comparison further down, which
                // runs in this same call, tells them right after the opening line.
                _shining.push_back(false);
            }
        }
        const storage::BattlePassSeason* season = screen->Season();
        for (std::size_t i = 0; i < screen->Slots().size() && i < 3; ++i) {
            rows += (rows.empty() ? "" : "; ") + std::string("day ") + std::to_string(i + 1) + ":";
            // Finds a reward by three entries to a day: day 2 (i = 1), super-premium (tier = 2) is
            // entry 5. This counts on each slot having three buttons.
            for (std::size_t tier = 0; tier < 3 && i * 3 + tier < _states.size(); ++tier)
                rows += std::string(" ") + kTiers[tier] + " " + _states[i * 3 + tier];
        }
        Tell("Battle pass: the pass screen opens on season " + screen->SeasonID() + ", " +
             std::to_string(screen->DaysUnlockedWithEntries()) + " of " +
             std::to_string(screen->Slots().size()) + " days reached (" +
             std::to_string(season ? season->AdditionalDaysUnlocked() : 0) + " bought), " + rows +
             "; the unlock button " + (screen->IsUnlockButtonShown() ? "shows" : "waits for the entrance"));
    }
    if (screen && screen == _screen.Get()) {
        for (int tier = 1; tier <= 2; ++tier) {
            const events::BattlePassStatusCell* cell = screen->StatusCell(tier);
            const bool crown = cell && cell->IsCrownShown();
            if (crown && !_crowns[tier - 1])
                Tell(std::string("Battle pass: the ") + kTiers[tier] +
                     " tier is owned: its cell wears the crown");
            _crowns[tier - 1] = crown;
        }
        std::size_t at = 0;
        int day = 0;
        for (const Ref<events::BattlePassScreenSlot>& slot : screen->Slots()) {
            // The day advances for a null slot too, but the list position does not, as no entries
            // were made for it: if the first slot is null, the second slot's first button is day 2
            // at entry 0.
            ++day;
            if (!slot) continue;
            int tier = 0;
            for (const Ref<events::BattlePassScreenSlotButton>& button : slot->Buttons()) {
                // The size test guards against buttons added since the lists were filled; they
                // have no entry to compare with.
                if (button && at < _states.size()) {
                    const std::string_view state = events::ToString(button->State());
                    if (state != _states[at]) {
                        Tell("Battle pass: the " + ButtonName(day, tier) + " reward turns " +
                             std::string(state));
                        _states[at] = state;
                    }
                    // Compares the count and not the text, so the same message shown twice is told
                    // twice. Several messages between two looks give one line, with the last one's
                    // text.
                    if (button->MessagesShown() != _messages[at])
                        Tell("Battle pass: the " + ButtonName(day, tier) + " reward says \"" +
                             Localized(button->LastMessageKey()) + "\"");
                    _messages[at] = button->MessagesShown();
                    const ui::ShiningRaysController* shine = Shine(button.Get());
                    if (shine && !_shining[at])
                        Tell("Battle pass: rays shine behind the " + ButtonName(day, tier) +
                             " reward, turning " +
                             std::to_string(static_cast<int>(shine->RaysRotationSpeed())) +
                             " degrees a second" + (shine->IsPulsing() ? " over a pulsing glow" : ""));
                    if (!shine && _shining[at]) {
                        const GameObject* rays = button->ShiningRays();
                        // Shine() gives null once the rays stand still, so the controller is
                        // fetched directly to read the angle at which they stopped. Without one
                        // the line ends without an angle.
                        const auto* still = rays ? rays->GetComponent<ui::ShiningRaysController>() : nullptr;
                        Tell("Battle pass: the rays behind the " + ButtonName(day, tier) + " reward go out" +
                             (still ? ", turned to " + std::to_string(RaysTurn(*still)) + " degrees" : ""));
                    }
                    _shining[at] = shine != nullptr;
                }
                // Advances for null buttons as well, matching the placeholder entries made at
                // opening.
                ++at;
                ++tier;
            }
        }
    }
    if (!screen && _screenShown) {
        Tell("Battle pass: the pass screen closes");
        _screen.Reset();
    }
    // Set for any screen found, even one not yet taken above, so the closing line depends on the
    // screen having been seen and not on its opening having been told.
    _screenShown = screen != nullptr;

    events::PassUnlockScreen* unlock = FindScreen<events::PassUnlockScreen>();
    // Like the pass screen, the popup is taken once it has its handle. The price is read at that
    // moment only; a later change while it stays open is not told.
    if (unlock && unlock != _unlock.Get() && unlock->ScreenHandle()) {
        _unlock.Reset(unlock);
        const ui::ResourceButtonModule* price = unlock->ResourceButton();
        Tell("Battle pass: the unlock popup opens, the next day for " +
             (price ? std::to_string(price->Amount()) + " " +
                          std::string(ser::NameOrNumber(price->ResourceType()))
                    : std::string("no price")));
    }
    if (!unlock && _unlockShown) {
        Tell("Battle pass: the unlock popup closes");
        _unlock.Reset();
    }
    _unlockShown = unlock != nullptr;
}

}  // namespace wf::tools
