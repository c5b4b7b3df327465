/*
 * Runs the popup that asks whether to travel to an island. Loading looks up the island's map
 * container and trip price, fills in the flag, name, buttons and resource items, then starts the
 * opening tweens; input stays off until the popup has grown to full size. The buttons, the back
 * key and a paid or failed purchase lead to Close, which latches _closing, fades the popup out and
 * then hands the result to the base screen. Tweens started here directly carry TweenId(this), so
 * closing or destroying the screen stops them as one group.
 */
#include "travel/IslandInfoScreen.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "travel/Flag.h"
#include "travel/IslandsMapScreen.h"
#include "travel/TravelUi.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::session::travel {

namespace {
// Buy counts and charges in this same storage, so the amount checked is the amount that can be
// taken.
constexpr const char* kPlayerStorage = "PlayerStorage";

// Accepts null, so callers can pass the Get() of a designer reference that was never assigned.
void SetActive(Component* component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}
}  // namespace

// ---- IslandResourceItem ----

void IslandResourceItem::SetState(State state) {
    // Both images go off first, so a reused or cloned item never keeps the picture of its former
    // state; None leaves both hidden.
    _state = state;
    SetActive(_resourceIconImage.Get(), false);
    SetActive(_lockImage.Get(), false);
    if (state == State::Locked) SetActive(_lockImage.Get(), true);
    if (state == State::Default) SetActive(_resourceIconImage.Get(), true);
}

void IslandResourceItem::SetResourceIcon(std::shared_ptr<Sprite> sprite) {
    if (_resourceIconImage) _resourceIconImage->SetSprite(std::move(sprite));
}

// ---- IslandInfoScreen ----

IslandInfoScreen::Rows IslandInfoScreen::RowsFor(int n, bool unknownIsland) {
    // The list length is ignored here: an unknown island gets 4 + 3 locked items.
    if (unknownIsland) return {kUnknownFirstRow, kUnknownItems - kUnknownFirstRow};
    if (n <= 0) return {};
    if (n <= 4) return {n, 0};
    // The odd item goes to the first row: 5 entries split into 3 + 2, 7 into 4 + 3, and 14 into 7
    // + 7.
    const int first = (n + 1) / 2;
    // first + second equals shown, so the item loop stays within the resource list and stops at 14
    // items.
    const int shown = std::min(n, kMaxItems);
    return {first, shown - first};
}

// Each subscription id is kept because OnDestroy needs it to take the handler off again; the
// handlers capture this.
void IslandInfoScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(Result{false}); });
    if (_touchBlocker)
        _blockerClick = _touchBlocker->AddOnClick([this] {
            _touchBlocker->SetEnabled(false);
            Close(Result{false});
        });
    if (_goButton) _goClick = _goButton->AddOnClick([this] { Close(Result{true}); });
    if (_resourceButton) _buyClick = _resourceButton->AddOnClick([this] { Buy(); });
}

void IslandInfoScreen::OnDestroy() {
    if (_closeButton) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker) _touchBlocker->RemoveOnClick(_blockerClick);
    if (_goButton) _goButton->RemoveOnClick(_goClick);
    if (_resourceButton) _resourceButton->RemoveOnClick(_buyClick);
    // Tweens still running would otherwise go on working on a screen that is being destroyed.
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

std::string IslandInfoScreen::IslandNameText() const {
    return _islandNameLocalizedModule ? _islandNameLocalizedModule->GetText() : std::string();
}

void IslandInfoScreen::OnLoaded(Input parameters) {
    _parameters = std::move(parameters);
    UIScreen::OnLoaded(_parameters);
    // Stays off until the popup's scale tween completes in PlayInAnimation; a back press before
    // that is suppressed instead of closing the screen.
    SetInteractable(false);
    auto settings = settings::GameSettings::Instance();
    if (!settings) {
        Debug::LogError("IslandInfoScreen: no designer settings; closing.");
        Close(Result{false});
        return;
    }
    _islandMapContainer = settings->GetIslandMapContainerByLevelName(_parameters.IslandId);
    _price = settings->IslandTripPrice(_parameters.IslandId);

    if (_islandMapContainer) {
        SetupData();
    } else {
        // An island without a map container is offered as a free trip to an unknown place: go
        // button, unknown flag and locked items. The price is not asked for even if one was found.
        SetActive(_resourceButton.Get(), false);
        SetActive(_goButton.Get(), true);
        SetActive(_unknownFlag.Get(), true);
        SetActive(_flag.Get(), false);
        SetResources({}, true);
    }
    // Without a valid price the label is emptied, matching Buy, which then lets the player travel
    // for free.
    if (_priceText) _priceText->SetText(_price.IsValid() ? std::to_string(_price.Count()) : std::string());
    PlayInAnimation();
}

