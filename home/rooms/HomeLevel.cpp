/*
 * Shows the house's building stage and sells the next one. Stages are counted from zero in the
 * save and in the settings' road, and from one on screen. HomeLevelController keeps its own copy
 * of the level, writes it through to the save and swaps the stage objects. On the upgrade screen a
 * successful purchase only raises the saved level; the save's upgrade event then makes the screen
 * redraw its texts, road, price and icon. Each tween carries an id, so that a newer animation,
 * closing or destruction can stop it.
 */
#include "home/rooms/HomeLevel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "progression/research/UiTweens.h"
#include "scene/effects/CustomVfx.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "session/location/Location.h"
#include "settings/GameSettings.h"
#include "settings/HomeSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"

namespace wf::home {

WF_COMPONENT(wf::home::Home, "Home");
WF_COMPONENT(wf::home::HomeLevelController, "HomeLevelController");
WF_COMPONENT(wf::home::HomeUpgradeRoad, "HomeUpgradeRoad");
WF_COMPONENT(wf::home::HomeUpgradeRoadLevel, "HomeUpgradeRoadLevel");
WF_COMPONENT(wf::home::HomeUpgradeScreen, "HomeUpgradeScreen");
WF_COMPONENT(wf::home::HomeUpgradeScreenTrigger, "HomeUpgradeScreenTrigger");

using storage::SaveHomeMembers;

namespace {

int SavedHomeLevel() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    // Without a save the house counts as being at its first stage.
    return save ? save->HomeLevel() : 0;
}

const std::vector<settings::HomeUpgradeVisualContainer>& Road() {
    // Callers receive a reference, so the empty fallback must outlive the call.
    static const std::vector<settings::HomeUpgradeVisualContainer> none;
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    return settings ? settings->HomeUpgradeVisualContainers() : none;
}

void SetAlpha(CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

}  // namespace

// ---- the house on the island ----

void Home::Awake() {
    if (economy::LimitedResourceReceiverBase* receiver = _resourceReceiver.Get()) {
        // The door is entered only when the receiver fills up while this object, the door and the
        // player all exist.
        Ref<Home> self(this);
        _full = receiver->Full.Connect([self] {
            if (!self) return;
            session::Location* location = session::Location::Instance();
            session::PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
            HomeDoor* door = self->_homeDoor.Get();
            if (door && player) door->Enter(*player);
        });
    }
}

void Home::OnEnable() {
    if (auto save = storage::SaveGroup<SaveHomeMembers>())
        _xpUpdated = save->HomeXPUpdated.Connect([this](std::int32_t) { Refresh(); });
    // Catches changes of experience that came while the connection was down.
    Refresh();
}

void Home::OnDisable() {
    _xpUpdated.Disconnect();
}

void Home::Refresh() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    // This is the level earned by experience, which is separate from the building stage used by
    // the rest of this code.
    if (Text* label = _levelLabel.Get()) label->SetText(Format(kLevelFormat, save ? save->HomeXPLevel() : 0));
}

// ---- the house's stages ----

void HomeLevelController::OnEnable() {
    // Read again on each enable, so a level saved while the house was inactive shows without
    // animation.
    _upgradeLevel = SavedHomeLevel();
    UpdateView(true);
}

void HomeLevelController::OnDestroy() {
    Tweening::Kill(this);
}

bool HomeLevelController::CanBeUpgraded() const {
    // With three stages, levels 0 and 1 can be upgraded and 2 cannot; with none, 0 < -1 is false
    // as well.
    return _upgradeLevel < StageCount() - 1;
}

