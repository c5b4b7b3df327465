/*
 * Runs a paid roll for ascension spheres from price button to result grid. A button takes its
 * price from the player's storage and raises SuccessPurchase; the screen answers by drawing the
 * spheres from the arena save and storing them at once. Only then does the runes circle play,
 * aimed at the best sphere, and its callback opens the result screen, which reveals one cell after
 * another. _rolling marks the time between draw and callback and holds back new rolls and the back
 * button. If the price is not covered, NotEnough leads to the store, a hint or an alert instead.
 */
#include "screens/itemops/SphereReborn.h"

#include "screens/itemops/SphereScreens.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "app/lark/EngineClassesExtensions.h"
#include "economy/resources/TakeProduct.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "scene/helpers/Helpers.h"
#include "services/ads/AdsBanner.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameSession.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "worldui/lack/HubHintScreens.h"

namespace wf::screens {

using settings::ResourceType;

namespace {

constexpr std::array<ResourceType, 4> kSpheres = {ResourceType::OrbUncommon, ResourceType::OrbRare,
                                                  ResourceType::OrbEpic, ResourceType::OrbLegend};

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at every position and
// the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void SetShown(Component* component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

// The store at the bank's container for a missing currency; empty for anything the bank does not sell.
struct StoreTarget {
    const char* container;
    const char* source;
};

// An empty result sends the caller on to its other answers, the shards hint or the alert.
std::optional<StoreTarget> BankTarget(ResourceType type) {
    switch (type) {
        case ResourceType::Money:
            return StoreTarget{"coins", "reborn_screen_not_enough_coins"};
        case ResourceType::Gold:
            return StoreTarget{"gems", "reborn_screen_not_enough_gems"};
        case ResourceType::Ticket:
            return StoreTarget{"tickets", "reborn_screen_not_enough_tickets"};
        case ResourceType::Scroll:
            return StoreTarget{"scrolls", "reborn_screen_not_enough_scrolls"};
        default:
            return std::nullopt;
    }
}

}  // namespace

// ---- the price buttons ----

int SphereRebornButton::RollCount() const {
    // The x10 label reads the same setting the screen uses for its roll, so the number shown and
    // the number drawn agree. Without settings it is 0.
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    return _x10 ? (gameSettings ? gameSettings->MultiSphereRebornCount() : 0) : 1;
}

void SphereRebornButton::Awake() {
    Component::Awake();
    // The click is bound before the settings are checked. If they are absent the price stays
    // empty, and Reborn ignores the press.
    if (_rebornBotton) _click = _rebornBotton->AddOnClick([this] { Reborn(); });
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (!gameSettings) {
        Debug::LogError("SphereRebornButton: no designer settings; the roll has no price and does nothing.");
        return;
    }
    InitPrice(_x10 ? gameSettings->RebornPriceX10() : gameSettings->RebornPrice());
}

void SphereRebornButton::OnDestroy() {
    // The click handler holds a bare this, so it must not outlive the component.
    if (_rebornBotton && _click) _rebornBotton->RemoveOnClick(_click);
    _click = 0;
    Component::OnDestroy();
}

void SphereRebornButton::InitPrice(const std::vector<settings::ResourceSet>& price) {
    _price.clear();
    for (const settings::ResourceSet& set : price) _price.emplace_back(set.Type(), set.Count());
    UpdateView();
}

void SphereRebornButton::UpdateView() {
    // All modules are hidden first, so a shorter price leaves none of the previous entries on
    // screen.
    for (const Ref<ui::ResourceButtonModule>& module : _priceButtonModules) SetShown(module.Get(), false);
    if (_sphereCountText)
        _sphereCountText->SetText(
            Format(CultureInfo::Invariant(), "{0} x{1}", itemops::Localized("reborn_key"), RollCount()));
    // Entries beyond the modules are charged but not shown.
    for (std::size_t i = 0; i < _price.size() && i < _priceButtonModules.size(); ++i) {
        ui::ResourceButtonModule* module = _priceButtonModules[i].Get();
        if (!module) continue;
        module->Initialize(_price[i].Type(), _price[i].Amount(), Placement);
        SetShown(module, true);
    }
}

void SphereRebornButton::Reborn() {
    // An empty price means the price was not set up, so it must not count as a free roll.
    if (_price.empty()) return;
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!storages) return;
    // The whole price is checked before anything is taken, so a price of two resources is never
    // half paid.
    if (itemops::Covers(kPlayerStorage, _price)) {
        for (const settings::ResourcePrice& entry : _price)
            storages->RemoveResource(kPlayerStorage, entry.Type(), entry.Amount(), Placement);
        // Raised after the payment; the listening screen may draw without looking at the price
        // again.
        SuccessPurchase.Invoke();
        return;
    }
    // Only the first entry that falls short is reported, with the missing part: a price of 100
    // with 30 held reports 70.
    for (const settings::ResourcePrice& entry : _price) {
        if (entry.Type() == ResourceType::None) continue;
        const int held = storages->GetResource(kPlayerStorage, entry.Type());
        if (held < entry.Amount()) {
            NotEnough.Invoke(entry.Type(), entry.Amount() - held);
            return;
        }
    }
}

