/*
 * Turns a sound name into a clip through the running event's props content and hands the clip to
 * the sound manager. Animation events and direct callers share the one PlaySound path, so both
 * stop at the same missing pieces.
 */
#include "events/GameEventObjectViewSoundTrigger.h"

#include "engine/scene/ComponentRegistration.h"
#include "events/GameEventsController.h"
#include "events/GameEventsWiring.h"
#include "services/audio/SoundManager.h"

namespace wf::events {

std::string GameEventObjectViewSoundTrigger::PlaySound() {
    // A controller set by hand wins. The one found through the game manager is not stored, so each
    // call looks it up anew.
    GameEventsController* controller = _controller;
    if (!controller)
        if (session::GameManager* manager = session::GameManager::Instance())
            controller = FindGameEventsController(*manager);
    if (!controller) return {};
    const GameEventPropsContent* props = controller->GetActiveEventPropsContent();
    const std::string* path = props ? props->GetAudioClip(_soundName) : nullptr;
    if (!path) return {};
    AudioClipPtr clip = services::SoundManager::GetClip(*path);
    services::SoundManager* sounds = services::SoundManager::Instance();
    if (!clip || !sounds) return {};
    sounds->PlaySfx(clip, services::DuckType::None);
    return *path;
}

bool GameEventObjectViewSoundTrigger::OnAnimationEvent(std::string_view functionName) {
    // The result says that the name was recognised, not that a sound was played.
    if (functionName != "PlaySound") return false;
    PlaySound();
    return true;
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventObjectViewSoundTrigger, "GameEventObjectViewSoundTrigger");
