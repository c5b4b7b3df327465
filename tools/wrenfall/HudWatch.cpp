#include "tools/wrenfall/HudWatch.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "session/hud/AbilityAttackButton.h"
#include "session/hud/GameHudManager.h"
#include "session/hud/LevelResourceCountersHandler.h"
#include "session/manager/GameSession.h"
#include "session/offers/SessionOffers.h"
#include "settings/KitConfiguration.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"
#include "ui/buttons/BundleOfferButtonModule.h"
#include "ui/effects/OutlineScrollHider.h"
#include "ui/hud/HudButtons.h"
#include "ui/hud/UIInventoryButton.h"
#include "ui/scheduler/CanvasElementShowingAction.h"
#include "ui/scheduler/ElementsActionScheduler.h"
#include "ui/splash/SplashTransition.h"
#include "ui/splash/SplashTransitionBackground.h"
#include "ui/stacks/UIElementsStack.h"

namespace wf::tools {

void HudWatch::Clear() {
    _connection = {};
    _bags.Clear();
    _buttonParts.clear();
    _buttonPartsVersion = 0;
    _buttonsSession.Reset(nullptr);
    _scheduler.Reset(nullptr);
    _bagText.clear();
    _splash.Reset(nullptr);
    _splashVisible = false;
    _splashCovered = false;
    _bagFullShake = false;
    _groups.clear();
    _counters.clear();
    _counterTypes.clear();
    _counterOutlines.clear();
    _running = false;
    _abilityUsed = {};
    _abilitySession.Reset(nullptr);
    _abilityShown = _abilityReady = false;
    _timedOfferShown = false;
    _heroBadge = _upgradeMark = false;
    _passIcon.clear();
    _column.Reset(nullptr);
    _columnSearchedAt = 0;
    _columnText.clear();
}

namespace {

using settings::ResourceType;

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Why a HUD button the template has is still off once play has started.
std::string WhyOff(const std::string& name) {
    if (name == "HeroButton") {
        auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
        if (inventory && !inventory->IsFirstEquippedItemWasCollected())
            return "no equipped item collected yet";
    }
    if (name == "StoreButton") {
        auto store = storage::SaveGroup<storage::SaveStoreMembers>();
        if (store && !store->IsStoreAvailable()) return "the store is not open yet";
        if (!settings::CorvKitApp::purchasesEnabled) return "purchases are off";
    }
    return "hidden by the level";
}

}  // namespace

void HudWatch::WatchDetails(session::GameSession& session) {
    std::vector<std::string> shown;
    for (CanvasGroup* group : session.CanvasGroups())
        if (group->GetGameObject().ActiveInHierarchy() && group->Alpha() > 0)
            shown.push_back(group->GetGameObject().Name());
    const std::string groups = Joined(shown);
    if (groups != _groups) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}",
                          Time::RealtimeSinceStartup(),
                          groups.empty() ? std::string("the groups hide") : "the groups show: " + groups));
        _groups = groups;
    }
    if (const session::LevelResourceCountersHandler* handler = session.LevelResourceCounters();
        handler && !handler->CurrentIslandResources().empty()) {
        std::vector<std::string> made;
        for (ResourceType type : handler->CurrentIslandResources()) made.push_back(ser::NameOrNumber(type));
        const std::string types = Joined(made);
        if (types != _counterTypes) {
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: HUD: the level has counters for {1} (each hidden at 0)",
                              Time::RealtimeSinceStartup(), types));
            _counterTypes = types;
        }
        std::vector<std::string> visible;
        for (const session::LevelResourceCountersHandler::Counter& counter : handler->Counters())
            if (counter.active)
                visible.push_back(ser::NameOrNumber(counter.type) + " " + std::to_string(counter.count));
        const std::string counters = Joined(visible);
        if (counters != _counters) {
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the counters show {1}",
                              Time::RealtimeSinceStartup(),
                              counters.empty() ? std::string("nothing") : counters));
            _counters = counters;
        }
        WatchCounterOutlines(*handler);
    }
    if (session.IsRunning() && !_running) {
        std::vector<std::string> on, off;
        for (ui::NimboButton* button : session.HudButtons()) {
            const std::string name = button->GetGameObject().Name();
            if (button->GetGameObject().ActiveSelf())
                on.push_back(name);
            else
                off.push_back(name + " (" + WhyOff(name) + ")");
        }
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: buttons on: {1}; off: {2}",
                          Time::RealtimeSinceStartup(), on.empty() ? std::string("none") : Joined(on),
                          off.empty() ? std::string("none") : Joined(off)));
    }
    _running = session.IsRunning();
}