// ---- the roll screen ----

int SphereRebornScreen::SphereShift(ResourceType sphere) {
    // The shift serves twice: as the index of the sphere's icon and as the input of the circle's
    // final colour. With a palette of 10, OrbLegend ends on index 8 and OrbUncommon on index 2.
    // The -1 marks a type that is no ascension sphere, which Reborn uses to reject a draw.
    switch (sphere) {
        case ResourceType::OrbUncommon:
            return 3;
        case ResourceType::OrbRare:
            return 2;
        case ResourceType::OrbEpic:
            return 1;
        case ResourceType::OrbLegend:
            return 0;
        default:
            return -1;
    }
}

std::string SphereRebornScreen::CounterText(const std::string& localized, const char* colour, int count) {
    // The rarity tags become colour and size tags, closed in reverse order so that they nest.
    // "<rarity>Rare</rarity> {0}" turns into the colour tag, "<size=36>Rare</size></color> {0}",
    // and the last step puts the count in place of {0}. The localized text is itself the format
    // string, so its braces are placeholders.
    std::string text = ReplaceAll(localized, "<rarity>", std::string("<color=") + colour + "><size=36>");
    text = ReplaceAll(std::move(text), "</rarity>", "</size></color>");
    const std::string number = Format(CultureInfo::Invariant(), kCounterFormat, count);
    return Format(CultureInfo::Invariant(), text, number);
}

bool SphereRebornScreen::RebornPriceCanBeCovered(const std::vector<settings::ResourceSet>& price) {
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    const std::string storageId = kPlayerStorage;
    // With no save every lookup answers 0, so the price is judged against an empty storage.
    return settings::ResourceSet::CanBeCovered(&price, &storageId,
                                               [&](const std::string& id, ResourceType type) {
                                                   return storages ? storages->GetResource(id, type) : 0;
                                               });
}

void SphereRebornScreen::Awake() {
    UIScreen::Awake();
    _clicks.Add(_touchBlocker.Get(), [this] { Skipped(); });
    // The lift is added to the current position, so running it again would raise the buttons
    // twice.
    if (_buttonRoot && services::AdsBanner::IsActive())
        _buttonRoot->SetAnchoredPosition(_buttonRoot->AnchoredPosition() + Vector2(0, kBannerLift));
}

void SphereRebornScreen::OnLoaded(ui::NoValue parameters) {
    SetShown(_touchBlocker.Get(), false);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    // The connections are kept in _connections because the handlers hold a bare this; OnDestroy
    // clears them before the base class is torn down.
    if (SphereRebornButton* single = _rebornButtonX1.Get())
        _connections.push_back(single->SuccessPurchase.Connect([this] { Reborn(1); }));
    if (SphereRebornButton* multi = _rebornButtonX10.Get())
        _connections.push_back(multi->SuccessPurchase.Connect(
            [this, gameSettings] { Reborn(gameSettings ? gameSettings->MultiSphereRebornCount() : 0); }));
    // Both buttons share one shortage handler, as the answer depends on the resource and not on
    // the size of the roll.
    for (SphereRebornButton* button : {_rebornButtonX1.Get(), _rebornButtonX10.Get()})
        if (button)
            _connections.push_back(button->NotEnough.Connect(
                [this](ResourceType type, int missing) { OnNotEnoughResources(type, missing); }));
    _clicks.Add(_hintButton.Get(), [this] { OnHintButtonClicked(); });
    _clicks.Add(_closeButton.Get(), [this] { OnCloseButtonClicked(); });
    UpdateChanceCounters();
    HideBlocker();
    UIScreen::OnLoaded(parameters);
}

