/*
 * Builds the tournament table from one template row and fades the screen out when it closes.
 * OnLoaded clones the template for every place and passes the place number on; the row derives its
 * score, colours, name and flag from it. A click on the back button and an accepted back press
 * both end in Close, which sets _closing, fades the root group and leaves the real closing to the
 * base class once the tween completes. OnDestroy kills that tween by its id and removes the click
 * subscription.
 */
#include "screens/leaderboard/LeaderboardScreen.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweening.h"
#include "services/ads/AdsBanner.h"
#include "settings/GameSettings.h"
#include "settings/VezoderuSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

// An entry's type picked uniformly from the list; the fallback for an empty list.
template <class List, class Type>
Type Pick(const List& list, Type fallback) {
    if (list.empty()) return fallback;
    // This relies on Range leaving out its upper bound: three entries must give an index from 0 to
    // 2, since 3 would read past the end.
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))].Type();
}

}  // namespace

// Expects a fresh clone: colours are set but not put back, so a row first filled as place 1 and
// then as place 5 would keep the first place's colour.
void LeaderboardSlot::Initialize(int place, bool isPlayer) {
    auto core = storage::SaveGroup<storage::SaveCoreMembers>();
    if (_name)
        _name->SetText(isPlayer ? (core ? core->PlayerName() : std::string())
                                : "Player_" + std::to_string(place));
    if (_scoreNumber) _scoreNumber->SetValue(kTopScore - place);
    if (_placeNumber) {
        _placeNumber->SetValue(place);
        if (Text* text = _placeNumber->Text()) {
            if (place == 1) text->SetColor(_placeColor1);
            if (place == 2) text->SetColor(_placeColor2);
            if (place == 3) text->SetColor(_placeColor3);
        }
    }
    if (isPlayer) {
        // Without a location save the player's row keeps the flag it was cloned with.
        if (auto location = storage::SaveGroup<storage::SaveLocationMembers>())
            if (_flag) _flag->Initialize(&location->GetIslandFlagData("Level"));
        if (_back1) _back1->SetColor(_playerColorBack1);
        if (_back2) _back2->SetColor(_playerColorBack2);
        if (_scoreBack) _scoreBack->SetColor(_playerColorScoreBack);
        return;
    }
    storage::FlagDataContainer flag;
    if (const settings::GameSettings* settings = settings::GameSettings::Instance()) {
        // The container's own value is the fallback, so an empty settings list leaves that part at
        // its default. The colour list is drawn from three times independently, so pattern or
        // emblem may get the same colour as the ground.
        flag.SetFlagColorType(Pick(settings->VezoderuColors(), flag.FlagColorType()));
        flag.SetFlagEmblemType(Pick(settings->VezoderuEmblems(), flag.FlagEmblemType()));
        flag.SetFlagPatternType(Pick(settings->VezoderuPatterns(), flag.FlagPatternType()));
        flag.SetFlagPatternColorType(Pick(settings->VezoderuColors(), flag.FlagPatternColorType()));
        flag.SetFlagEmblemColorType(Pick(settings->VezoderuColors(), flag.FlagEmblemColorType()));
    }
    if (_flag) _flag->Initialize(&flag);
}

Color LeaderboardSlot::PlaceColor() const {
    const Text* text = _placeNumber ? _placeNumber->Text() : nullptr;
    return text ? text->GetColor() : Color();
}

Color LeaderboardSlot::BackColor() const {
    return _back1 ? _back1->GetColor() : Color();
}

void LeaderboardScreen::Awake() {
    if (_backButton) _backClick = _backButton->AddOnClick([this] { Close(); });
    // The banner is looked at once, on waking; a change while the screen is open does not move the
    // area. With a banner, y = 40 becomes 240.
    if (_bottomContent && services::AdsBanner::IsActive()) {
        const Vector2 at = _bottomContent->AnchoredPosition();
        _bottomContent->SetAnchoredPosition({at.x, at.y + kBannerLift});
    }
}

void LeaderboardScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    if (_tournamentName) _tournamentName->SetKey(kTournamentNameKey, true);
    if (!_lbSlotTemplate) return;
    // Without a content root the clones go beside the template, under its own parent.
    Transform* parent =
        _lbSlotsContentRoot ? &_lbSlotsContentRoot->GetTransform() : _lbSlotTemplate->GetTransform().Parent();
    for (int place = 1; place <= LeaderboardSlot::kRows; ++place) {
        LeaderboardSlot* slot = Instantiate(_lbSlotTemplate.Get(), parent);
        if (!slot) continue;
        slot->GetGameObject().SetActive(true);
        slot->Initialize(place, place == 1);
        _lbSlots.emplace_back(slot);
    }
    // Hidden before the rebuild, so the layout is computed for the finished rows without the
    // template among them.
    _lbSlotTemplate->GetGameObject().SetActive(false);
    ForceRebuildLayoutImmediate();
}

void LeaderboardScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Close turns the root group's interactivity off, so a second press during the fade lands in
    // the else branch and is suppressed.
    if (_rootContent && _rootContent->Interactable() && Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void LeaderboardScreen::Close(ui::NoValue) {
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    Ref<LeaderboardScreen> self(this);
    auto done = [self] {
        // The qualified call goes past this class's override; a plain Close would stop at the
        // _closing check and the screen would stay open.
        if (self) self->UIScreen::Close();
    };
    if (!_rootContent) {
        done();
        return;
    }
    _rootContent->SetInteractable(false);
    Ref<CanvasGroup> group(_rootContent.Get());
    // The getter and setter test their own reference to the group, so a step after the group is
    // gone does nothing.
    Tweening::To([group] { return group ? group->Alpha() : 0.0f; },
                 [group](float alpha) {
                     if (group) group->SetAlpha(alpha);
                 },
                 0.0f, kFadeTime)
        .SetId(TweenId(this))
        .SetUpdate(true)
        .OnComplete(done);
}

void LeaderboardScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    if (_backButton && _backClick) _backButton->RemoveOnClick(_backClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::LeaderboardSlot, "LeaderboardSlot");
WF_COMPONENT(wf::screens::LeaderboardScreen, "LeaderboardScreen");
