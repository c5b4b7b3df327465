/*
 * Runs two screens: one that pays several ascension spheres of a grade for one of the next, and a
 * popup that lists odds as percentages. In the merge screen a card press sets the chosen grade,
 * derives its target and cost, and starts the views' animations; a merge click then relies on that
 * stored state, moves the resources and recalculates. Tweens are filed under ids taken from the
 * object they animate, so a new press, a merge or the screen's destruction can stop the earlier
 * ones. The odds popup keeps its group closed to taps until its entrance ends, and closing cancels
 * that entrance.
 */
#include "screens/itemops/SphereScreens.h"

#include "app/lark/StringExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/palette/Palette.h"

namespace wf::screens {

// ---- the merge ----

std::optional<settings::ResourceType> AscensionSpheresMergeScreen::NextGrade(settings::ResourceType sphere) {
    // The grades must stay consecutive in the enum, as the next one is found by adding 1: OrbRare
    // gives OrbEpic. OrbLegend is refused first because adding 1 would step past the last grade.
    if (!itemops::IsAscensionSphere(sphere) || sphere == settings::ResourceType::OrbLegend)
        return std::nullopt;
    return static_cast<settings::ResourceType>(static_cast<int>(sphere) + 1);
}

// ShowSource passes the chosen grade and ShowValidTarget the next one, so a press on OrbRare turns
// the source glow Rare while the rays behind the target turn Epic.
settings::ItemRarity AscensionSpheresMergeScreen::ColourRarity(settings::ResourceType sphere) {
    switch (sphere) {
        case settings::ResourceType::OrbUncommon:
            return settings::ItemRarity::Uncommon;
        case settings::ResourceType::OrbRare:
            return settings::ItemRarity::Rare;
        case settings::ResourceType::OrbEpic:
            return settings::ItemRarity::Epic;
        case settings::ResourceType::OrbLegend:
            return settings::ItemRarity::Legendary;
        default:
            return settings::ItemRarity::Common;
    }
}

void AscensionSpheresMergeScreen::Awake() {
    UIScreen::Awake();
    _clicks.Add(_closeButton.Get(), [this] { Close(); });
    _clicks.Add(_mergeButton.Get(), [this] { OnMergeButtonClicked(); });
    _clicks.Add(_hintButton.Get(), [this] { OnHintButtonClicked(); });
    if (_mergeButton) _mergeButton->SetInteractable(false);
}

void AscensionSpheresMergeScreen::OnLoaded(ui::NoValue parameters) {
    SetMergeButtonActive(false);
    FillCards();
    _requiredText.clear();
    if (_requiredCountText) _requiredCountText->SetText("");
    UIScreen::OnLoaded(parameters);
}

void AscensionSpheresMergeScreen::FillCards() {
    MaterialCardList* list = _cards.Get();
    if (!list) return;
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // The card callbacks can run long after this method returns, so they hold a Ref and test it
    // before use instead of capturing the raw this.
    Ref<AscensionSpheresMergeScreen> self(this);
    list->Init(kGrades, [self, gameSettings](InventoryMaterialCard& card, int index, bool isNew) {
        if (!self) return;
        // Index 0 is OrbUncommon and index 3 OrbLegend, which again needs the four grades to be
        // consecutive.
        const auto sphere = static_cast<settings::ResourceType>(
            static_cast<int>(settings::ResourceType::OrbUncommon) + index);
        card.GetGameObject().SetName("SphereCard_" + ser::NameOrNumber(sphere));
        card.SetMinResourceCount(gameSettings ? gameSettings->GetSpheresMergeCountFor(sphere) : 0);
        card.Init(sphere, 0);
        static_cast<economy::ResourceCounter&>(card).Initialize(self->_playerStorageId.Get());
        // Read after the card has its minimum, grade and storage. With a merge count of 3, a card
        // holding 4 is not red and one holding 1 is. A minimum of 0 never shows red, since a count
        // of 0 is not below it.
        card.SetCounterRed(card.Count() < card.MinResourceCount());
        // A card passed in again keeps the subscription from its first time; subscribing once more
        // would handle one press twice.
        if (isNew)
            card.Pressed.Subscribe([self](InventoryMaterialCard& pressed) {
                if (self) self->OnCardPressed(pressed);
            });
    });
}

void AscensionSpheresMergeScreen::SetMergeButtonActive(bool active) {
    if (_mergeButtonState) _mergeButtonState->SetIsButtonActive(active);
    if (_mergeButton) _mergeButton->SetInteractable(active);
}

void AscensionSpheresMergeScreen::OnCardPressed(InventoryMaterialCard& card) {
    if (_selectedCard.Get() == &card || !itemops::IsAscensionSphere(card.ResourceType())) return;
    _selectedCard.Reset(&card);
    OnCardPressed(card.ResourceType());
}

// The image's id covers fades, colour changes and the merge bounce, the transform's id the drop of
// the source icon, so both are killed for each view. The glow spot and the rays are painted
// directly and have no tweens to stop.
void AscensionSpheresMergeScreen::OnDestroy() {
    _clicks.RemoveAll();
    for (Image* image :
         {_targetSphere.Get(), _targetGlow.Get(), _raysMask.Get(), _sourceIcon.Get(), _sourceGlow.Get()})
        if (image) {
            Tweening::Kill(TweenId(image));
            Tweening::Kill(TweenId(&image->GetTransform()));
        }
    UIScreen::OnDestroy();
}

IAscensionSpheresHint* AscensionSpheresMergeScreen::Hint() const {
    return itemops::SpheresHint(_hintOverride, _spheresHint.Get());
}

void AscensionSpheresMergeScreen::OnCardPressed(settings::ResourceType sphere) {
    // Pressing the chosen grade again stops here, so its animations don't restart and the cost
    // isn't worked out anew.
    if (_chosen == sphere || !itemops::IsAscensionSphere(sphere)) return;
    // Both fields are set before the calls below: RecalculateCost prices the chosen grade, and the
    // Show methods dereference it without a test.
    _chosen = sphere;
    _target = NextGrade(sphere);
    if (!_target) {
        // The legend sphere merges into nothing: no target, no count, no merge.
        _requiredText.clear();
        // Without this reset the previous grade's result would stay, for example a cost of 3 and
        // enough spheres after a press on OrbUncommon.
        _isEnoughSpheres = false;
        _currentCost = 0;
        if (_requiredCountText) _requiredCountText->SetText("");
        SetMergeButtonActive(false);
        ShowEmptyTarget();
        return;
    }
    RecalculateCost();
    ShowValidTarget(*_target);
}

void AscensionSpheresMergeScreen::ShowSource(settings::ResourceType sphere, float delay) {
    if (Image* icon = _sourceIcon.Get()) {
        const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
        if (const std::string* name = gameSettings ? gameSettings->GetResourceIcon(sphere) : nullptr)
            icon->SetSprite(Sprite::Named(*name));
        Transform& transform = icon->GetTransform();
        Tweening::Kill(TweenId(&transform));
        // The icon jumps to 1.2 at once and waits there through the delay. With a target it starts
        // shrinking at 0.1 s and is back to 1 at 0.4 s; for the legend sphere the delay is 0.
        transform.SetLocalScale(Vector3::one * kSourceDropScale);
        DOScale(transform, 1.0f, kSourceDropTime).SetDelay(delay).SetUpdate(true);
    }
    if (Image* glow = _sourceGlow.Get()) {
        Tweening::Kill(TweenId(glow));
        const Color colour =
            ui::RarityPalette::Base(itemops::PaletteOrDefault().GetRarityColors(ColourRarity(sphere)));
        Ref<Image> target(glow);
        // The getter reads the glow's present colour as the starting point, so a press during an
        // earlier transition goes on from the colour reached so far.
        Tweening::To([target] { return target ? target->GetColor() : Color{}; },
                     [target](Color value) {
                         if (target) target->SetColor(value);
                     },
                     colour, GlowTransitionsTime)
            .SetId(TweenId(glow))
            .SetUpdate(true);
    }
}

void AscensionSpheresMergeScreen::ShowEmptyTarget() {
    ShowSource(*_chosen, 0);
    if (_targetSphere) {
        // This also drops the pending OnStart of ShowValidTarget. If OrbLegend is pressed within
        // 0.2 s of another grade, that callback would otherwise fade the mask out and bring the
        // rays back.
        Tweening::Kill(TweenId(_targetSphere.Get()));
        _targetSphere->gameObject()->SetActive(false);
    }
    if (_raysMask) {
        Tweening::Kill(TweenId(_raysMask.Get()));
        ui::TweenPresetExtensions::DOFade(*_raysMask, 1, GlowTransitionsTime).SetUpdate(true);
    }
}

// The steps are timed against each other: the mask closes from 0 to 0.2 s, the sphere starts to
// fade in at 0.2 s, and at that moment the hidden rays are repainted and the mask opens again. The
// sphere is opaque at 0.5 s.
void AscensionSpheresMergeScreen::ShowValidTarget(settings::ResourceType target) {
    ShowSource(*_chosen, kSourceDelay);
    if (_raysMask) {
        Tweening::Kill(TweenId(_raysMask.Get()));
        ui::TweenPresetExtensions::DOFade(*_raysMask, 1, GlowTransitionsTime).SetUpdate(true);
    }
    Image* sphere = _targetSphere.Get();
    if (!sphere) return;
    // Stops an earlier fade with its OnStart, and also a running merge bounce and glow flash,
    // since PlayMerged files both under this id.
    Tweening::Kill(TweenId(sphere));
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(target) : nullptr)
        sphere->SetSprite(Sprite::Named(*icon));
    // Active but transparent, the sphere stays unseen until its delayed fade begins.
    sphere->SetColor({1, 1, 1, 0});
    sphere->gameObject()->SetActive(true);
    if (Image* glow = _targetGlow.Get()) {
        Tweening::Kill(TweenId(glow));
        if (const std::string* icon = gameSettings ? gameSettings->GetResourceIcon(target) : nullptr)
            glow->SetSprite(Sprite::Named(*icon));
        glow->SetColor({1, 1, 1, 0});
    }
    // OnStart runs after this method has returned, so it gets its own Refs, each tested before
    // use, and colours already worked out by value.
    Ref<Image> mask = _raysMask;
    Ref<Image> background = _glowSpotBackground;
    Ref<Image> foreground = _glowSpotForeground;
    Ref<Image> rays = _rays;
    const lark::ColorScheme& colours = itemops::PaletteOrDefault().GetRarityColors(ColourRarity(target));
    const Color dark = ui::RarityPalette::Dark(colours);
    const Color light = ui::RarityPalette::Light(colours);
    ui::TweenPresetExtensions::DOFade(*sphere, 1, kTargetFadeTime)
        .SetDelay(kTargetFadeDelay)
        .SetEase(Ease::OutExpo)
        .SetUpdate(true)
        .OnStart([mask, background, foreground, rays, dark, light] {
            // The glow spot and the rays take the new grade's colours, each keeping its own opacity.
            auto paint = [](Image* image, Color colour) {
                if (!image) return;
                colour.a = image->GetColor().a;
                image->SetColor(colour);
            };
            paint(background.Get(), dark);
            paint(foreground.Get(), light);
            paint(rays.Get(), light);
            // As the sphere appears the rays behind it come out.
            if (mask && mask->GetColor().a > 0) {
                // The fade to opaque lasts 0.2 s, the same as the sphere's delay, so it may still
                // be on its last step; it must not pull against the fade out.
                Tweening::Kill(TweenId(mask.Get()));
                ui::TweenPresetExtensions::DOFade(*mask, 0, GlowTransitionsTime).SetUpdate(true);
            }
        });
}