// The side stack's active children from the top down, as its layout has placed them: a button with the
// height of its centre above the column's foot, a folded group with its members.
void HudWatch::WatchColumn(session::GameSession& session) {
    if (_columnSearchedAt != GameObject::HierarchyVersion()) {
        _columnSearchedAt = GameObject::HierarchyVersion();
        _column.Reset(session.GetGameObject().GetComponentInChildren<ui::UIElementsStackHandler>(true));
    }
    ui::UIElementsStackHandler* column = _column.Get();
    if (!column) return;
    struct Standing {
        float y;
        std::string what;
    };
    std::vector<Standing> standing;
    Transform& stack = column->GetTransform();
    for (std::size_t i = 0; i < stack.ChildCount(); ++i) {
        Transform* child = stack.GetChild(i);
        GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) continue;
        const auto* group = object.GetComponent<ui::UIStackGroup>();
        const bool isButton = group || object.GetComponent<ui::UIStackElement>();
        if (!isButton) continue;
        std::string what =
            Format(CultureInfo::Invariant(), "{0} at {1:0}", object.Name(), child->LocalPosition().y);
        if (group) {
            std::vector<std::string> members;
            for (ui::UIStackElement* member : object.GetComponentsInChildren<ui::UIStackElement>(true))
                if (member->IsActive()) members.push_back(member->GetGameObject().Name());
            what += " (folding " + (members.empty() ? std::string("nothing") : Joined(members)) +
                    (group->IsOpened() ? "; open)" : "; collapsed)");
        }
        standing.push_back({child->LocalPosition().y, what});
    }
    std::stable_sort(standing.begin(), standing.end(),
                     [](const Standing& a, const Standing& b) { return a.y > b.y; });
    std::vector<std::string> parts;
    for (const Standing& one : standing) parts.push_back(one.what);
    const std::string text =
        parts.empty() ? std::string("stands empty") : "holds, top to bottom: " + Joined(parts);
    if (text == _columnText || (_columnText.empty() && parts.empty())) return;
    _columnText = text;
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the right column {1}",
                      Time::RealtimeSinceStartup(), text));
}

// While the counter list scrolls: the outline of each shown counter, as its hider left it for the
// counter's place in the list's viewport.
void HudWatch::WatchCounterOutlines(const session::LevelResourceCountersHandler& handler) {
    std::string outlines;
    if (handler.Layout().scrolls) {
        int shown = 0;
        std::vector<std::string> states;
        for (const session::LevelResourceCountersHandler::Counter& counter : handler.Counters()) {
            if (!counter.active || counter.predefined) continue;
            ++shown;
            const ui::OutlineScrollHider* hider = counter.outlineHider.Get();
            const ui::Outline* outline = hider ? hider->GetOutline() : nullptr;
            if (!outline) continue;
            const float alpha = outline->EffectColor().a;
            states.push_back(ser::NameOrNumber(counter.type) + (alpha >= 1   ? " shows"
                                                                : alpha <= 0 ? " hidden"
                                                                             : " fades"));
        }
        if (!states.empty())
            outlines =
                Format(CultureInfo::Invariant(), "the counter list scrolls ({0} rows for {1}); outlines: {2}",
                       handler.Layout().rows, shown, Joined(states));
    }
    if (outlines != _counterOutlines) {
        if (!outlines.empty())
            Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}",
                              Time::RealtimeSinceStartup(), outlines));
        else if (!_counterOutlines.empty())
            Debug::Log(Format(CultureInfo::Invariant(),
                              "Play {0:0.000} s: HUD: the counter list stops scrolling",
                              Time::RealtimeSinceStartup()));
        _counterOutlines = outlines;
    }
}

void HudWatch::WatchBag() {
    ui::UIInventoryButton* bag = _bags.Now();
    const Text* counter = bag ? bag->Counter() : nullptr;
    if (!counter) return;
    const std::string& text = counter->GetText();
    if (text != _bagText) {
        _bagText = text;
        const std::string shown = StripRichText(text);
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the bag button reads {1}{2}",
                          Time::RealtimeSinceStartup(), shown,
                          shown != text ? " (full: the total highlighted)" : ""));
    }
    const bool fullShake = bag->IsFullShakeStarted();
    if (fullShake && !_bagFullShake)
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the bag button shakes: no room",
                          Time::RealtimeSinceStartup()));
    _bagFullShake = fullShake;
}