void SphereRebornScreen::OnDestroy() {
    _connections.clear();
    _clicks.RemoveAll();
    UIScreen::OnDestroy();
    // These tweens are keyed by the widget they move, not by the screen, so each widget needs its
    // own kill.
    for (const Ref<Image>& icon : _sphereIcons)
        if (icon) Tweening::Kill(icon.Get());
    if (_tapToSkipText) Tweening::Kill(_tapToSkipText.Get());
    if (_shardsCounter) Tweening::Kill(_shardsCounter.Get());
}

void SphereRebornScreen::UpdateChanceCounters() {
    auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
    // A missing text is skipped, and a missing save shows 0.
    const auto fill = [&](Text* text, const char* key, const char* colour, ResourceType type) {
        if (!text) return;
        text->SetText(
            CounterText(itemops::Localized(key), colour, arena ? arena->GetSphereRebornCounter(type) : 0));
    };
    fill(_rareCounterText.Get(), kRareCounterKey, kRareColor, ResourceType::OrbRare);
    fill(_epicCounterText.Get(), kEpicCounterKey, kEpicColor, ResourceType::OrbEpic);
}

void SphereRebornScreen::Reborn(int count) {
    // A count of 0 comes from the x10 button when there are no settings. The _rolling test keeps a
    // second roll from replacing _rolled while the circle still plays for the first.
    if (count <= 0 || _rolling) return;
    auto arena = storage::SaveGroup<storage::SaveArenaMembers>();
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    if (!arena || !storages) {
        Debug::LogError("SphereRebornScreen: no save; the roll cannot draw its spheres.");
        return;
    }
    _rolled = {};
    // A rejected draw is logged and left out, so _rolled can hold fewer spheres than count.
    for (int i = 0; i < count; ++i) {
        const ResourceType drawn = arena->GetNextSphereReborn();
        if (SphereShift(drawn) < 0) {
            Debug::LogError("SphereRebornScreen: the sphere reborn chances name " + ser::NameOrNumber(drawn) +
                            ", which is not an ascension sphere; the draw gives nothing.");
            continue;
        }
        _rolled.Orbs.push_back(drawn);
    }
    // Paid for, so in the bag now, past its capacity: the animation below only shows them.
    std::map<ResourceType, int> counts;
    for (ResourceType sphere : _rolled.Orbs) {
        storages->AddResource(kPlayerStorage, sphere, 1, Placement, true);
        ++counts[sphere];
    }
    // One analytics call per kind, with its total: 7 OrbUncommon and 3 OrbRare make two calls, in
    // the order of kSpheres.
    for (ResourceType sphere : kSpheres)
        if (counts[sphere] > 0) services::AnalyticsHelper::SphereReborn(sphere, counts[sphere]);

    // Every draw was rejected, so there is no best sphere to animate. The counters are still
    // refreshed because the draws have been made, and _rolling stays false.
    if (_rolled.Orbs.empty()) {
        UpdateChanceCounters();
        return;
    }
    // Must be set before the circle starts and before the fallback below, as AnimationFinished
    // does nothing without it.
    _rolling = true;
    // The blocker appears at once but accepts a click only after kSkipDelay, when the tap text
    // also fades in.
    if (ui::NimboButton* blocker = _touchBlocker.Get()) {
        SetShown(blocker, true);
        blocker->SetInteractable(false);
    }
    if (Text* tap = _tapToSkipText.Get()) {
        SetShown(tap, true);
        tap->SetAlpha(0);
    }
    for (const Ref<Image>& icon : _sphereIcons) SetShown(icon.Get(), false);

    // Compares the enum values themselves, so the ascension spheres must stay ordered by rarity in
    // ResourceType; otherwise the ring and the icon would announce the wrong sphere.
    const ResourceType best = *std::max_element(_rolled.Orbs.begin(), _rolled.Orbs.end());
    _selectedShift = SphereShift(best);
    if (RunesCircleController* circle = _runesCircle.Get()) {
        // The callback holds a Ref that it can test, so it does nothing if the screen is gone by
        // then.
        circle->Action(_selectedShift, [self = Ref<SphereRebornScreen>(this)] {
            if (self) self->AnimationFinished();
        });
    } else {
        Debug::LogError("SphereRebornScreen: the screen has no runes circle; the roll shows at once.");
        AnimationFinished();
        return;
    }
    _unlockSkip = lark::EngineClassesExtensions::Delayed(
        *this,
        [this] {
            // The roll may have ended before the delay did; the blocker is hidden by then and must
            // not be woken.
            if (!_rolling) return;
            if (ui::NimboButton* blocker = _touchBlocker.Get()) blocker->SetInteractable(true);
            if (Text* tap = _tapToSkipText.Get())
                ui::TweenPresetExtensions::DOFade(*tap, 1, 0.5f).SetId(TweenId(tap));
        },
        kSkipDelay);
}

