#pragma once
// The mission component of the current side quest: made from the quest type's template
// ("Missions/Quests/<type name>"), named after the quest id, and driven by the mission base like an island
// mission. Its progress goes to the quest card, and its claim either completes the quest at once
// (autocomplete) or sets the save's reward flag and points the camera at the giver, who hands the reward
// out at the next tap. Main thread only.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "missions/Mission.h"
#include "settings/QuestSettings.h"

namespace wf::session {
class GameSession;
}

namespace wf::missions {

class QuestMission : public BaseMission<QuestMission> {
public:
    static constexpr const char* TemplateFolder = "Quests";
    static constexpr float GiverFocusTime = 1.0f;

    QuestMission();
    ~QuestMission() override;

    // The template of the descriptor's type under parent, initialised; null (quietly) for an Empty type or
    // a missing template.
    static QuestMission* Create(const settings::QuestMissionDescriptor& descriptor, Transform* parent);
    void Initialize(const settings::QuestMissionDescriptor& descriptor);

    const settings::QuestMissionDescriptor& Descriptor() const { return _descriptor; }
    // The giver holding the quest's sequence; empty without one.
    const std::string& Owner() const { return _owner; }
    // The save's current location; empty without a save.
    std::string LevelId() const;
    int QuestNumber() const;
    bool ValidQuestNumber() const { return QuestNumber() > 0; }
    // "<level>_<quest number, at least 3 digits>_<quest id>".
    std::string TrackingId() const;

    bool WasCompleted() const override;
    void DeInitialize() override;
    Transform* GetCameraFocus(Transform* defaultTarget) override;

    // The claim on the quest card (the session's QuestCompleted).
    void OnConditionCompleted() override;

protected:
    void ShowAction(bool showTarget) override;
    void FinishShowAction() override {}
    void InitializeTaskCard() override;
    void MakeTaskCardPerformed(float performDelay) override;
    void HideCard() override;
    void OnDestroy() override;

private:
    void UnsubscribeClaim();

    settings::QuestMissionDescriptor _descriptor;
    std::string _owner;
    std::optional<SubscriptionId> _claimSubscription;
    Ref<session::GameSession> _claimSession;

public:
    WF_SERIALIZABLE_DERIVED(QuestMission, MissionBase)
};

// Whether two descriptors agree in every field (a change of any one rebuilds the quest mission).
bool SameQuestDescriptor(const settings::QuestMissionDescriptor& a,
                         const settings::QuestMissionDescriptor& b);

}  // namespace wf::missions
