/*
 * Stands in for the services the travel screens call and puts each test on a known save and
 * configuration. SetUp installs the save, rebuilds the settings from the island list and hooks in
 * the recorders; TearDown unhooks them before the fixture's members die. The recorders store what
 * they were asked and do nothing more, so a test reads their lists and plays the player's answer
 * itself.
 */
#include "travel/IslandsMapTestSupport.h"

#include <utility>

#include "app/core/RemoteConfigUtils.h"
#include "economy/EconomyWiring.h"
#include "engine/ui/events/EventSystem.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/IslandRecords.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "travel/TravelAlerts.h"
#include "ui/buttons/NimboButton.h"

namespace wf::session::travel::testing {

RecordingAlerts::~RecordingAlerts() = default;

ui::IAlert* RecordingAlerts::ShowAlert(const ui::AlertOptions& options) {
    shown.push_back(options);
    // The screens get no alert object back, so there is nothing on screen to wait for or close.
    return nullptr;
}

void RecordingAlerts::CloseAlert(ui::IAlert*) {}

void RecordingAlerts::CloseAlert(const std::optional<std::string>&) {}

CountingRegistry::~CountingRegistry() = default;

std::vector<economy::LimitedResourceReceiverBase*> CountingRegistry::EnumerateResourceReceiversByName(
    const std::string&) {
    return {};
}

std::vector<economy::LimitedResourceReceiverBase*> CountingRegistry::EnumerateResourceReceiversFrom(
    const std::vector<std::string>&) {
    return {};
}

economy::LimitedResourceReceiverBase* CountingRegistry::GetResourceReceiverByMask(const std::string&) {
    return nullptr;
}

void CountingRegistry::RecalculatePurchaseBasedLevelProgress() {
    ++recalculations;
}

RecordingNotEnough::~RecordingNotEnough() = default;

void RecordingNotEnough::Something(settings::ResourceType type, int count, const std::string& source,
                                   HintCallback hint) {
    calls.push_back({type, count, source});
    // Kept rather than called: the test runs it later with the answer it wants to try.
    lastHint = std::move(hint);
}

IslandsMapTest::IslandsMapTest() : _save(std::make_unique<session::testing::TestSave>()) {}

IslandsMapTest::~IslandsMapTest() = default;

void IslandsMapTest::SetUp() {
    ScreenFixture::SetUp();
    _save->Install(_data.Path());
    // Dropping the instance first keeps settings of an earlier test from lying under the
    // configuration applied next.
    settings::GameSettings::DestroyInstance();
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), kIslands);
    economy::WireReceiverViewHooks();
    ServeBundledScreens();
    TravelAlerts::SetService(&alerts);
    settings::NotEnough::SetFlow(&notEnough);
    storage::testing::Locations(Save()).SetCurrentLocation("Level");
}

void IslandsMapTest::TearDown() {
    settings::NotEnough::SetFlow(nullptr);
    TravelAlerts::SetService(nullptr);
    settings::GameSettings::DestroyInstance();
    _save->Uninstall();
    ScreenFixture::TearDown();
}

storage::GameSaveData& IslandsMapTest::Save() {
    return *_save->Save();
}

void IslandsMapTest::Tap(ui::NimboButton* button) {
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_NE(button, nullptr);
    BaseEventData data;
    button->OnSubmit(data);
}

int IslandsMapTest::Children(RectTransform* row) {
    int count = 0;
    // Counts direct children that are active; nested items and switched-off ones add 0.
    for (IslandResourceItem* item : row->GetGameObject().GetComponentsInChildren<IslandResourceItem>(true))
        count += item->GetTransform().Parent() == &row->GetTransform() && item->GetGameObject().ActiveSelf();
    return count;
}

ExposedMaskedImage::~ExposedMaskedImage() = default;

}  // namespace wf::session::travel::testing