void HudWatch::WatchAbility(session::GameSession& session) {
    const auto say = [](const std::string& what) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}",
                          Time::RealtimeSinceStartup(), what));
    };
    if (_abilitySession.Get() != &session) {
        _abilitySession.Reset(&session);
        _abilitySearchedAt = 0;
        _abilityShown = _abilityReady = false;
        _abilityUsed = session.AbilityAttackUsed.Connect([say](settings::AbilityAttackType type) {
            say("the ability button fires " + ser::NameOrNumber(type));
        });
    }
    // Whether the session holds a button (shown or not) can only change with the hierarchy.
    if (_abilitySearchedAt != GameObject::HierarchyVersion()) {
        _abilitySearchedAt = GameObject::HierarchyVersion();
        _abilityButton.Reset(
            session.GetGameObject().GetComponentInChildren<session::AbilityAttackButton>(true));
    }
    session::AbilityAttackButton* button = _abilityButton.Get();
    const bool shown = button && button->GetGameObject().ActiveInHierarchy();
    if (shown != _abilityShown) {
        _abilityShown = shown;
        auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
        const settings::AbilityAttackType type =
            inventory ? inventory->CurrentAbilityAttackType() : settings::AbilityAttackType::None;
        say(shown ? "the ability button shows " + ser::NameOrNumber(type) + ", its charge empty"
                  : std::string("the ability button goes"));
    }
    const bool ready = shown && button->ChargeCover() <= 0.0f;
    if (ready != _abilityReady) {
        _abilityReady = ready;
        if (ready) say("the ability button is charged");
    }
}

void HudWatch::WatchTimedOffer(session::GameSession& session) {
    ui::BundleOfferButtonModule* button = session.Offers().TimedOfferButton();
    const bool active = button && button->GetGameObject().ActiveInHierarchy() && button->IsCountingDown();
    CanvasGroup* group = button ? button->Group() : nullptr;
    const bool shown = active && (!group || group->Alpha() >= 1.0f);
    if (shown == _timedOfferShown) return;
    _timedOfferShown = shown;
    std::string what = "goes";
    if (shown) {
        auto store = storage::SaveGroup<storage::SaveStoreMembers>();
        const std::string offer = store ? store->IapOfferType().value_or("") : std::string();
        std::string picture = "the chest picture";
        if (button->HasIcon()) {
            ui::UI3DScene* scene = button->Scene();
            ui::UI3DSceneOutline* outline = button->Outline();
            const bool outlined = scene && scene->Texture() && outline && outline->Image() &&
                                  outline->Image()->GetGameObject().ActiveInHierarchy() &&
                                  outline->Image()->GetTexture() == scene->Texture();
            picture = std::string("its 3D icon") + (outlined ? " outlined" : " without an outline");
        }
        const std::string left = button->TimerText() ? button->TimerText()->GetText() : std::string();
        what = "shows " + offer + " with " + picture + ", " + left + " left";
    }
    Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: the timed-offer button {1}",
                      Time::RealtimeSinceStartup(), what));
}

// What the hero and season pass buttons tell the player, as it stands at the end of a frame: the hero
// button's badge (new equipment or backpacks), its upgrade mark (an equipped item can be levelled up) and
// the pass button's tier icon.
void HudWatch::WatchButtonMarks(session::GameSession& session) {
    // The session's buttons are set as it loads; one goes only when its object is destroyed, which changes
    // the hierarchy. So the list is asked for again only when the session or the hierarchy changed.
    const bool partsLive = std::all_of(_buttonParts.begin(), _buttonParts.end(),
                                       [](const ButtonParts& parts) { return parts.ref; });
    if (_buttonPartsVersion != GameObject::HierarchyVersion() || _buttonsSession.Get() != &session ||
        !partsLive) {
        const std::vector<ui::NimboButton*> buttons = session.HudButtons();
        _buttonsSession.Reset(&session);
        _buttonPartsVersion = GameObject::HierarchyVersion();
        _buttonParts.clear();
        for (ui::NimboButton* button : buttons) {
            const GameObject& object = button->GetGameObject();
            _buttonParts.push_back({button, Ref<ui::NimboButton>(button),
                                    object.GetComponent<ui::HeroButton>(),
                                    object.GetComponent<ui::InventoryUpgradeIndicator>(),
                                    object.GetComponent<ui::SeasonPassButton>()});
        }
    }
    bool badge = false, mark = false;
    const std::string* icon = nullptr;
    for (const ButtonParts& parts : _buttonParts) {
        if (!parts.button->GetGameObject().ActiveInHierarchy()) continue;
        if (parts.hero) badge = badge || parts.hero->ShowBadge();
        if (parts.indicator)
            if (const GameObject* shown = parts.indicator->UpgradeIndicator())
                mark = mark || shown->ActiveSelf();
        if (parts.pass)
            if (const Image* image = parts.pass->Icon(); image && image->GetSprite())
                icon = &image->GetSprite()->Name();
    }
    auto say = [](const std::string& what) {
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}",
                          Time::RealtimeSinceStartup(), what));
    };
    if (badge != _heroBadge) say(badge ? "the hero button wears its badge" : "the hero button's badge goes");
    if (mark != _upgradeMark)
        say(mark ? "the hero button's upgrade mark shows" : "the hero button's upgrade mark goes");
    const std::string& shownIcon = icon ? *icon : kNoIcon;
    if (shownIcon != _passIcon && !shownIcon.empty())
        say("the season pass button shows the " + shownIcon + " icon");
    _heroBadge = badge;
    _upgradeMark = mark;
    if (shownIcon != _passIcon) _passIcon = shownIcon;
}

