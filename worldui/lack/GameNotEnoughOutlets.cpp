/*
 * Connects the not-enough-resources flow to the running game by turning its requests into calls on
 * screens, the alerts service, the session and the camera. Screen results travel back through the
 * caller's callback as an optional, which is empty when the screen gave no result. The object
 * holds no state and looks up the session and the camera on each call, so a session started later
 * is picked up by the next request.
 */
#include <exception>
#include <memory>
#include <utility>

#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "missions/quests/BaseTaskCard.h"
#include "screens/hint/ResourcesHintScreen.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "worldui/lack/InfoScreens.h"
#include "worldui/lack/NotEnoughFlow.h"

namespace wf::worldui {

namespace {

class GameNotEnoughOutlets final : public INotEnoughOutlets {
public:
    void ShowResourcesHint(const ResourcesHintRequest& request, HintDone done) override {
        screens::ResourcesHintInput input{request.Resource, request.RequiredCount, request.ReceiverId,
                                          request.ShowStore};
        screens::ResourcesHintScreen::Show(
            std::move(input), [done = std::move(done)](std::optional<screens::ResourcesHintResult> result) {
                // An empty callback is allowed. A missing result is passed on as nullopt, so the
                // caller can tell it from a chosen hint.
                if (!done) return;
                done(result ? std::optional<HintType>(result->Hint) : std::nullopt);
            });
    }

    void ShowQuestInfo(const QuestInfoRequest& request, SearchDone done) override {
        QuestInfoParameters parameters{request.TitleKey, request.DescriptionKey, request.QuestDescriptor};
        QuestInfoScreen::Show(std::move(parameters),
                              [done = std::move(done)](std::optional<QuestInfoResult> result) {
                                  // The caller can receive true, false or nullopt; false is an
                                  // answer given by the screen, nullopt means there was none.
                                  if (done)
                                      done(result ? std::optional<bool>(result->FocusOnQuest) : std::nullopt);
                              });
    }

    void ShowHarbourInfo(SearchDone done) override {
        HarbourResourceInfoScreen::Show(
            HarbourResourceInfoParameters{},
            [done = std::move(done)](std::optional<HarbourResourceInfoResult> result) {
                if (done) done(result ? std::optional<bool>(result->FocusOn) : std::nullopt);
            });
    }

    void ShowAlert(const std::string& key, float seconds) override {
        // A standard exception thrown while showing the alert is logged and ends here, so it does
        // not unwind into the flow that asked for it. Without a service instance nothing is shown.
        try {
            if (const auto& alerts = ui::AlertsService::Instance())
                ui::AlertsServiceExtensions::ShowMessage(*alerts, std::string(), key, seconds);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }

    bool HasGameSession() const override { return session::GameSession::Instance() != nullptr; }

    void ShowStore(const std::string& source, const std::string& containerId) override {
        if (session::GameSession* gameSession = session::GameSession::Instance())
            gameSession->ShowStore(source, storage::ActionInitiator::Game, containerId, false);
    }

    void FocusCamera(Transform& target, float seconds, Callback focused, Callback finished) override {
        session::GameplayCamera* camera = session::GameplayCamera::Instance();
        // Without a camera the finished callback still runs, at once, so a caller waiting for it
        // goes on; the focused callback is dropped because nothing was focused.
        if (!camera) {
            Debug::LogWarning("NotEnough: no gameplay camera to turn to " + target.GetGameObject().Name() +
                              ".");
            if (finished) finished();
            return;
        }
        camera->FocusTarget(&target, 0.0f, seconds, std::move(focused), std::move(finished));
    }

    void FocusQuestCard() override {
        session::GameSession* gameSession = session::GameSession::Instance();
        // The cast yields null for a card of another type, so that case ends like a missing
        // session or card: nothing is focused.
        if (auto* card =
                gameSession ? dynamic_cast<missions::QuestTaskCard*>(gameSession->QuestCard()) : nullptr)
            card->FocusOn();
    }
};

}  // namespace

std::shared_ptr<INotEnoughOutlets> MakeGameNotEnoughOutlets() {
    return std::make_shared<GameNotEnoughOutlets>();
}

}  // namespace wf::worldui
