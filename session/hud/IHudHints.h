#pragma once
// What the session's HUD asks of the layers above it for its hints: the tutorial's shade and tapping hand
// over a HUD button, and the quests' available-quests button. Each layer hands its own to the session
// (GameSession::SetHudHints, SetAvailableQuests); without one no hint shows.

#include <string>

namespace wf {
class RectTransform;
}

namespace wf::session {

class IHudHints {
public:
    virtual ~IHudHints() = default;
    // The shade bound to the button's rectangle and the tapping hand `offset` units below the button.
    virtual void ShowButtonHint(RectTransform& button, float offset) = 0;
    // Hides every hint shown.
    virtual void HideAll() = 0;
};

class IAvailableQuests {
public:
    virtual ~IAvailableQuests() = default;
    // The quest owner's quest trigger exists in the level.
    virtual bool HasQuestTrigger(const std::string& owner) const = 0;
    // Every mission of the level is completed.
    virtual bool LevelMissionsCompleted() const = 0;
    // Queues the available quests' show on the level-start scheduler.
    virtual void ShowAvailableQuests() = 0;
};

}  // namespace wf::session