void HomeLevelController::UpdateView(bool immediately) {
    const int count = StageCount();
    // An empty array would give the clamp an upper bound of -1 and leave nothing to index.
    if (count == 0) return;
    // Corrects the level in memory only: a saved 7 with three stages becomes 2 here, and the save
    // keeps 7.
    _upgradeLevel = std::clamp(_upgradeLevel, 0, count - 1);
    GameObject* stage = _upgradePartsObjects[static_cast<std::size_t>(_upgradeLevel)].Get();
    if (stage) stage->SetActive(true);
    // An unfinished sequence would otherwise go on to hide stage objects that may be the current
    // one by now.
    Tweening::Kill(this);
    if (immediately) {
        for (const Ref<GameObject>& other : _upgradePartsObjects)
            if (other && other.Get() != stage) other->SetActive(false);
        // A sequence killed midway can leave the stage small, so its full scale is restored.
        if (stage) stage->GetTransform().SetLocalScale(Vector3::one);
        return;
    }
    if (stage) stage->GetTransform().SetLocalScale(Vector3::zero);
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    for (const Ref<GameObject>& other : _upgradePartsObjects) {
        if (!other || other.Get() == stage) continue;
        // Each shrink goes in front of the ones before it: the last of the array shrinks first.
        sequence.Prepend(DOScale(other->GetTransform(), 0.0f, kShrinkTime).SetEase(Ease::OutCubic));
        Ref<GameObject> hidden = other;
        // Shrinks are put in front and these callbacks at the back, so no stage is hidden until
        // all have shrunk. With stage 1 of 0, 1, 2 current, the order is shrink 2, shrink 0, hide
        // 0, hide 2, effect, grow 1.
        sequence.AppendCallback([hidden] {
            if (hidden) hidden->SetActive(false);
        });
    }
    Ref<HomeLevelController> self(this);
    sequence.AppendCallback([self] {
        if (self) self->ShowVfx();
    });
    if (stage) sequence.Append(DOScale(stage->GetTransform(), 1.0f, kGrowTime).SetEase(Ease::OutBack));
}

void HomeLevelController::Upgrade() {
    // Also keeps a level past the last stage from reaching the save.
    if (!CanBeUpgraded()) return;
    ++_upgradeLevel;
    if (auto save = storage::SaveGroup<SaveHomeMembers>()) save->SetHomeLevel(_upgradeLevel);
    UpdateView(false);
}

void HomeLevelController::ResetUpgrage() {
    _upgradeLevel = 0;
    if (auto save = storage::SaveGroup<SaveHomeMembers>()) save->SetHomeLevel(0);
    UpdateView(true);
}

void HomeLevelController::ShowVfx() {
    if (_vfxOnUpgrade != scene::CustomVfxType::None)
        scene::CustomVfx::Create(_vfxOnUpgrade, GetTransform().Position());
}

// ---- a stage of the road ----

void HomeUpgradeRoadLevel::Initialize(int level, std::shared_ptr<Sprite> icon, bool isLast, bool room,
                                      bool size) {
    _level = level;
    if (Image* image = _icon.Get()) image->SetSprite(std::move(icon));
    if (GameObject* points = _points.Get()) points->SetActive(!isLast);
    // A stage can add a room, space or both; when both, the room text wins. With neither, the text
    // keeps its key and UpdateState keeps its parent hidden.
    _infoUse = room || size;
    if (_infoUse)
        if (services::LocalizedTextModule* info = _infoText.Get())
            info->SetKey(room ? kRoomInfoKey : kSizeInfoKey);
    UpdateState();
}

// The info is shown and hidden through the text's parent, so everything placed beside the text
// there goes with it.
GameObject* HomeUpgradeRoadLevel::InfoParent() const {
    services::LocalizedTextModule* info = _infoText.Get();
    Transform* parent = info ? info->GetTransform().Parent() : nullptr;
    return parent ? &parent->GetGameObject() : nullptr;
}

bool HomeUpgradeRoadLevel::InfoShown() const {
    GameObject* parent = InfoParent();
    return parent && parent->ActiveSelf();
}