void IslandInfoScreen::SetupData() {
    auto save = storage::SaveGroup<storage::SaveLocationMembers>();
    if (!save) return;
    const std::string& id = _islandMapContainer->LevelName();
    const bool wild = _islandMapContainer->PlaceType() == settings::IslandPlaceType::BlackHole;
    // A black-hole place is unknown until the save holds a current wild island; from then on its
    // real flag shows.
    const bool unknown = wild && !save->IsCurrentWildIslandExist();
    const bool visited = save->GetIslandWasVisitedValue(id);
    // Travel is free to a wild island that already exists and to a visited island. In the other
    // cases the buy button takes the place of the go button, so one of the two shows at a time.
    const bool go = (wild && save->IsCurrentWildIslandExist()) || visited;
    SetActive(_goButton.Get(), go);
    SetActive(_resourceButton.Get(), !go);
    if (_flag) _flag->Initialize(&save->GetIslandFlagData(id));
    SetActive(_unknownFlag.Get(), unknown);
    SetActive(_flag.Get(), !unknown);
    const std::string& name = save->GetIslandData(id).StoredName();
    // A blank stored name leaves the label with the text it already has.
    if (_islandNameLocalizedModule && !IsBlank(name)) _islandNameLocalizedModule->SetText(name);
    if (!_islandMapContainer->Resourcetypes().empty())
        SetResources(_islandMapContainer->Resourcetypes(), unknown);
}

void IslandInfoScreen::SetResources(const std::vector<settings::ResourceType>& resourceTypes,
                                    bool isRandomIsland) {
    if (!_resourceItemTemplate) return;
    const int n = isRandomIsland ? kUnknownItems : static_cast<int>(resourceTypes.size());
    const Rows rows = RowsFor(n, isRandomIsland);
    // Nothing to show: the template is itself a visible item, so it has to be hidden along with
    // the second row.
    if (rows.first == 0) {
        SetActive(_resourceItemTemplate.Get(), false);
        SetActive(_resourcesParent2.Get(), false);
        return;
    }
    auto settings = settings::GameSettings::Instance();
    Transform* first = _resourcesParent1 ? &_resourcesParent1->GetTransform() : nullptr;
    Transform* second = _resourcesParent2 ? &_resourcesParent2->GetTransform() : nullptr;
    for (int i = 0; i < rows.first + rows.second; ++i) {
        // The template serves as item 0 and stays where the designer put it; later items are
        // clones placed in the first or second row. With 5 resources, items 1 and 2 join the first
        // row and items 3 and 4 the second.
        IslandResourceItem* item =
            i == 0 ? _resourceItemTemplate.Get()
                   : Instantiate(_resourceItemTemplate.Get(), i < rows.first ? first : second);
        SetActive(item, true);
        _resourcesItems.emplace_back(item);
        if (isRandomIsland) {
            item->SetState(IslandResourceItem::State::Locked);
        } else {
            item->SetState(IslandResourceItem::State::Default);
            // The icon's name comes from the settings; a resource without one gets a null sprite.
            const std::string* icon = settings ? settings->GetResourceIcon(resourceTypes[i]) : nullptr;
            item->SetResourceIcon(icon ? Sprite::Named(*icon) : nullptr);
        }
    }
    SetActive(_resourcesParent2.Get(), rows.second > 0);
}