void AscensionSpheresMergeScreen::RecalculateCost() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // Missing settings also give a cost of 0, which the checks below turn into a logged error and
    // an inactive button.
    _currentCost = gameSettings && _chosen ? gameSettings->GetSpheresMergeCountFor(*_chosen) : 0;
    // A grade the designers gave no merge count is not merged: it would give a sphere for nothing.
    if (_chosen && _currentCost <= 0)
        Debug::LogError(Format("The spheres merge has no merge count for {0}; it cannot be merged.",
                               ser::NameOrNumber(*_chosen)));
    // The test of _chosen comes first so that an empty choice is never dereferenced. The cost must
    // be above 0 because any held count, even 0, would satisfy a cost of 0. With a cost of 3,
    // holding 4 is enough and holding 1 is not.
    _isEnoughSpheres = _chosen && _currentCost > 0 && itemops::Held(kPlayerStorage, *_chosen) >= _currentCost;
    const Color colour = _isEnoughSpheres ? Color{1, 1, 1, 1} : itemops::PaletteOrDefault().CounterRed;
    _requiredText = lark::ColorizedText(_currentCost, colour);
    if (_requiredCountText) _requiredCountText->SetText(_requiredText);
    SetMergeButtonActive(_isEnoughSpheres);
}

void AscensionSpheresMergeScreen::OnMergeButtonClicked() {
    // A grade without a target leaves here, before the hint, so a merge click on the legend sphere
    // opens nothing.
    if (!_chosen || !_target || _closing) return;
    if (!_isEnoughSpheres) {
        ShowHint();
        return;
    }
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();
    // Checked before anything is paid, so without the save group neither side of the exchange
    // happens.
    if (!storages) return;
    storages->RemoveResource(kPlayerStorage, *_chosen, _currentCost, Placement);
    // Forced: the spheres just paid have left the bag, and a merge must never take them for nothing.
    storages->AddResource(kPlayerStorage, *_target, 1, Placement, true);
    services::AnalyticsHelper::SphereEvolve(*_target);
    // Must follow both moves. With a cost of 3, 4 uncommon spheres become 1, so the stored flag
    // turns false and the button inactive; the old flag would let the next click pay again.
    RecalculateCost();
    PlayMerged();
}