// At home level 2, stages 0 to 2 are active, stage 3 is locked and may show its info, and stage 4
// onward is locked without info.
void HomeUpgradeRoadLevel::UpdateState() {
    const int homeLevel = SavedHomeLevel();
    const HomeUpgradeRoadLevelState state =
        homeLevel < _level ? HomeUpgradeRoadLevelState::Locked : HomeUpgradeRoadLevelState::Active;
    SetState(state);
    // Done outside SetState, which returns early when the state stays the same. When the home goes
    // from 1 to 2, stage 3 remains locked but becomes the next one, and its info has to appear
    // now.
    if (state == HomeUpgradeRoadLevelState::Locked)
        if (GameObject* parent = InfoParent()) parent->SetActive(_infoUse && _level == homeLevel + 1);
}

void HomeUpgradeRoadLevel::SetState(HomeUpgradeRoadLevelState state) {
    if (state == _state) return;
    _state = state;
    Redraw();
}

void HomeUpgradeRoadLevel::Redraw() {
    switch (_state) {
        case HomeUpgradeRoadLevelState::Locked:
            SetAlpha(_check.Get(), 0);
            SetAlpha(_lock.Get(), 1);
            SetAlpha(_iconCanvas.Get(), kLockedIconAlpha);
            break;
        case HomeUpgradeRoadLevelState::Active:
            SetAlpha(_check.Get(), 1);
            SetAlpha(_lock.Get(), 0);
            SetAlpha(_iconCanvas.Get(), 1);
            if (GameObject* parent = InfoParent()) parent->SetActive(false);
            break;
        case HomeUpgradeRoadLevelState::None:
            break;
    }
}

// ---- the upgrade screen ----

int HomeUpgradeScreen::StageCount() const {
    // The cast to int matters to callers that subtract one: an empty road gives -1 and not a huge
    // unsigned number.
    return static_cast<int>(Road().size());
}

void HomeUpgradeScreen::Awake() {
    UIScreen::Awake();
    if (ui::NimboButton* button = _closeButton.Get())
        _connections.push_back(button->onClick.Connect([this] { Close(); }));
    if (ui::NimboButton* button = _okButton.Get())
        _connections.push_back(button->onClick.Connect([this] { Close(); }));
    if (ui::NimboButton* button = _touchBlocker.Get())
        _connections.push_back(button->onClick.Connect([this] { OnTouchBlockerClicked(); }));
}

// Exactly one of the two buttons is offered: buying while a next stage exists, or a plain OK at
// the top.
void HomeUpgradeScreen::SetUpgradeButtonShown(bool shown) {
    if (ui::ResourceButtonModule* upgrade = _upgradeButton.Get()) upgrade->GetGameObject().SetActive(shown);
    if (ui::NimboButton* ok = _okButton.Get()) ok->GetGameObject().SetActive(!shown);
}

