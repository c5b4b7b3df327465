/*
 * Carries the hero from the portal into an arena through a chain of callbacks. The interaction
 * shows the screen, its result reaches OnScreenClosed, a confirmed one goes through the
 * interstitial, and EnterArena then picks the route. Each callback may run after the trigger is
 * gone, so it captures a Ref and tests it before use.
 */
#include "caves/raids/GlyphSelectionScreenTrigger.h"

#include "caves/raids/ArenaEntry.h"
#include "caves/raids/GlyphSelectionScreen.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "settings/ArenaSettings.h"
#include "settings/GameSettings.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::caves {

session::travel::IGateServices& GlyphSelectionScreenTrigger::Services() const {
    return _services ? *_services : session::travel::BaseGate::Services();
}

IDungeonSelection& GlyphSelectionScreenTrigger::DungeonSelection() const {
    return _selection ? *_selection : GameDungeonSelection();
}

void GlyphSelectionScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    // Order matters: with this screen already open nothing happens, while with some other screen
    // open the portal still vibrates but opens nothing.
    if (ui::UIScreenLayout::FindScreen<GlyphSelectionScreen>()) return;
    PlayPortalVibration(_hapticFeedbackType);
    if (!ui::UIScreenLayout::Screens().empty()) return;
    Ref<GlyphSelectionScreenTrigger> self(this);
    GlyphSelectionScreen::Show(
        [self](GlyphSelectionResult result) {
            if (self) self->OnScreenClosed(result);
        },
        false, {},
        [self](GlyphSelectionScreen& screen) {
            // With dungeon selection the screen covers its close with the transit shadow.
            if (self) screen.SetDungeonSelection(&self->DungeonSelection());
        });
}

void GlyphSelectionScreenTrigger::OnScreenClosed(const GlyphSelectionResult& result) {
    // An unconfirmed close never reaches the interstitial or the arena; its hint is dealt with
    // here.
    if (!result.IsConfirmed) {
        if (_hints) _hints->PostProcessResult(result.HintResult);
        return;
    }
    Ref<GlyphSelectionScreenTrigger> self(this);
    Services().ShowInterstitial(InterstitialPlacement, [self] {
        if (self) self->EnterArena();
    });
}

void GlyphSelectionScreenTrigger::EnterArena() {
    IDungeonSelection& selection = DungeonSelection();
    if (selection.DungeonSelectionAvailable()) {
        selection.ShowDungeonSelection();
        StoreReturnPoint(_returnPoint.Get(), "GlyphSelectionScreenTrigger");
        TrackIslandExit();
        return;
    }
    const auto* gameSettings = settings::GameSettings::Instance();
    std::string scene;
    if (gameSettings && gameSettings->IsDungeonSelectionAvailable()) {
        scene = LoadFirstArena();
    } else {
        // This route records the entry itself, and only when there is a scene; LoadFirstArena does
        // its own recording, so calling it again for both would count twice.
        scene = ArenaSceneFor(settings::EnemyLevelMode::Default);
        if (!scene.empty()) RecordEntryWithoutSelection();
    }
    // Without a scene the hero stays: no return point is stored and no exit is reported.
    if (scene.empty()) return;
    // Stored before the restart, while the portal's transform still belongs to the running level.
    StoreReturnPoint(_returnPoint.Get(), "GlyphSelectionScreenTrigger");
    RestartOnArena(scene, settings::EnemyLevelMode::Default, Services());
    TrackIslandExit();
}

std::string GlyphSelectionScreenTrigger::LoadFirstArena() {
    const auto* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings || gameSettings->ArenaLevelList().empty()) {
        Debug::LogError("GlyphSelectionScreenTrigger: the arena list is empty; the portal leads nowhere.");
        return {};
    }
    RecordEntryWithoutSelection();
    // front() is valid because the check above returned on an empty list.
    std::string scene = gameSettings->ArenaLevelList().front()._sceneName;
    // A missing counter costs only the count; the entry goes on.
    if (_visitCounter)
        _visitCounter->AddVisit(scene);
    else
        Debug::LogWarning("GlyphSelectionScreenTrigger: no visit counter; the entry into " + scene +
                          " is not counted.");
    return scene;
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::GlyphSelectionScreenTrigger, "GlyphSelectionScreenTrigger");