void AscensionSpheresMergeScreen::PlayMerged() {
    Image* sphere = _targetSphere.Get();
    if (!sphere) return;
    const TweenId id(sphere);
    Tweening::Kill(id);
    Transform& transform = sphere->GetTransform();
    // The kill may have stopped an earlier bounce part-way, so the scale returns to 1 before the
    // new one starts.
    transform.SetLocalScale(Vector3::one);
    Sequence bounce = Tweening::CreateSequence();
    bounce.SetId(id).SetUpdate(true);
    bounce.Append(DOScale(transform, kMergeBounceScale, kMergeBounceTime / 2));
    bounce.Append(DOScale(transform, 1.0f, kMergeBounceTime / 2));
    if (Image* glow = _targetGlow.Get()) {
        Sequence flash = Tweening::CreateSequence();
        // Sharing the sphere's id lets one kill stop bounce and flash together. Both last 0.5 s:
        // 0.25 up and 0.25 down for the scale, 0.2 in and 0.3 out for the glow.
        flash.SetId(id).SetUpdate(true);
        flash.Append(ui::TweenPresetExtensions::DOFade(*glow, 1, kFlashInTime).SetEase(Ease::InExpo));
        flash.Append(ui::TweenPresetExtensions::DOFade(*glow, 0, kFlashOutTime).SetEase(Ease::OutExpo));
    }
}