void HomeUpgradeScreen::OnLoaded(Input parameters) {
    UIScreen::OnLoaded(parameters);
    // Input stays off until the opening animation ends, or until the end of loading when there is
    // no window to animate.
    SetInteractable(false);
    // UpdateButtons only ever switches to the OK button, so the upgrade button has to be set as
    // the starting state before it runs.
    SetUpgradeButtonShown(true);
    if (ui::ResourceButtonModule* upgrade = _upgradeButton.Get()) {
        _connections.push_back(upgrade->SuccessPurchase.Connect([this] { UpgradeHome(); }));
        _connections.push_back(upgrade->NotEnough.Connect(
            [this](settings::ResourceType type, int count) { OnNotEnough(type, count); }));
    }
    if (auto save = storage::SaveGroup<SaveHomeMembers>())
        _upgraded = save->HomeWasUpgraded.Connect([this](std::int32_t level) { OnHomeWasUpgraded(level); });
    // The level is read whenever the text is formatted. Saved level 0 is shown as 1, so the next
    // one is 2, hence the added two.
    if (services::LocalizedTextModule* next = _nextLevelText.Get())
        next->SetFormatter([](auto, const std::string& text) { return Format(text, SavedHomeLevel() + 2); });

    HorizontalLayoutGroup* grid = _levelsGrid.Get();
    if (grid && _lightBack) {
        // Equal padding lets the first and last cells reach the middle of the view: a width of
        // 1000 with cells of 200 gives 400 on each side.
        const int inset = static_cast<int>(_lightBack->rect().width - _cellWidth) / 2;
        RectOffset padding = grid->Padding();
        padding.left = padding.right = inset;
        grid->SetPadding(padding);
    }
    // Cells from an earlier load are removed so that the road is not listed twice.
    for (const Ref<HomeUpgradeRoadLevel>& level : _levels)
        if (level) Object::Destroy(&level->GetGameObject());
    _levels.clear();
    const auto& road = Road();
    HomeUpgradeRoadLevel* original = _homeUpgradeRoadLevelTemplate.Get();
    if (original && grid) {
        for (std::size_t i = 0; i < road.size(); ++i) {
            HomeUpgradeRoadLevel* level = Instantiate(original, &grid->GetTransform());
            level->GetGameObject().SetActive(true);
            level->Initialize(static_cast<int>(i), Sprite::Named(road[i].Image()), i + 1 == road.size(),
                              road[i].UpRoom(), road[i].UpSize());
            _levels.emplace_back(level);
        }
    }

    const int homeLevel = SavedHomeLevel();
    UpdateHomeUpgradePrice(homeLevel);
    UpdateIcon(homeLevel, false);
    UpdateTexts(homeLevel);
    UpdateButtons(homeLevel);
    // The scroll is limited by the grid's width, so it waits a frame instead of running right
    // after the cells were created.
    StartRoutine(ScrollNextFrame());

    CanvasGroup* window = _canvasGroup.Get();
    if (!window) {
        SetInteractable(true);
        return;
    }
    window->SetAlpha(0);
    window->GetTransform().SetLocalScale(Vector3::zero);
    progression::FadeGroupTo(*window, 1.0f, kOpenTime).SetId(this).SetUpdate(true);
    Ref<HomeUpgradeScreen> self(this);
    DOScale(window->GetTransform(), 1.0f, kOpenTime)
        .SetEase(Ease::OutBack)
        .SetId(this)
        .SetUpdate(true)
        .OnComplete([self] {
            // Input must not come back once closing has begun.
            if (self && !self->_closing) self->SetInteractable(true);
        });
}

Routine HomeUpgradeScreen::ScrollNextFrame() {
    NextFrame frame;
    co_await frame;
    ScrollToLevel(SavedHomeLevel(), false);
}

void HomeUpgradeScreen::UpdateHomeUpgradePrice(int level) {
    const settings::GameSettings* settings = settings::GameSettings::NullableInstance();
    // The price is looked up by the current level, the one being left. A missing settings object
    // or a level past the road counts as no price.
    const int price = settings && level < StageCount() ? settings->GetHomeUpgradePrice(level) : 0;
    if (price > 0) {
        if (ui::ResourceButtonModule* upgrade = _upgradeButton.Get()) {
            upgrade->Initialize(settings::ResourceType::Money, price, kPricePlacement);
            // An earlier level without a price may have disabled the button.
            if (ui::NimboButton* button = upgrade->Button()) button->SetInteractable(true);
        }
        // UpgradeHome compares this with the saved level, so a purchase counts only for the level
        // whose price was on the button.
        _pricedLevel = level;
        return;
    }
    // The button keeps whatever it asked before, which is not this level's price (or nothing at all,
    // which it would give away): while the road offers a next stage, that stage is not sold.
    _pricedLevel.reset();
    // The last stage has nothing left to sell, so a missing price there is not an error.
    if (level < StageCount() - 1) {
        Debug::LogError(Format(kNoPriceMessage, level));
        if (ui::ResourceButtonModule* upgrade = _upgradeButton.Get())
            if (ui::NimboButton* button = upgrade->Button()) button->SetInteractable(false);
    }
}

