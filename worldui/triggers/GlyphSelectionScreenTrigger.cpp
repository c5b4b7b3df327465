/*
 * Opens the glyph selection screen when a collector interacts with the portal and, once the choice
 * is confirmed, leads on to an arena or to the dungeon selection screen. Control runs through
 * callbacks: the screen's result leads to an interstitial, whose continuation picks the route. The
 * two routes that restart on an arena record the entry and store the return point first.
 */
#include "worldui/triggers/GlyphSelectionScreenTrigger.h"

#include "caves/dungeons/DungeonSelectionScreen.h"
#include "caves/raids/ArenaEntry.h"
#include "caves/raids/GlyphSelectionScreen.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameSession.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "travel/BaseGate.h"
#include "ui/buttons/ButtonServices.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::worldui {

namespace {

// The game view leaves its full-screen mode as soon as the screen starts closing.
void EnterFullscreenMode(caves::GlyphSelectionScreen& screen) {
    // There may be no session to switch. Leaving the mode is a static call, so the closing handler
    // captures nothing that could go stale.
    if (session::GameSession* session = session::GameSession::Instance())
        session->OptimizeRenderingForFullscreenPopup(true);
    screen.ScreenClosing.Subscribe([](caves::GlyphSelectionScreen&) {
        session::GameSession::StopOptimizeRenderingForFullscreenPopup();
    });
}

}  // namespace

bool GlyphSelectionScreenTrigger::IsScreenOpened() {
    return ui::UIScreenLayout::FindScreen<caves::GlyphSelectionScreen>() != nullptr;
}

// The portal's own services come first; without them it shares those of the gates. The
// interstitial and the arena restart both go through here.
session::travel::IGateServices& GlyphSelectionScreenTrigger::Services() const {
    return _services ? *_services : session::travel::BaseGate::Services();
}

void GlyphSelectionScreenTrigger::OnBeginInteraction(economy::ResourceCollector&) {
    // Checked before the haptics, so touching the portal again while its screen is open gives no
    // second pulse.
    if (IsScreenOpened()) return;
    if (auto haptics = ui::detail::ServiceOrNull<services::HapticService, services::IHapticService>())
        haptics->DoFeedback(_hapticFeedbackType);
    OpenScreen();
}

void GlyphSelectionScreenTrigger::OpenScreen() {
    // Wider than IsScreenOpened: any open screen blocks this one.
    if (!ui::UIScreenLayout::Screens().empty()) return;
    // The trigger may be gone by the time the screen closes, so the callback tests this reference
    // before using it.
    Ref<GlyphSelectionScreenTrigger> self(this);
    caves::GlyphSelectionScreen::Show(
        [self](caves::GlyphSelectionResult result) {
            if (self) self->OnScreenClosed(result);
        },
        true, {}, [](caves::GlyphSelectionScreen& screen) { EnterFullscreenMode(screen); });
}

void GlyphSelectionScreenTrigger::OnScreenClosed(const caves::GlyphSelectionResult& result) {
    if (!result.IsConfirmed) {
        // Waits for the hub hint processing: HubResourceHintScreen.PostProcessResult(result) points the
        // player at what a hint answer (other than None) names.
        return;
    }
    Ref<GlyphSelectionScreenTrigger> self(this);
    Services().ShowInterstitial(InterstitialPlacement, [self] {
        if (self) self->EnterArena();
    });
}

void GlyphSelectionScreenTrigger::EnterArena() {
    // The order decides the route: the selection screen if available, else the first listed arena
    // if the settings allow selection, else the saved one. Null settings also end at the saved
    // arena, which is why LoadFirstArena can use them unchecked.
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (caves::DungeonSelectionScreen::DungeonSelectionAvailable()) {
        caves::DungeonSelectionScreen::Show();
        StoreReturnPoint();
    } else if (gameSettings && gameSettings->IsDungeonSelectionAvailable()) {
        LoadFirstArena();
    } else {
        LoadSavedArena();
    }
    services::AnalyticsHelper::TrackIslandEvent(IslandExitEvent);
}

void GlyphSelectionScreenTrigger::LoadFirstArena() {
    const std::vector<settings::ArenaLevel>& levels = settings::GameSettings::Instance()->ArenaLevelList();
    if (levels.empty()) {
        Debug::LogError("GlyphSelectionScreenTrigger: the settings list no arena level; no arena starts.");
        return;
    }
    caves::RecordEntryWithoutSelection();
    const std::string& scene = levels.front()._sceneName;
    if (_visitCounter)
        _visitCounter->AddVisit(scene);
    else
        Debug::LogError("GlyphSelectionScreenTrigger: the portal has no visit counter; the entry into " +
                        scene + " is not counted.");
    StoreReturnPoint();
    caves::RestartOnArena(scene, settings::EnemyLevelMode::Default, Services());
}

void GlyphSelectionScreenTrigger::LoadSavedArena() {
    const std::string scene = caves::ArenaSceneFor(settings::EnemyLevelMode::Default);
    // An empty name ends here, before an entry is recorded or the return point changes.
    if (scene.empty()) return;
    caves::RecordEntryWithoutSelection();
    StoreReturnPoint();
    caves::RestartOnArena(scene, settings::EnemyLevelMode::Default, Services());
}

void GlyphSelectionScreenTrigger::StoreReturnPoint() const {
    if (!_returnPoint) {
        Debug::LogError(
            "GlyphSelectionScreenTrigger: the portal has no return point; the hero's place on the "
            "island is kept as it was.");
        return;
    }
    caves::StoreReturnPosition(_returnPoint->Position());
}

}  // namespace wf::worldui

WF_COMPONENT(wf::worldui::GlyphSelectionScreenTrigger, "GlyphSelectionScreenTrigger");
