#pragma once
// The golden tool offer: a time-limited golden axe or pickaxe boost for a ticket or a rewarded video. The
// screen shows the offered tool's model turning slowly, its title ("golden_axe_name_key" or
// "golden_pickaxe_name_key"), the boost's minutes and the ticket-or-video button; a ticket spent or a
// video watched to its end closes it with OfferTaken, the close button, the back button (once the panel
// has popped in) and a close from elsewhere close it without. OfferScreenConroller opens it for a tool
// offer picked up in the world and turns the answer into a boost or an open boost offer.
// Main thread only.

#include <functional>
#include <string_view>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "screens/quests/QuestScreen.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/MissionTypes.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::offers {

// A tool model under the offer screen's rotator, shown for its upgrade type.
class OfferScreenContainer : public Component {
public:
    settings::UpgradeType UpgradeType() const { return _upgradeType; }
    void SetUpgradeType(settings::UpgradeType type) { _upgradeType = type; }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    settings::UpgradeType _upgradeType = settings::UpgradeType::None;

public:
    WF_SERIALIZABLE(OfferScreenContainer, WF_FIELD(_upgradeType))
};

struct OfferScreenParameters {
    settings::UpgradeType Type = settings::UpgradeType::None;
    // The boost's whole minutes.
    int Time = 0;
};

struct OfferScreenResult {
    bool OfferTaken = false;
};

class OfferScreen : public ui::UIScreen<OfferScreen, OfferScreenParameters, OfferScreenResult>,
                    public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Offers.OfferScreen";
    static constexpr const char* kAdsPlacement = "ad_rewarded_get_offer";
    static constexpr const char* kTicketPlacement = "GetGoldOffer";

    // The title key of an offered tool: the pickaxe's for Pickaxe and NewPickaxe, else the axe's.
    static const char* TitleKey(settings::UpgradeType type);

    // The first close wins; the closing fades out on real time and then hands the result on.
    void Close(Result result) override;
    void Close() { Close(Result{}); }
    void CloseWithoutResult() override { Close(); }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    const Parameters& Input() const { return _parameters; }
    // The model turning, or none when no view is there for the offered type.
    Transform* RotationTarget() const { return _rotationTarget.Get(); }
    session::travel::TicketRewardedVideoButtonModule* GetButton() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    services::LocalizedTextModule* Title() const { return _title.Get(); }
    services::LocalizedTextModule* TimeText() const { return _timeText.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<services::LocalizedTextModule> _title;
    Ref<services::LocalizedTextModule> _timeText;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::NimboButton> _closeButton;
    Ref<Transform> _rotator;
    Vector3 _rotationAxis{0, 1, 0};
    float _rotationAngularSpeed = 45;

    std::vector<Ref<OfferScreenContainer>> _offerViews;
    Parameters _parameters;
    Ref<Transform> _rotationTarget;
    bool _closing = false;
    SubscriptionId _ticketAdUse = 0;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(OfferScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_title), WF_FIELD(_timeText), WF_FIELD(_ticketRewardedVideoButtonModule),
                            WF_FIELD(_closeButton), WF_FIELD(_rotator), WF_FIELD(_rotationAxis),
                            WF_FIELD(_rotationAngularSpeed))
};

// Opens the golden tool offer for a tool offer picked up in the world: taken, the boost starts (with its
// timer icon); declined, the boost offer stays open for OfferTime, which holds back further tool offers.
class OfferScreenConroller : public app::Singleton<OfferScreenConroller> {
public:
    void ShowOfferScreen(settings::UpgradeType upgradeType);
    // An offer screen it opened has not answered yet.
    bool HasActiveOfferScreen() const { return _activeOfferScreenCount > 0; }
    // The gold offer's bonus screen is not part of this game: the callback is never called.
    void ShowBonusOfferScreen(std::function<void()> callback) { (void)callback; }

    // The answer of a screen it opened (the screen's callback).
    void OnOfferScreenAnswered(settings::UpgradeType upgradeType, bool offerTaken);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    int _activeOfferScreenCount = 0;

public:
    WF_SERIALIZABLE(OfferScreenConroller)
};

}  // namespace wf::offers