void HomeUpgradeScreen::UpdateTexts(int level) {
    const int count = StageCount();
    if (level >= count) level = count - 1;
    // Runs the formatter again, which picks up the new level from the save.
    if (services::LocalizedTextModule* next = _nextLevelText.Get()) next->UpdateView(true);
    if (Text* text = _levelText.Get()) text->SetText(Format("{0}", level + 1));
    if (count > 0)
        if (services::LocalizedTextModule* name = _levelNameText.Get())
            name->SetKey(Road()[static_cast<std::size_t>(std::clamp(level, 0, count - 1))].NameKey(), true);
}

void HomeUpgradeScreen::UpdateButtons(int level) {
    // On a road of four stages this takes effect at level 3; an empty road also ends up with the
    // OK button.
    if (level >= StageCount() - 1) SetUpgradeButtonShown(false);
}

void HomeUpgradeScreen::UpdateIcon(int level, bool animated) {
    const int count = StageCount();
    if (count == 0) return;
    CanvasGroup* holder = _iconCanvasGroup.Get();
    if (level >= count || !animated || !holder) {
        ChangeIcon(level);
        return;
    }
    // If another upgrade comes during the swap, the old sequence is dropped along with its icon
    // change, and the new one sets the newer icon at the point where the holder has shrunk to
    // nothing.
    Tweening::Kill(holder);
    Ref<HomeUpgradeScreen> self(this);
    auto sequence = Tweening::CreateSequence();
    sequence.SetId(holder).SetUpdate(true);
    sequence.Append(DOScale(holder->GetTransform(), 0.0f, kIconStep).SetEase(Ease::InBack))
        .AppendCallback([self, level] {
            if (self) self->ChangeIcon(level);
        })
        .Append(DOScale(holder->GetTransform(), 1.0f, kIconStep).SetEase(Ease::OutBack));
}

void HomeUpgradeScreen::ChangeIcon(int level) {
    const int count = StageCount();
    if (count == 0) return;
    // Clamped because UpdateIcon also passes levels beyond the road, which then show the last
    // stage's picture.
    std::shared_ptr<Sprite> sprite =
        Sprite::Named(Road()[static_cast<std::size_t>(std::clamp(level, 0, count - 1))].Image());
    if (Image* icon = _icon.Get()) icon->SetSprite(sprite);
    if (Image* outline = _iconOutline.Get()) outline->SetSprite(sprite);
}

void HomeUpgradeScreen::UpdateLevels() {
    for (const Ref<HomeUpgradeRoadLevel>& level : _levels)
        if (level) level->UpdateState();
}

