/*
 * Turns gem counts into cards and flying icons and runs their flights on tweens.
 * InitializeRewardElements files one card per type and one icon per gem under the resource type,
 * and ShowElements and Close look up an icon's card by that type. The first flights carry an id
 * made from the icon, by which Close finishes them early and OnDestroy kills them. From 0, a
 * card's count goes up at each landing and down at each departure.
 */
#include "progression/tradeport/GemsMineLootScreen.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Enum.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEventRewardRevealScreenMembers.h"
#include "ui/animation/TweenPresetExtensions.h"

namespace wf::events {
template class GameEventRewardRevealScreen<progression::GemsMineLootScreen,
                                           progression::GemsMineLootScreenParameters>;
}  // namespace wf::events

namespace wf::progression {

namespace {

constexpr float kIconSize = 154;
constexpr float kStartIconSize = 67;

// With both anchors on the parent's centre, the size delta is the icon's own size and doesn't
// depend on the parent's.
void SetIconSize(Image& icon, float size) {
    if (RectTransform* rect = icon.GetComponent<RectTransform>()) {
        rect->SetAnchorMin(Vector2(0.5f, 0.5f));
        rect->SetAnchorMax(Vector2(0.5f, 0.5f));
        rect->SetSizeDelta(Vector2(size, size));
    }
}

}  // namespace

void GemsMineLootScreen::InitializeRewardElements(const GemsMineLootScreenParameters& parameters) {
    if (!parameters.IsRewardsEnabled) return;
    ClearCards();
    _resourceCards.clear();
    _resourceIndicators.clear();
    _floatingIcons.clear();
    auto* source = dynamic_cast<economy::LootResourceIndicator*>(ResourceCardSource());
    if (!source) return;
    source->gameObject()->SetActive(false);
    Transform* grid = Grid() ? &Grid()->GetTransform() : source->GetTransform().Parent();
    for (const auto& [type, count] : parameters.Resources) {
        if (count < 1) continue;
        economy::LootResourceIndicator* card = Instantiate(source, grid);
        card->gameObject()->SetActive(true);
        card->Init(type, 0);
        // The landed icons take the place of the card's own picture. The flying icons are copies
        // of this disabled image, so they are enabled again below.
        if (Image* icon = card->Icon()) icon->SetEnabled(false);
        AddCard(Card{"Resource", ser::NameOrNumber(type), count, card->gameObject()});
        _resourceCards.emplace_back(card);
        _resourceIndicators[type].Reset(card);
        _floatingIcons[type];
    }
    const Vector3 start(parameters.MineIconPosition.x, parameters.MineIconPosition.y, 0);
    for (const auto& [type, card] : _resourceIndicators) {
        Image* icon = card ? card->Icon() : nullptr;
        if (!icon) continue;
        const int count = parameters.Resources.at(type);
        for (int i = 0; i < count; ++i) {
            Image* flying = Instantiate(icon, _root ? _root.Get() : &GetTransform());
            flying->gameObject()->SetActive(true);
            flying->SetEnabled(true);
            SetIconSize(*flying, kIconSize);
            flying->GetTransform().SetLocalScale(Vector3::one);
            flying->GetTransform().SetPosition(start);
            _floatingIcons[type].emplace_back(flying);
        }
    }
}

// Icons stay listed after they land or leave, so this is the number made, not the number in the
// air.
int GemsMineLootScreen::FlyingIcons() const {
    int count = 0;
    for (const auto& [type, icons] : _floatingIcons) count += static_cast<int>(icons.size());
    return count;
}

void GemsMineLootScreen::ShowElements() {
    // One delay runs on across the types: with two gems of one type and one of the next, the third
    // leaves at 0.2 + 2 * 0.2 = 0.6 s and lands at 1.0 s.
    float delay = kFirstIconDelay;
    for (const auto& [type, icons] : _floatingIcons) {
        Ref<economy::LootResourceIndicator> card = _resourceIndicators[type];
        for (const Ref<Image>& icon : icons) {
            if (!icon || !card) continue;
            SetIconSize(*icon, kStartIconSize);
            Ref<Image> kept = icon;
            if (RectTransform* rect = icon->GetComponent<RectTransform>()) {
                Ref<RectTransform> sized(rect);
                Tweening::To([sized] { return sized ? sized->SizeDelta().x : kIconSize; },
                             [sized](float size) {
                                 if (sized) sized->SetSizeDelta(Vector2(size, size));
                             },
                             kIconSize, 0.25f)
                    .SetDelay(delay)
                    .SetId(TweenId(icon.Get()))
                    .OnComplete([kept] {
                        if (kept) SetIconSize(*kept, kIconSize);
                    });
            }
            // The flight is the icon's too: a closing that completes the icon's tweens lands it first.
            DOMove(icon->GetTransform(), card->GetTransform().Position(), kFlightTime)
                .SetDelay(delay)
                .SetId(TweenId(icon.Get()))
                .OnComplete([kept, card] {
                    if (!kept || !card) return;
                    // The flight's target was read when the tween was made; the card may have
                    // moved since, so the icon is set onto its present place.
                    kept->GetTransform().SetPosition(card->GetTransform().Position());
                    card->SetCounterValue(card->Count() + 1);
                });
            delay += kIconStep;
        }
    }
    ShowFrame(kFrameDelay);
}

void GemsMineLootScreen::Close() {
    // A second call would start another sequence and take the counts down twice.
    if (_leaving) return;
    _leaving = true;
    EnableInteraction(false);
    Sequence sequence = Tweening::CreateSequence();
    float delay = kLeaveDelay;
    for (const auto& [type, icons] : _floatingIcons) {
        Ref<economy::LootResourceIndicator> card = _resourceIndicators[type];
        for (const Ref<Image>& icon : icons) {
            if (!icon) continue;
            // Completing runs the landing callback at once, so a gem still in the air is counted
            // before its departure takes 1 off again.
            Tweening::Complete(TweenId(icon.Get()));
            if (card) icon->GetTransform().SetPosition(card->GetTransform().Position());
            SetIconSize(*icon, kIconSize);
            const Vector3 target =
                _backpackPoint ? _backpackPoint->Position() : icon->GetTransform().Position();
            // Icons of one type share a delay, so a card showing 3 falls to 0 together and hides
            // at the last departure; the next type follows 0.05 s later.
            sequence.Insert(delay, DOMove(icon->GetTransform(), target, kFlightTime).OnStart([card] {
                if (!card) return;
                card->SetCounterValue(card->Count() - 1);
                if (card->Count() < 1) card->gameObject()->SetActive(false);
            }));
            sequence.Insert(delay, ui::TweenPresetExtensions::DOFade(*icon, 0.0f, 0.5f));
        }
        delay += kLeaveTypeStep;
    }
    Ref<GemsMineLootScreen> self(this);
    // With one type the fade ends last, at 0.1 + 0.5 = 0.6 s. Without icons the interval is all
    // the sequence holds, and the screen still closes.
    sequence.AppendInterval(0.01f).OnComplete([self] {
        // The qualified call goes past this class's override, which would return at once because
        // _leaving is set.
        if (self && self->ScreenHandle()) self->GemsMineRevealScreen::Close();
    });
    ClosingStarted();
}

void GemsMineLootScreen::OnDestroy() {
    for (const auto& [type, icons] : _floatingIcons)
        for (const Ref<Image>& icon : icons)
            if (icon) Tweening::Kill(TweenId(icon.Get()));
    GemsMineRevealScreen::OnDestroy();
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::GemsMineLootScreen, "GemsMineLootScreen");
