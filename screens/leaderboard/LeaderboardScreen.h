#pragma once
// The tournament table the HUD's leaderboard button opens: 101 places the screen makes itself (nothing is
// fetched). The player is first with 149 points; the others are "Player_<place>" with 150 - place points
// and a random island flag each time the screen opens. The top three places wear their colours, the
// player's row the player's. Main thread.

#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "travel/Flag.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::screens {

class LeaderboardSlot : public Component {
public:
    static constexpr int kRows = 101;
    static constexpr int kTopScore = 150;

    void Initialize(int place, bool isPlayer);
    int Place() const { return _placeNumber ? _placeNumber->Value() : 0; }
    int Score() const { return _scoreNumber ? _scoreNumber->Value() : 0; }
    std::string Name() const { return _name ? _name->GetText() : std::string(); }
    Color PlaceColor() const;
    Color BackColor() const;
    const storage::FlagDataContainer* FlagData() const { return _flag ? &_flag->FlagData() : nullptr; }

private:
    Ref<ui::UIIntTextValue> _placeNumber;
    Ref<session::travel::Flag> _flag;
    Ref<Text> _name;
    Ref<ui::UIIntTextValue> _scoreNumber;
    Ref<Graphic> _back1;
    Ref<Graphic> _back2;
    Ref<Graphic> _scoreBack;
    Color _playerColorBack1;
    Color _playerColorBack2;
    Color _playerColorScoreBack;
    Color _placeColor1;
    Color _placeColor2;
    Color _placeColor3;

public:
    WF_SERIALIZABLE(LeaderboardSlot, WF_FIELD(_placeNumber), WF_FIELD(_flag), WF_FIELD(_name),
                    WF_FIELD(_scoreNumber), WF_FIELD(_back1), WF_FIELD(_back2), WF_FIELD(_scoreBack),
                    WF_FIELD(_playerColorBack1), WF_FIELD(_playerColorBack2), WF_FIELD(_playerColorScoreBack),
                    WF_FIELD(_placeColor1), WF_FIELD(_placeColor2), WF_FIELD(_placeColor3))
};

class LeaderboardScreen : public ui::UIScreen<LeaderboardScreen> {
public:
    static constexpr std::string_view kTypeName = "Leaderboard.LeaderboardScreen";
    static constexpr const char* kTournamentNameKey = "tournament_name_key";
    // The bottom area moves up by this much while a banner ad shows.
    static constexpr float kBannerLift = 200;
    static constexpr float kFadeTime = 0.2f;

    void Close(ui::NoValue result = {}) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    const std::vector<Ref<LeaderboardSlot>>& Slots() const { return _lbSlots; }
    RectTransform* BottomContent() const { return _bottomContent.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _backButton;
    Ref<LeaderboardSlot> _lbSlotTemplate;
    Ref<RectTransform> _lbSlotsRoot;
    Ref<RectTransform> _lbSlotsContentRoot;
    Ref<services::LocalizedTextModule> _tournamentName;
    Ref<RectTransform> _bottomContent;
    // Parts of the scene the screen leaves as they are: the rows' viewport and its blue backdrop.
    Ref<RectTransform> _lbSlotsViewport;
    Ref<Graphic> _lbSlotsBlueBack;

    std::vector<Ref<LeaderboardSlot>> _lbSlots;
    bool _closing = false;
    SubscriptionId _backClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(LeaderboardScreen, ui::UIScreenBase, WF_FIELD(_rootContent),
                            WF_FIELD(_backButton), WF_FIELD(_lbSlotTemplate), WF_FIELD(_lbSlotsRoot),
                            WF_FIELD(_lbSlotsContentRoot), WF_FIELD(_tournamentName),
                            WF_FIELD(_bottomContent), WF_FIELD(_lbSlotsViewport), WF_FIELD(_lbSlotsBlueBack))
};

}  // namespace wf::screens