void SphereRebornScreen::Skipped() {
    // The kill stops the text's fade-in, which was started with the text as its id.
    if (_tapToSkipText) Tweening::Kill(_tapToSkipText.Get());
    // Skipping does not end the roll here: the circle still makes its final blink and then calls
    // AnimationFinished, so the result follows the same path as in a full run.
    if (_runesCircle) _runesCircle->Skip();
}

int SphereRebornScreen::ShownIcon() const {
    // The index equals the shift of the sphere last announced; -1 means no icon is active, as
    // during a roll.
    for (std::size_t i = 0; i < _sphereIcons.size(); ++i)
        if (_sphereIcons[i] && _sphereIcons[i]->GetGameObject().ActiveSelf()) return static_cast<int>(i);
    return -1;
}

void SphereRebornScreen::AnimationFinished() {
    if (!_rolling) return;
    for (std::size_t i = 0; i < _sphereIcons.size(); ++i) {
        Image* icon = _sphereIcons[i].Get();
        if (!icon) continue;
        // Icons are ordered by shift, best sphere first: for OrbEpic the shift is 1, so only the
        // icon at index 1 is shown.
        const bool shown = static_cast<int>(i) == _selectedShift;
        SetShown(icon, shown);
        if (shown) ui::TweenPresetExtensions::DOShowBounce(*icon, 0.3f, 1.5f);
    }
    SphereRebornResultScreen::Show(_rolled);
    // The counters moved when the spheres were drawn, but their texts change only now, so they do
    // not give the result away during the animation.
    UpdateChanceCounters();
    HideBlocker();
    // Cleared last, so Reborn refuses a new roll until this one has been handed to the result
    // screen.
    _rolling = false;
}

void SphereRebornScreen::HideBlocker() {
    SetShown(_touchBlocker.Get(), false);
    SetShown(_tapToSkipText.Get(), false);
}

void SphereRebornScreen::OnNotEnoughResources(ResourceType type, int) {
    // Currencies the bank sells lead to the store, OrbsShards to its own hint, and everything else
    // to a plain alert. The missing amount plays no part in the choice.
    if (std::optional<StoreTarget> bank = BankTarget(type)) {
        // An opener that has been set takes the place of the game session, which is then not asked
        // for.
        if (_storeOpener) {
            _storeOpener(bank->source, bank->container);
            return;
        }
        session::GameSession* session = session::GameSession::Instance();
        if (!session) {
            Debug::LogWarning("SphereRebornScreen: no game session; the store does not open.");
            return;
        }
        session->ShowStore(bank->source, storage::ActionInitiator::Game, bank->container, false);
        return;
    }
    if (type == ResourceType::OrbsShards) {
        if (_shardsCounter) scene::Helpers::Bounce(*_shardsCounter);
        worldui::AscensionShardsHintScreen::Show(
            [self = Ref<SphereRebornScreen>(this)](ResourceHintResult result) {
                // None leaves this screen open; another result closes it and is passed on to
                // whoever waits for this screen.
                if (self && result != ResourceHintResult::None) self->Close(result);
            });
        return;
    }
    itemops::ShowAlert(nullptr, "not_enough_resources_key");
}

void SphereRebornScreen::OnHintButtonClicked() {
    AscensionOrbOddsScreen::Show();
}