void AscensionSpheresMergeScreen::OnHintButtonClicked() {
    ShowHint();
}

void AscensionSpheresMergeScreen::ShowHint() {
    itemops::ShowSpheresHint(*this, Hint());
}

void AscensionSpheresMergeScreen::Close(ResourceHintResult result) {
    if (_closing) return;
    // Set before the base close, so a repeated call returns at once and OnMergeButtonClicked
    // refuses to merge while the screen is closing.
    _closing = true;
    SetInteractable(false);
    UIScreen::Close(result);
}

void AscensionSpheresMergeScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    itemops::CloseOrHold(args, Interactable(), [this] { Close(); });
}

// ---- the odds ----

std::string AscensionOrbOddsScreen::OddsText(float fraction) {
    // Seven digits hide the float's rounding error: 0.7f times 100 is about 69.9999988 and shows
    // as "70%".
    return Format("{0:G7}%", static_cast<double>(fraction) * 100.0);
}

// Order matters, as FillOdds pairs each text with the odds entry at the same index. The texts are
// only stored here; FillOdds has to be called to fill them.
void AscensionOrbOddsScreen::SetOddsTexts(std::vector<Text*> texts) {
    _spheresOdds.clear();
    for (Text* text : texts) _spheresOdds.emplace_back(text);
}

void AscensionOrbOddsScreen::Awake() {
    UIScreen::Awake();
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
}

void AscensionOrbOddsScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // An id of 0 means Awake found no close button and subscribed nothing.
    if (_closeButton && _closeClick != 0) _closeButton->RemoveOnClick(_closeClick);
    UIScreen::OnDestroy();
}

void AscensionOrbOddsScreen::OnLoaded(ui::NoValue parameters) {
    UIScreen::OnLoaded(parameters);
    FillOdds();
    // The popup takes taps once it has grown to full size.
    CanvasGroup* group = _canvasGroup.Get();
    if (group) group->SetInteractable(false);
    // ShowPopup gets no alpha of its own, so the shade's final value is set beforehand; the
    // entrance then darkens the shade from near 0 up to this 0.6.
    if (_shade) _shade->SetAlpha(kShadeAlpha);
    Ref<CanvasGroup> popup(group);
    ui::UIAnimationExtensions::ShowPopup(TweenId(this), _shade.Get(), group,
                                         group ? &group->GetTransform() : nullptr, kOpenTime, [popup] {
                                             if (CanvasGroup* shown = popup.Get())
                                                 shown->SetInteractable(true);
                                         });
}

void AscensionOrbOddsScreen::Close() {
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    // Ends the entrance before its callback can run, which would make the group take taps again
    // during the close.
    Tweening::Kill(TweenId(this));
    UIScreen::Close();
}

void AscensionOrbOddsScreen::FillOdds() {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (!gameSettings) return;
    // The shorter list sets the limit: odds of 0.7, 0.25 and 0.05 fill three of four texts.
    const std::vector<float>& odds = gameSettings->FakeSpheresFromShardsOdds();
    // Texts beyond the list keep what the scene says.
    for (std::size_t i = 0; i < _spheresOdds.size() && i < odds.size(); ++i)
        if (Text* text = _spheresOdds[i].Get()) text->SetText(OddsText(odds[i]));
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::AscensionSpheresMergeScreen, "AscensionSpheresMergeScreen");
WF_COMPONENT(wf::screens::AscensionOrbOddsScreen, "AscensionOrbOddsScreen");