void IslandInfoScreen::PlayInAnimation() {
    const TweenId id(this);
    // The start values are set before any tween begins, so the popup does not flash at full size.
    for (CanvasGroup* group : {_popupGroup.Get(), _closeButtonGroup.Get(), _shadeGroup.Get()})
        if (group) group->SetAlpha(0.0f);
    for (CanvasGroup* group : {_popupGroup.Get(), _flagsGroup.Get(), _islandNameGroup.Get(),
                               _availableResourcesTextGroup.Get(), _buttonsGroup.Get()})
        SetUniformScale(group, 0.0f);
    float delay = 0.1f;
    for (CanvasGroup* group :
         {_flagsGroup.Get(), _islandNameGroup.Get(), _availableResourcesTextGroup.Get()}) {
        // The delay grows even when a group is missing, so the others keep their times: flags at
        // 0.18 s, name at 0.26 s, resources caption at 0.34 s.
        delay += 0.08f;
        if (group) ui::UIAnimationExtensions::ShowCanvasGroup(*group, delay, 0.2f);
    }
    float itemDelay = 0.37f;
    for (const Ref<IslandResourceItem>& item : _resourcesItems) {
        if (!item) continue;
        Transform& transform = item->GetTransform();
        // The scale is read before it is zeroed, as the bounce has to end at the item's own size
        // after overshooting to 1.1 times it.
        const Vector3 scale = transform.LocalScale();
        transform.SetLocalScale(Vector3(0, 0, 0));
        Sequence bounce = Tweening::CreateSequence();
        bounce.SetId(id).SetUpdate(true);
        bounce.AppendInterval(itemDelay);
        bounce.Append(DOScale(transform, scale * 1.1f, 0.1f));
        bounce.Append(DOScale(transform, scale, 0.1f));
        itemDelay += 0.03f;
    }
    // Takes back the last 0.03 step and adds 0.08, so the buttons come 0.08 s after the last item.
    // With 3 items these start at 0.37, 0.40 and 0.43 s, the buttons at 0.51 s and the close
    // button at 0.81 s.
    const float buttonsDelay = itemDelay - 0.03f + 0.08f;
    if (_buttonsGroup) ui::UIAnimationExtensions::ShowCanvasGroup(*_buttonsGroup, buttonsDelay, 0.2f);
    if (_closeButtonGroup)
        FadeCanvasGroup(*_closeButtonGroup, 1.0f, 0.4f)
            .SetDelay(buttonsDelay + 0.3f)
            .SetId(id)
            .SetUpdate(true);
    if (_shadeGroup) FadeCanvasGroup(*_shadeGroup, 1.0f, 0.2f).SetId(id).SetUpdate(true);
    Ref<IslandInfoScreen> self(this);
    auto interactable = [self] {
        // Closing may have begun before this callback runs; input must not come back on then.
        if (self && !self->_closing) self->SetInteractable(true);
    };
    if (_popupGroup) {
        FadeCanvasGroup(*_popupGroup, 1.0f, 0.2f).SetId(id).SetUpdate(true);
        DOScale(_popupGroup->GetTransform(), 1.0f, 0.2f)
            .SetEase(Ease::OutBack)
            .SetId(id)
            .SetUpdate(true)
            .OnComplete(interactable);
    } else {
        interactable();
    }
}

void IslandInfoScreen::Buy() {
    // A second press during the closing fade must not charge the price again.
    if (_closing) return;
    if (!_price.IsValid()) {
        Close(Result{true});
        return;
    }
    auto save = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!save) return;
    const int held = save->GetResource(kPlayerStorage, _price.Type());
    // With a price of 5 and 3 held, the reaction is told that 2 are missing; nothing is taken.
    if (held < _price.Count()) {
        OnNotEnough(_price.Type(), _price.Count() - held);
        return;
    }
    save->RemoveResource(kPlayerStorage, _price.Type(), _price.Count(), kTripPlacement);
    if (auto* feedbacks = scene::FeedbacksLibrary::Instance())
        feedbacks->PlaySpendResource(settings::ResourceType::Money);
    Close(Result{true});
}

void IslandInfoScreen::OnNotEnough(settings::ResourceType type, int missing) {
    // The callback captures nothing of this popup, which closes right below, and looks the map up
    // when it is called.
    settings::NotEnough::Something(type, missing, kNotEnoughSource, [](bool closeMap) {
        // The hint points the player elsewhere: the map goes too.
        if (!closeMap) return;
        if (IslandsMapScreen* map = ui::UIScreenLayout::FindScreen<IslandsMapScreen>()) map->Close();
    });
    Close(Result{false});
}

void IslandInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (Interactable())
        Close(Result{false});
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Repeated calls are ignored, so the first result wins: a tap on the blocker after a purchase
// cannot turn the trip into a refusal.
void IslandInfoScreen::Close(Result result) {
    if (_closing) return;
    _closing = true;
    ClosingStarted();
    // Must come before the closing tweens are made: they use the same id and would be killed too.
    Tweening::Kill(TweenId(this));
    Ref<IslandInfoScreen> self(this);
    auto finish = [self, result] {
        // Calls the base version by name; the override would return at once because _closing is
        // already set.
        if (self) self->UIScreen::Close(result);
    };
    if (_popupGroup) {
        FadeCanvasGroup(*_popupGroup, 0.0f, 0.2f).SetEase(Ease::OutExpo).SetId(TweenId(this)).SetUpdate(true);
        DOScale(_popupGroup->GetTransform(), 0.0f, 0.2f).SetId(TweenId(this)).SetUpdate(true);
    }
    // The shade's fade decides when the screen really closes. Without a shade it closes at once
    // and does not wait for the popup's fade.
    if (_shadeGroup)
        FadeCanvasGroup(*_shadeGroup, 0.0f, 0.2f).SetId(TweenId(this)).SetUpdate(true).OnComplete(finish);
    else
        finish();
}

}  // namespace wf::session::travel

WF_COMPONENT(wf::session::travel::IslandResourceItem, "IslandResourceItem");

WF_COMPONENT(wf::session::travel::IslandInfoScreen, "IslandInfoScreen");