void SphereRebornScreen::Close(ResourceHintResult result) {
    // Close can be asked for by the button, the back key and the hint, but the base class must
    // hear it once.
    if (_closing) return;
    _closing = true;
    // The class name is needed: a plain Close would call this method again and stop at the test
    // above.
    UIScreen::Close(result);
}

void SphereRebornScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Back closes the screen only between rolls and while the canvas group is interactable; a
    // missing group counts as not ready.
    itemops::CloseOrHold(args, !_rolling && _canvasGroup && _canvasGroup->Interactable(),
                         [this] { Close(); });
}

// ---- the result grid ----

const char* SphereRebornGreedCell::ShortNameKeyBySphereType(ResourceType type) {
    switch (type) {
        case ResourceType::OrbRare:
            return "rare_sphere_short_key";
        case ResourceType::OrbEpic:
            return "epic_sphere_short_key";
        case ResourceType::OrbLegend:
            return "legendary_sphere_short_key";
        default:
            return "uncommon_sphere_short_key";
    }
}

SphereRebornGreedCell* SphereRebornGreedCell::Create(ResourceType type) {
    // The factory may yield no cell, so callers have to test the result.
    SphereRebornGreedCell* cell =
        economy::TakeProduct<SphereRebornGreedCellFactory>("SphereRebornGreedCell.Create");
    if (cell) cell->Initialize(type);
    return cell;
}

Color SphereRebornGreedCell::GlowColour() const {
    // The first matching entry wins. A type without an entry gets a fully transparent colour,
    // which Initialize applies to the glow and the name alike.
    for (const GlowColor& entry : _colorSet)
        if (entry.resourceType == _type) return entry.color;
    return Color(0, 0, 0, 0);
}

std::string SphereRebornGreedCell::Description() const {
    return _description ? _description->GetText() : std::string();
}

void SphereRebornGreedCell::Initialize(ResourceType type) {
    _type = type;
    // Tweens left from an earlier Initialize carry the same id and would work against the start
    // values set below.
    Tweening::Kill(TweenId(this));
    if (_root) {
        _root->SetAlpha(0);
        _root->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    }
    if (_description) _description->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    // A cell for None stays at alpha 0: it fills a place in the grid without being seen, which is
    // how a single sphere is moved off the first place.
    if (type == ResourceType::None) return;
    const Color glow = GlowColour();
    if (_glow) _glow->SetColor(glow);
    const settings::GameSettings* gameSettings = settings::GameSettings::NullableInstance();
    if (const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(type) : nullptr; icon && _icon)
        _icon->SetSprite(Sprite::Named(*icon));
    if (services::LocalizedTextModule* description = _description.Get()) {
        description->SetKey(ShortNameKeyBySphereType(type), true);
        if (Text* text = description->GetGameObject().GetComponent<Text>()) text->SetColor(glow);
    }
    if (!_root) return;
    const TweenId id(this);
    // The cell fades in while shrinking from double size to normal in 0.2 s; the name then grows
    // from nothing in 0.1 s, so a cell is complete after 0.3 s.
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(id).SetUpdate(true);
    sequence.Append(ui::TweenPresetExtensions::DOFade(*_root, 1, 0.2f));
    sequence.Join(DOScale(_root->GetTransform(), 1.0f, 0.2f));
    if (_description) sequence.Append(DOScale(_description->GetTransform(), 1.0f, 0.1f));
}

void SphereRebornGreedCell::OnDestroy() {
    // The tweens work on this cell's parts, so they have to end with it.
    Tweening::Kill(TweenId(this));
    FactoryProduct::OnDestroy();
}

// ---- the result screen ----

std::vector<ResourceType> SphereRebornResultScreen::Places(std::vector<ResourceType> orbs) {
    // A lone sphere is pushed to place kSinglePlace, counted from 1, by empty places in front: a
    // kSinglePlace of 3 would give None, None, sphere. Other lists stay as they are.
    if (orbs.size() == 1) orbs.insert(orbs.begin(), kSinglePlace - 1, ResourceType::None);
    return orbs;
}

void SphereRebornResultScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { CloseAnimated(); });
}

void SphereRebornResultScreen::OnDestroy() {
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    Tweening::Kill(TweenId(this));
    UIScreen::OnDestroy();
}

void SphereRebornResultScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    // Closing stays locked until ShowSpheres has made the last cell, so a tap cannot cut the
    // reveal short.
    if (_closeButton) _closeButton->SetInteractable(false);
    if (_shade) _shade->SetAlpha(0);
    if (_tapToContinueText) _tapToContinueText->SetAlpha(0);
    CanvasGroup* root = RootCanvasGroup();
    if (!root) {
        Debug::LogError(
            "SphereRebornResultScreen: the screen has no root canvas group; the spheres show at once.");
        // Without a root there is no opening tween whose end could start the reveal, so it starts
        // here.
        StartRoutine(ShowSpheres(Places(std::move(parameters.Orbs))));
        return;
    }
    root->SetAlpha(0);
    root->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    const TweenId id(this);
    if (_shade) ui::TweenPresetExtensions::DOFade(*_shade, 0.9f, 0.3f).SetId(id).SetUpdate(true);
    ui::TweenPresetExtensions::DOFade(*root, 1, 0.3f).SetId(id).SetUpdate(true);
    // The scale tween carries the next step: when it completes, the group becomes interactable and
    // the cells start to appear. The places are moved into the callback because the parameters are
    // gone by then.
    DOScale(root->GetTransform(), 1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetId(id)
        .SetUpdate(true)
        .OnComplete([this, places = Places(std::move(parameters.Orbs))] {
            if (CanvasGroup* group = RootCanvasGroup()) group->SetInteractable(true);
            StartRoutine(ShowSpheres(places));
        });
}

// The list is taken by value because the routine goes on after its caller has returned, and a
// reference could dangle at the first wait.
Routine SphereRebornResultScreen::ShowSpheres(std::vector<ResourceType> places) {
    for (ResourceType place : places) {
        if (SphereRebornGreedCell* cell = SphereRebornGreedCell::Create(place)) _cells.emplace_back(cell);
        // Empty places cost no time, so a single sphere shows up at once behind its blanks, while
        // ten spheres take ten steps.
        if (place != ResourceType::None) co_await WaitForSecondsRealtime{kCellStep};
    }
    _allShown = true;
    if (_closeButton) _closeButton->SetInteractable(true);
    // The screen can already be closed during this half second; only the text inviting the tap
    // comes later.
    co_await WaitForSecondsRealtime{0.5f};
    if (_tapToContinueText)
        ui::TweenPresetExtensions::DOFade(*_tapToContinueText, 1, 0.5f).SetId(TweenId(this)).SetUpdate(true);
}

void SphereRebornResultScreen::CloseAnimated() {
    // A second tap during the closing tween would start it over and delay the close.
    if (_closing) return;
    _closing = true;
    CanvasGroup* root = RootCanvasGroup();
    if (root) root->SetInteractable(false);
    if (_closeButton) Tweening::Kill(_closeButton.Get());
    // Opening and closing tweens share one id, so the kill must come before the closing ones are
    // created. It also drops the opening's completion callback if that is still pending.
    Tweening::Kill(TweenId(this));
    if (!root) {
        UIScreen::Close();
        return;
    }
    const TweenId id(this);
    if (_shade) ui::TweenPresetExtensions::DOFade(*_shade, 0, 0.3f).SetId(id).SetUpdate(true);
    ui::TweenPresetExtensions::DOFade(*root, 0, 0.3f).SetEase(Ease::OutExpo).SetId(id).SetUpdate(true);
    // The base class closes the screen only when the scale reaches zero; the fades also last 0.3
    // s, so they are not cut off.
    DOScale(root->GetTransform(), 0.0f, 0.3f).SetId(id).SetUpdate(true).OnComplete([this] {
        UIScreen::Close();
    });
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::SphereRebornButton, "SphereRebornButton");
WF_COMPONENT(wf::screens::SphereRebornScreen, "SphereRebornScreen");
WF_COMPONENT(wf::screens::SphereRebornGreedCell, "SphereRebornGreedCell");
WF_COMPONENT(wf::screens::SphereRebornGreedCellFactory, "SphereRebornGreedCellFactory");
WF_COMPONENT(wf::screens::SphereRebornResultScreen, "SphereRebornResultScreen");

// Explicit instantiation: the members of FactoryBase for this factory and its product are
// generated in this source file.
template class wf::scene::FactoryBase<wf::screens::SphereRebornGreedCellFactory,
                                      wf::screens::SphereRebornGreedCellFactory::Product>;