RectTransform* HomeUpgradeScreen::LevelsGridTransform() const {
    HorizontalLayoutGroup* grid = _levelsGrid.Get();
    return grid ? grid->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

float HomeUpgradeScreen::GetScrollPosition(int level) const {
    const HorizontalLayoutGroup* grid = _levelsGrid.Get();
    const RectTransform* rect = LevelsGridTransform();
    const float step = _cellWidth + (grid ? grid->Spacing() : 0.0f);
    const float width = rect ? rect->rect().width : 0.0f;
    // Later stages lie further to the left. Cells of 200 with spacing 20 put level 3 at -660, but
    // a grid only 500 wide stops it at -500.
    return std::clamp(-static_cast<float>(level) * step, -width, 0.0f);
}

void HomeUpgradeScreen::ScrollToLevel(int level, bool animated) {
    const int count = static_cast<int>(_levels.size());
    RectTransform* rect = LevelsGridTransform();
    if (count == 0 || !rect) return;
    Vector2 target = rect->AnchoredPosition();
    target.x = GetScrollPosition(std::min(level, count - 1));
    // A level beyond the cells is placed at the last one directly, without animation. The tween
    // uses the grid's rect as its id, so a new scroll replaces the one before it.
    if (animated && level < count) {
        Tweening::Kill(rect);
        progression::AnchorPosTo(*rect, target, kScrollTime).SetId(rect);
    } else {
        rect->SetAnchoredPosition(target);
    }
}

// The level arrives as an argument, but the road cells and the next-level text read the save, so
// the save must already hold the new level when this runs.
void HomeUpgradeScreen::OnHomeWasUpgraded(int level) {
    UpdateTexts(level);
    UpdateLevels();
    UpdateHomeUpgradePrice(level);
    UpdateIcon(level, true);
    ScrollToLevel(level, true);
    UpdateButtons(level);
}

void HomeUpgradeScreen::UpgradeHome() {
    auto save = storage::SaveGroup<SaveHomeMembers>();
    if (!save) return;
    const int level = save->HomeLevel();
    // An unset price differs from every level, so a stage whose price was never put on the button
    // is refused here too.
    if (_pricedLevel != level) {
        Debug::LogError(Format(kNoPriceMessage, level));
        return;
    }
    if (scene::FeedbacksLibrary* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    _offerAccepted = true;
    // Nothing is redrawn here; the screen follows through OnHomeWasUpgraded.
    save->SetHomeLevel(level + 1);
}

void HomeUpgradeScreen::OnNotEnough(settings::ResourceType type, int count) {
    settings::NotEnough::Something(type, count, kNotEnoughSource, nullptr);
}

void HomeUpgradeScreen::Close() {
    // The result tells the opener whether at least one upgrade was accepted while the screen was
    // open.
    Close(Result{_offerAccepted});
}

void HomeUpgradeScreen::OnTouchBlockerClicked() {
    if (ui::NimboButton* blocker = _touchBlocker.Get()) blocker->SetInteractable(false);
    Close();
}

void HomeUpgradeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    screens::itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

void HomeUpgradeScreen::Close(Result result) {
    // The close, OK, blocker and back buttons all lead here, and only the first call may start the
    // closing animation.
    if (_closing) return;
    _closing = true;
    // An upgrade reported from now on would start new animations on a window that is going away.
    _upgraded.Disconnect();
    SetInteractable(false);
    // The opening tweens share this id and would pull scale and alpha against the closing ones.
    Tweening::Kill(this);
    Ref<HomeUpgradeScreen> self(this);
    auto finish = [self, result] {
        // The base class's Close is named explicitly, because this class's own would return at
        // once now that _closing is set. The handle is checked since the screen may be gone when
        // the animation ends.
        if (self && self->ScreenHandle()) self->UIScreen::Close(result);
    };
    CanvasGroup* window = _canvasGroup.Get();
    if (!window) {
        finish();
        return;
    }
    progression::FadeGroupTo(*window, 0.0f, kCloseTime).SetEase(Ease::OutExpo).SetId(this).SetUpdate(true);
    // Both tweens last equally long, so finishing on the scale alone covers the fade.
    DOScale(window->GetTransform(), 0.0f, kCloseTime).SetId(this).SetUpdate(true).OnComplete(finish);
}

void HomeUpgradeScreen::OnDestroy() {
    _connections.clear();
    _upgraded.Disconnect();
    Tweening::Kill(this);
    // The icon swap and the scroll run under ids of their own, which Kill(this) does not reach.
    if (CanvasGroup* holder = _iconCanvasGroup.Get()) Tweening::Kill(holder);
    if (RectTransform* rect = LevelsGridTransform()) Tweening::Kill(rect);
    UIScreen::OnDestroy();
}

// ---- the upgrade zone ----

void HomeUpgradeScreenTrigger::OnBeginInteraction(session::PlayerCharacter&) {
    // The screen is tied to the zone: stepping in opens it, and leaving closes it through the same
    // holder.
    _screen.Open<HomeUpgradeScreen>(HomeUpgradeScreen::Input{});
}

void HomeUpgradeScreenTrigger::OnEndInteraction(session::PlayerCharacter&) {
    _screen.Close<HomeUpgradeScreen>();
}

}  // namespace wf::home
