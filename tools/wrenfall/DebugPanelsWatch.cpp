/*
 * Turns scene state into told lines by comparing what each call sees with what the last one
 * remembered. Watch is the single entry: it serves the heal button first, which needs no panels,
 * then waits for an active resource panel, from whose root Follow gathers what the later polls
 * read. Changes that arrive as events, such as resource updates and clicks, are told by the
 * connected handlers; the rest is found by polling. Clear drops connections, references and
 * remembered values together, so that following can start again from nothing.
 */
#include "tools/wrenfall/DebugPanelsWatch.h"

#include <cmath>

#include "creatures/core/CharacterHealth.h"
#include "economy/pickups/XPResource.h"
#include "engine/scene/Find.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/text/Text.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

// Rounds x and z to whole numbers and leaves the height out: (2.6, 5, -3.4) becomes "(3, -3)".
std::string At(Vector3 position) {
    return "(" + std::to_string(static_cast<int>(std::lround(position.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(position.z))) + ")";
}

session::PlayerCharacter* Hero() {
    auto* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

// Names only the three opaque colours below. Alpha is part of the comparison, so a
// half-transparent green falls through to its hex form.
std::string Colour(const Text* text) {
    if (!text) return "no text";
    const Color colour = text->GetColor();
    if (colour == Color(0, 1, 0, 1)) return "green";
    if (colour == Color(1, 1, 1, 1)) return "white";
    if (colour == Color(1, 0, 0, 1)) return "red";
    return Hex(colour);
}

}  // namespace

void DebugPanelsWatch::Watch(const FrameObjects& appeared) {
    FollowHeal(appeared);
    PollHeal();
    // Candidates are kept across frames, because a panel may appear while inactive and be switched
    // on later, when it is no longer among the appeared objects.
    Remember(_candidates, appeared);
    if (!_panels)
        if (auto* panels = FirstActive(_candidates)) Follow(*panels);
    if (!_panels) return;
    TellDrops(appeared);
    Poll();
}

// Searches from the panel's parent, so that the sibling panels and their buttons are found too; a
// panel without a parent serves as its own root.
void DebugPanelsWatch::Follow(devconsole::UIResourceController& panels) {
    _panels.Reset(&panels);
    GameObject* root =
        panels.GetTransform().Parent() ? panels.GetTransform().Parent()->gameObject() : nullptr;
    if (!root) root = panels.gameObject();
    std::string names;
    for (std::size_t i = 0; i < root->GetTransform().ChildCount(); ++i)
        if (const std::string& name = root->GetTransform().GetChild(i)->GetGameObject().Name();
            name.ends_with("Panel"))
            names += (names.empty() ? "" : ", ") + name;
    Tell("the debug panels open: " + names);
    for (auto* button : root->GetComponentsInChildren<devconsole::GodModeButton>()) {
        _godButtons.emplace_back(button);
        // Kept index for index with _godButtons. The empty entry means nothing was told yet, which
        // makes Poll announce the starting state instead of a change.
        _godShown.emplace_back();
    }
    _fps.Reset(root->GetComponentInChildren<devconsole::FPSDisplay>(true));
    for (auto* source : FindObjectsOfType<devconsole::DropSource>()) _sources.emplace_back(source);
    if (const auto save = storage::SaveGroup<storage::SaveStorageMembers>()) {
        const std::string bag(storage::ResourceStorageContainer::Placement);
        _connections.push_back(save->GetStorage(bag).ResourceUpdated.Connect(
            [](settings::ResourceType type, int now, int before, const std::string& placement) {
                // The storage reports updates under several placements; only those made under the
                // panel's own one are its cheats.
                if (placement != devconsole::UIResourceController::Placement) return;
                // The sign of the change picks the verb and the amount is told without it: from 10
                // to 25 reads "adds 15 ... the bag holds 25", from 25 to 10 "takes 15".
                Tell("the resource panel " + std::string(now >= before ? "adds " : "takes ") +
                     std::to_string(std::abs(now - before)) + " " + ser::NameOrNumber(type) +
                     ": the bag holds " + std::to_string(now));
            }));
    }
    // The upgrade panel's unlock raises the level only when the upgrade is not held yet: the press is told
    // with the level the upgrade then has, after the panel has acted on it.
    if (auto* upgrades = root->GetComponentInChildren<devconsole::UIUpgradeController>())
        for (auto* button : upgrades->GetGameObject().GetComponentsInChildren<Button>())
            if (button->GetGameObject().Name() == "UpgradeUnlock") {
                Ref<devconsole::UpgradeTypeSelector> selector(
                    upgrades->GetGameObject().GetComponentInChildren<devconsole::UpgradeTypeSelector>());
                _connections.push_back(button->onClick.Connect([selector] {
                    const auto save = storage::SaveGroup<storage::SaveProductMembers>();
                    // The handler can outlive the selector or run without a save, and then the
                    // press goes untold.
                    if (!selector || !save) return;
                    const settings::UpgradeType type = selector->Value();
                    const auto level = save->UpgradeLevels().find(type);
                    // An upgrade with no entry in the save counts as level 0.
                    Tell("the upgrade panel unlocks " + ser::NameOrNumber(type) + ": level " +
                         std::to_string(level == save->UpgradeLevels().end() ? 0 : level->second));
                }));
            }
    // Takes the starting position now, so that the Poll later in this same call measures no jump.
    if (auto* hero = Hero()) _heroAt = hero->GetTransform().Position();
    _levels.Reset(root->GetComponentInChildren<devconsole::UILevelSelector>());
}

// The button hides itself as it wakes, so it is found under the HUD that appears, not on its own.
void DebugPanelsWatch::FollowHeal(const FrameObjects& appeared) {
    // One button is followed at a time; another is looked for only once this reference is empty.
    if (_heal) return;
    for (GameObject* object : appeared) {
        if (object->Name() != "Hud") continue;
        auto* heal = object->GetComponentInChildren<creatures::HealButton>(true);
        if (!heal) continue;
        _heal.Reset(heal);
        // The remembered values belong to the previous button, so they are reset for PollHeal to
        // tell the new one's state from the start.
        _healShown.reset();
        _healCounter.clear();
        _healFlaring = false;
        if (const auto save = storage::SaveGroup<storage::SaveStorageMembers>())
            _healDrunk =
                save->GetStorage(std::string(storage::ResourceStorageContainer::Placement))
                    .ResourceUpdated.Connect(
                        [](settings::ResourceType type, int now, int before, const std::string& placement) {
                            // Potions leave the same storage as other spending, so the placement
                            // is what marks a drink. A fall from 3 to 2 under it is told as
                            // drinking 1 with 2 left.
                            if (placement != creatures::HealButton::HealPlacement) return;
                            auto* hero = Hero();
                            auto* health = hero ? hero->GetCharacterHealth() : nullptr;
                            Tell("the hero drinks " + std::to_string(before - now) + " " +
                                 ser::NameOrNumber(type) + " (under \"" + placement +
                                 "\"): " + std::to_string(now) + " left" +
                                 (health ? ", health " + std::to_string(std::lround(health->Value())) +
                                               " of " + std::to_string(std::lround(health->InitialValue()))
                                         : std::string()));
                        });
        return;
    }
}

void DebugPanelsWatch::PollHeal() {
    if (!_heal) return;
    const bool shown = _heal->GetGameObject().ActiveInHierarchy();
    // An empty _healShown differs from both states, so the first poll tells whether the button is
    // shown or hidden.
    if (!_healShown || *_healShown != shown) {
        Tell(std::string("the HUD's heal button ") + (shown ? "shows" : "hides"));
        _healShown = shown;
        // Forgetting the count makes it told again each time the button comes back, even when the
        // number has not changed.
        _healCounter.clear();
    }
    const Text* counter = _heal->GetGameObject().GetComponentInChildren<Text>(true);
    if (shown && counter && counter->GetText() != _healCounter) {
        _healCounter = counter->GetText();
        Tell("the heal button's counter reads " + _healCounter + " in " + Colour(counter));
    }
    const auto* flare = _heal->GetGameObject().GetComponentInChildren<ui::UIFlareFx>(true);
    if (flare && flare->Running() != _healFlaring) {
        _healFlaring = flare->Running();
        auto* hero = Hero();
        auto* health = hero ? hero->GetCharacterHealth() : nullptr;
        Tell(std::string("the heal button ") + (_healFlaring ? "starts" : "stops") + " flaring" +
             (health ? " at health " + std::to_string(std::lround(health->Value())) + " of " +
                           std::to_string(std::lround(health->InitialValue()))
                     : std::string()));
    }
}

// Looks only at pick-ups that appeared in this frame, so each is told as it is made. One is tied
// to a source when it lies closer than 3 units, and the sources are those Follow found when the
// panels opened.
void DebugPanelsWatch::TellDrops(const FrameObjects& appeared) {
    for (auto* xp : ComponentsOf<economy::XPResource>(appeared))
        for (const auto& source : _sources)
            if (source &&
                Vector3::Distance(source->GetTransform().Position(), xp->GetTransform().Position()) < 3.0f)
                Tell("an XP pick-up worth " + std::to_string(xp->Value()) + " drops at the " +
                     source->GetGameObject().Name() + " " + At(source->GetTransform().Position()));
}

void DebugPanelsWatch::Poll() {
    for (std::size_t i = 0; i < _godButtons.size(); ++i) {
        const auto& button = _godButtons[i];
        if (!button) continue;
        const bool on = button->Enabled();
        // Silent while the state equals the one last told. The first sighting reads "shows", and
        // only later changes read "turns", with the text's colour.
        if (_godShown[i] && *_godShown[i] == on) continue;
        if (_godShown[i])
            Tell("the " + button->GetGameObject().Name() + " button turns " + (on ? "on" : "off") +
                 ", its text " + Colour(button->TextImage()));
        else
            Tell("the " + button->GetGameObject().Name() + " button shows " + (on ? "on" : "off"));
        _godShown[i] = on;
    }
    if (auto* hero = Hero()) {
        const Vector3 now = hero->GetTransform().Position();
        // A warp is a move of more than 2 units between two polls. The position is renewed on each
        // poll with a hero, so small steps never add up: 0.1 a frame stays silent, while a jump
        // from (0, 0) to (10, 4) is told. Without a hero the last position is kept for the next
        // comparison.
        if (_heroAt && Vector3::Distance(*_heroAt, now) > 2.0f) Tell("the hero warps to " + At(now));
        _heroAt = now;
    }
    if (_fps && _fps->Label()) {
        const bool shown = _fps->Enabled();
        if (shown != _fpsShown) {
            Tell(std::string("the frame-rate label ") + (shown ? "shows" : "hides"));
            _fpsShown = shown;
            // Each showing or hiding rearms the reading, so the label's first non-empty text is
            // told once per showing and the constantly changing number does not flood the log.
            _fpsRead = false;
        }
        if (shown && !_fpsRead && !_fps->Label()->GetText().empty()) {
            const std::string& text = _fps->Label()->GetText();
            Tell("the frame-rate label reads \"" + text + "\"");
            _fpsRead = true;
        }
    }
    // _levelShown starts empty, so the selector's first non-empty value is told as soon as the
    // panels are followed.
    if (_levels && _levels->Value() != _levelShown) {
        _levelShown = _levels->Value();
        Tell("the level selector reads \"" + _levelShown + "\"");
    }
}

// Emptying _heal and _panels is what lets FollowHeal and Follow run again; the other fields go
// with them, so that no state of the old objects is compared with the new ones.
void DebugPanelsWatch::Clear() {
    _healDrunk = {};
    _heal.Reset(nullptr);
    _healShown.reset();
    _healCounter.clear();
    _healFlaring = false;
    _levels.Reset(nullptr);
    _levelShown.clear();
    _connections.clear();
    _candidates.clear();
    _panels.Reset(nullptr);
    _godButtons.clear();
    _godShown.clear();
    _sources.clear();
    _fps.Reset(nullptr);
    _fpsShown = _fpsRead = false;
    _heroAt.reset();
}

}  // namespace wf::tools
