#include "tools/wrenfall/SampleUiTour.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "tools/wrenfall/SampleInfoScreen.h"
#include "tools/wrenfall/SampleShowcase.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/controls/NimboToggle.h"
#include "ui/controls/Tabs.h"
#include "ui/controls/ValueSwitchers.h"
#include "ui/hud/CurrencyControl.h"
#include "ui/hud/HudManager.h"
#include "ui/screens/UIScreenLayout.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::tools {

namespace {

const char* ResultName(SampleInfoResult result) {
    return result == SampleInfoResult::CloseButton ? "the close button" : "the back button";
}

// Opens the sample screen and records when it is shown and how it was closed.
struct ScreenVisit {
    bool shown = false;
    std::optional<SampleInfoResult> result;
};

std::shared_ptr<ScreenVisit> Open(const std::string& title, bool withTransitShadow) {
    auto visit = std::make_shared<ScreenVisit>();
    SampleInfoScreen::Show(
        SampleInfoParameters{title},
        [visit](SampleInfoResult result) {
            visit->result = result;
            Debug::Log(
                Format("UI: \"SampleInfoScreen\" closed by {0}; its scene is unloaded ({1} screens open)",
                       ResultName(result), ui::UIScreenLayout::Screens().size()));
        },
        withTransitShadow, {},
        [visit](SampleInfoScreen& screen) {
            visit->shown = true;
            Debug::Log(Format("UI: \"SampleInfoScreen\" shown with order {0} and plane distance {1}",
                              screen.Order(), screen.PlaneDistance()));
        });
    return visit;
}

}  // namespace

void SampleUiTour::Start() {
    SampleShowcase* showcase = FindObjectOfType<SampleShowcase>();
    if (!showcase || !showcase->TakeTheTour()) return;
    // The tour's screens belong to the level's scene, which holds the HUD and the UI camera they need.
    SceneManager::SetActiveScene(GetGameObject().GetScene());
    StartRoutine(Tour());
}

Routine SampleUiTour::Tour() {
    // Waits are built as locals first: a wait whose predicate captures a shared pointer, built inside the
    // co_await expression itself, is destroyed twice by this compiler.
    // The HUD's money counter counts up to what the save holds.
    if (auto save = storage::SaveGroup<storage::SaveCoreMembers>()) {
        if (ui::CurrencyControl* money = ui::HudManager::Instance().GetCurrencyControl(0)) {
            money->SetValueTo(save->GetMoney(), 0.5f);
            WaitForSecondsRealtime counting{0.6f};
            co_await counting;
            Debug::Log(
                Format("UI: the HUD's money counter reads \"{0}\"", money->Value()->Text()->GetText()));
        }
    }

    // The game's own screens (the opening story on a fresh save) come first: the tour waits until none is up.
    WaitUntil noScreens{[] { return ui::UIScreenLayout::Screens().empty(); }};
    co_await std::move(noScreens);

    auto first = Open("Welcome to Wrenfall", true);
    WaitUntil firstShown{[first] { return first->shown; }};
    co_await std::move(firstShown);

    ui::AlertsServiceExtensions::ShowMessage(*ui::AlertsService::Instance(), "", "wait_please_key", 0.8f);
    Debug::Log("UI: a toast alert is up for 0.8 s");
    WaitForSecondsRealtime toast{1.5f};
    co_await toast;

    // The sample screen's controls: a tab, the speed switcher's arrows (the last one at the list's end
    // changes nothing and stays dimmed) and the music toggle.
    if (auto* tabs = FindObjectOfType<ui::TabsControl>()) {
        tabs->SelectionChanged.Subscribe([tabs](int idx) {
            Debug::Log(Format("UI: tab \"{0}\" selected, page \"{1}\" shown",
                              tabs->GetButton(idx)->GetGameObject().Name(),
                              tabs->GetPage(idx)->GetGameObject().Name()));
        });
    }
    if (auto* speed = FindObjectOfType<ui::IntValueSwitcher>()) {
        speed->ValueChanged.Subscribe([](int, ui::IntValueSwitcher& switcher) {
            Debug::Log(Format("UI: the speed switcher shows \"{0}\" ({1} of {2})",
                              switcher.CurrentValueView()->GetText(), switcher.Index() + 1,
                              switcher.MaxIndex() + 1));
        });
    }
    if (auto* music = FindObjectOfType<ui::NimboToggle>()) {
        music->AddOnValueChanged(
            [](bool on) { Debug::Log(Format("UI: the music toggle is {0}", on ? "on" : "off")); });
    }
    for (const char* control :
         {"WorldTab", "SpeedNext", "SpeedNext", "SpeedNext", "SpeedNext", "MusicToggle"}) {
        if (!PointerInjection::Press(control))
            Debug::Log(Format("UI: tap on \"{0}\" found nothing to hit", control));
        WaitForSecondsRealtime settle{0.2f};
        co_await settle;
    }
    if (auto* speed = FindObjectOfType<ui::IntValueSwitcher>()) {
        GameObject* next = speed->GetGameObject().FindChild("SpeedNext");
        if (Image* arrow = next ? next->GetComponent<Image>() : nullptr)
            Debug::Log(Format("UI: at the list's end the speed switcher's \">\" is dimmed to alpha {0}",
                              arrow->GetColor().a));
    }

    const bool tapped = PointerInjection::Press("CloseButton");
    Debug::Log(Format("UI: tap on \"CloseButton\" {0}", tapped ? "delivered" : "found nothing to hit"));
    WaitUntil firstClosed{[first] { return first->result.has_value(); }};
    co_await std::move(firstClosed);

    auto second = Open("Back again", false);
    WaitUntil secondShown{[second] { return second->shown; }};
    co_await std::move(secondShown);
    InputSystem::PressKey(Key::Escape);
    Debug::Log("UI: the back button is pressed");
    WaitUntil secondClosed{[second] { return second->result.has_value(); }};
    co_await std::move(secondClosed);
    Debug::Log("UI: the tour is over");
}

}  // namespace wf::tools

WF_COMPONENT(wf::tools::SampleUiTour, "SampleUiTour");