void HudWatch::WatchSplash() {
    const double now = Time::RealtimeSinceStartup();
    if (_splashVisible && (!_splash.Get() || _splash->IsDestroyRequested())) {
        Debug::Log(Format(
            CultureInfo::Invariant(),
            "Play {0:0.000} s: HUD: the loading splash goes with its level, still covering the screen", now));
        _splashVisible = false;
    }
    session::GameHudManager* hud = GameHud();
    ui::SplashTransition* splash = hud ? hud->LoadingSplashTransition() : nullptr;
    if (!splash) return;
    if (splash != _splash.Get()) {
        _splash.Reset(splash);
        _splashVisible = false;
    }
    const ui::SplashTransitionBackground* background = splash->Background();
    const bool visible = splash->Visible();
    if (visible && !_splashVisible) {
        _splashSince = now;
        _splashCovered = false;
        // The look shows in the background's colours, set from one of the splash's two views.
        std::string look = "its own";
        if (background) {
            const auto is = [&](const ui::SplashTransition::ViewData& view) {
                return view.PatternColor() == background->PatternColor() &&
                       view.BackgroundColor() == background->BackgroundColor();
            };
            look = is(splash->NormalView()) ? "the normal" : is(splash->RaidView()) ? "the raid" : "its own";
        }
        Debug::Log(Format(
            CultureInfo::Invariant(),
            "Play {0:0.000} s: HUD: the loading splash covers the screen in {1} look: a {2} pattern on "
            "{3}",
            now, look, background ? Hex(background->PatternColor()) : std::string("no"),
            background ? Hex(background->BackgroundColor()) : std::string("nothing")));
    }
    if (visible && !_splashCovered && background && background->Fade() >= 1) {
        _splashCovered = true;
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: HUD: the loading splash has faded in after {1:0.00} s", now,
                          now - _splashSince));
    }
    if (!visible && _splashVisible)
        Debug::Log(Format(CultureInfo::Invariant(),
                          "Play {0:0.000} s: HUD: the loading splash uncovers the screen", now));
    _splashVisible = visible;
}

void HudWatch::Watch(const FrameObjects& appeared) {
    _bags.See(appeared);
    WatchBag();
    WatchSplash();
    session::GameSession* session = session::GameSession::Instance();
    if (_detailed && session) WatchDetails(*session);
    if (_detailed && session) WatchColumn(*session);
    if (session) WatchAbility(*session);
    if (session) WatchTimedOffer(*session);
    if (session) WatchButtonMarks(*session);
    ui::ElementsActionScheduler* scheduler = session ? session->ElementsActionScheduler() : nullptr;
    if (scheduler == _scheduler.Get()) return;
    _scheduler.Reset(scheduler);
    _connection = {};
    if (!scheduler) return;
    _connection = scheduler->ActionStarted.Connect([](ui::ElementActionBase& action) {
        auto* showing = CachedCast<ui::CanvasElementShowingAction>(&action);
        const std::string what =
            showing && showing->Element()
                ? showing->Element()->GetGameObject().Name() + " pops in"
                : Format(CultureInfo::Invariant(), "an element of order {0} shows", action.Order());
        Debug::Log(Format(CultureInfo::Invariant(), "Play {0:0.000} s: HUD: {1}",
                          Time::RealtimeSinceStartup(), what));
    });
}

}  // namespace wf::tools
