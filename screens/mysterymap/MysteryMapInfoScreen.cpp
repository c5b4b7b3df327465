/*
 * Shows the collected map pieces, plays the merge of the newest one on request and fades out on
 * closing. OnLoaded settles the piece count, then starts the merge coroutine and the entrance
 * tweens side by side. MergeRoutine awaits ShakeRoutine and brings up the OK button last. Close
 * ends whatever is still running before it starts its own fade, and only after that fade does the
 * base class close the screen. MysteryMapScreenOpener starts all this for the session and reports
 * the end through its callback.
 */
#include "screens/mysterymap/MysteryMapInfoScreen.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "caves/LootLogger.h"
#include "economy/boat/PlayerBoat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/text/Text.h"
#include "screens/loot/LootScreen.h"
#include "session/camera/GameplayCamera.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::screens {

namespace {

// IsOkButtonShown relies on the zero scale set here to tell a hidden group from a shown one.
void Hide(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    group->GetTransform().SetLocalScale({0, 0, 0});
}

}  // namespace

void MysteryMapInfoScreen::Awake() {
    SetShadesAlpha(0);
}

void MysteryMapInfoScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    // Testing the id first keeps a repeated load from adding a second handler.
    if (_okButton && !_okClick) _okClick = _okButton->AddOnClick([this] { Close(); });
    if (_touchBlocker && !_blockerClick)
        _blockerClick = _touchBlocker->onClick.Subscribe([this] { Close(); });
    _parameters = parameters;
    // A completed map shows every piece whatever the storage holds; otherwise the stored amount
    // decides, and a missing save group counts as 0.
    if (_parameters.MapCompleted) {
        _piecesCount = static_cast<int>(_mapPieces.size());
    } else {
        auto storage = storage::SaveGroup<storage::SaveStorageMembers>();
        _piecesCount =
            storage ? storage->GetResource(kPlayerStorage, settings::ResourceType::SpecialMapPart) : 0;
    }
    // Pieces are known by number only, so they fill in list order: a count of 3 turns on indexes 0
    // to 2.
    for (std::size_t i = 0; i < _mapPieces.size(); ++i)
        if (_mapPieces[i]) _mapPieces[i]->gameObject()->SetActive(static_cast<int>(i) < _piecesCount);
    if (_parameters.AnimateMerge) _merge = StartRoutine(MergeRoutine());

    EnableInteraction(false);
    if (_shade) _shade->SetAlpha(0);
    for (CanvasGroup* group :
         {_icon.Get(), _caption.Get(), _info1.Get(), _mapCanvas.Get(), _okButtonCanvas.Get()})
        Hide(group);
    // Starts are 0.1 apart and each lasts 0.2, so neighbours overlap: the caption begins at 0.2
    // while the icon runs until 0.3.
    const float delays[] = {0.1f, 0.2f, 0.3f, 0.4f};
    CanvasGroup* groups[] = {_icon.Get(), _caption.Get(), _info1.Get(), _mapCanvas.Get()};
    for (int i = 0; i < 4; ++i)
        if (groups[i]) ui::UIAnimationExtensions::ShowCanvasGroup(*groups[i], delays[i], 0.2f);
    // With a merge, MergeRoutine shows the button at its end instead.
    if (!_parameters.AnimateMerge) ShowOkButton(0.5f);
    Ref<MysteryMapInfoScreen> self(this);
    Sequence shade = Tweening::CreateSequence();
    shade.SetId(TweenId(this)).SetUpdate(true);
    if (_shade) shade.Append(ui::TweenPresetExtensions::DOFade(*_shade, 0.8f, 0.2f));
    shade.AppendCallback([self] {
        // Without the _closing test, a screen already fading out could become clickable again.
        if (self && !self->_closing) self->EnableInteraction(true);
    });
}

bool MysteryMapInfoScreen::IsPieceShown(std::size_t index) const {
    return index < _mapPieces.size() && _mapPieces[index] && _mapPieces[index]->gameObject()->ActiveSelf();
}

bool MysteryMapInfoScreen::IsOkButtonShown() const {
    // Any scale above 0 counts, so this can be true before the show animation has finished.
    return _okButtonCanvas && _okButtonCanvas->GetTransform().LocalScale().x > 0;
}

namespace {

std::string FirstText(const CanvasGroup* group) {
    const Text* text = group ? group->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->GetText() : std::string();
}

}  // namespace

std::string MysteryMapInfoScreen::CaptionText() const {
    return FirstText(_caption.Get());
}

std::string MysteryMapInfoScreen::InfoText() const {
    return FirstText(_info1.Get());
}

void MysteryMapInfoScreen::ShowOkButton(float delay) {
    if (_okButtonCanvas) ui::UIAnimationExtensions::ShowCanvasGroup(*_okButtonCanvas, delay, 0.2f);
}

void MysteryMapInfoScreen::EnableInteraction(bool enable) {
    // Only the blocker is switched; the OK button and the root content keep their state.
    if (_touchBlocker) _touchBlocker->SetInteractable(enable);
}

void MysteryMapInfoScreen::SetShadesAlpha(float alpha) {
    for (const Ref<Image>& shade : _mapPiecesShade)
        if (shade) shade->SetAlpha(alpha);
}

Routine MysteryMapInfoScreen::MergeRoutine() {
    // The count starts at 1 and the index at 0: with 5 slots, 3 pieces give index 2, 0 pieces give
    // 0 and 7 give 4. An empty list gives -1, and the steps for the piece are skipped.
    const int index = MergedPieceIndex(_piecesCount, static_cast<int>(_mapPieces.size()));
    Image* piece = index >= 0 ? _mapPieces[static_cast<std::size_t>(index)].Get() : nullptr;
    const TweenId id(this);
    if (piece) {
        // With a count of 0, OnLoaded has turned every piece off, yet index 0 is animated.
        piece->gameObject()->SetActive(true);
        piece->GetTransform().SetAsLastSibling();
        piece->SetAlpha(0);
        piece->GetTransform().SetLocalScale({kPieceStartScale, kPieceStartScale, kPieceStartScale});
    }
    SetShadesAlpha(0);
    co_await WaitForSeconds{kMergeWait};

    if (piece) {
        ui::TweenPresetExtensions::DOFade(*piece, 1, kPieceFlyTime)
            .SetEase(Ease::InExpo)
            .SetId(id)
            .SetUpdate(true);
        // Fade and scale start together and last equally long, so waiting for the scale covers
        // both.
        Tween scale =
            DOScale(piece->GetTransform(), 1, kPieceFlyTime).SetEase(Ease::InFlash).SetId(id).SetUpdate(true);
        // A local, not a temporary in the co_await: the compiler destroys such a temporary twice.
        WaitWhile scaling{[scale] { return scale.IsActive(); }};
        co_await scaling;
    }

    Ref<MysteryMapInfoScreen> self(this);
    // Not awaited: the flash runs beside the particles, the camera shake and the map's own shake.
    // The curve turns progress from 0 to 1 into one alpha for all piece shades.
    Tweening::To([] { return 0.0f; },
                 [self](float progress) {
                     if (self) self->SetShadesAlpha(self->highlightCurve.Evaluate(progress));
                 },
                 1.0f, kHighlightTime)
        .SetEase(Ease::Linear)
        .SetId(id)
        .SetUpdate(true);
    if (_fx) _fx->Play();
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->DoShake(session::GameplayCamera::ShakeType::Default, 1);
    co_await ShakeRoutine();

    // With 5 slots, 4 pieces skip this block, while 5 or more open the loot screen.
    if (_piecesCount >= static_cast<int>(_mapPieces.size())) {
        caves::LootScreenParameters loot;
        loot.Resources = {{settings::ResourceType::SpecialMap, 1}};
        _lootShown = true;
        LootScreenOpener().Show(loot, {});
    }
    ShowOkButton(0);
    _mergeFinished = true;
}

// Moves the anchor through Count() targets, random ones first and the local origin last, so a
// shake that runs to its end leaves the anchor at zero.
Routine MysteryMapInfoScreen::ShakeRoutine() {
    Transform* anchor = _shake.ShakeAnchor();
    const int n = _shake.Count();
    // This also keeps the divisions below away from a zero time or count.
    if (!anchor || n <= 0 || _shake.Time() <= 0) co_return;
    Ref<Transform> anchorRef(anchor);
    // The default 3 steps in 0.3 s give 10 steps per second, about 0.1 s for each.
    const float stepsPerSecond = static_cast<float>(n) / _shake.Time();
    for (int i = n - 1; i >= 0; --i) {
        const Vector3 direction = Random::OnUnitSphere();
        // The index runs down while the curve is read upwards: for n = 3 at 1/3, 2/3 and 1. The
        // last reading has no effect, because step 0 aims at the origin.
        const float a = _shake.Amplitude() * _shake.Power() *
                        _shake.Curve().Evaluate(static_cast<float>(n - i) / static_cast<float>(n));
        const Vector3 target = i == 0 ? Vector3{0, 0, 0} : direction * a;
        float t = 0;
        while (t < 1) {
            co_await WaitForEndOfFrame{};
            // The anchor can be destroyed while the routine waits for the frame.
            if (!anchorRef) co_return;
            t = std::min(1.0f, t + Time::DeltaTime() * stepsPerSecond);
            // Each Lerp starts from the current position, not from the start of the step, so the
            // move runs ahead of t: after t = 0.25 and t = 0.5 it has covered 0.25 + 0.75 x 0.5 =
            // 0.625 of the way. At t = 1 it reaches the target.
            anchorRef->SetLocalPosition(Vector3::Lerp(anchorRef->LocalPosition(), target, t));
        }
    }
}

void MysteryMapInfoScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Close turns the root content off, so with one set, a back press during the fade-out is
    // suppressed.
    if (_rootContent ? _rootContent->Interactable() : Interactable())
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void MysteryMapInfoScreen::Close(ui::NoValue result) {
    // Without a screen handle the flag stays down, so a later call can still close the screen.
    if (_closing || !ScreenHandle()) return;
    _closing = true;
    StopAllRoutines();
    ClosingStarted();
    if (_rootContent) _rootContent->SetInteractable(false);
    EnableInteraction(false);
    // This has to come before the new sequence, which carries the same id and would be killed with
    // the others.
    Tweening::Kill(TweenId(this));
    Ref<MysteryMapInfoScreen> self(this);
    Sequence hide = Tweening::CreateSequence();
    hide.SetId(TweenId(this)).SetUpdate(true);
    // Appended fades run one after the other, so with both present the base close comes after 0.4.
    if (CanvasGroup* root = RootCanvasGroup()) hide.Append(ui::TweenPresetExtensions::DOFade(*root, 0, 0.2f));
    if (_shade) hide.Append(ui::TweenPresetExtensions::DOFade(*_shade, 0, 0.2f));
    hide.AppendCallback([self, result] {
        // The qualified call goes straight to the base class; this class's own Close would return
        // at once because _closing is set.
        if (self) self->UIScreen::Close(result);
    });
}

void MysteryMapInfoScreen::OnDestroy() {
    Tweening::Kill(TweenId(this));
    // The handlers capture a raw this and must not outlive the screen.
    if (_okButton && _okClick) _okButton->RemoveOnClick(_okClick);
    if (_touchBlocker && _blockerClick) _touchBlocker->onClick.Unsubscribe(_blockerClick);
    UIScreen::OnDestroy();
}

// ---- the session's way in ----

void MysteryMapScreenOpener::Show(bool animateMerge, bool mapCompleted, std::function<void()> closed) {
    // The camera is sent off before closed runs, so the caller continues with the new focus
    // already requested.
    auto done = [mapCompleted, closed](ui::NoValue) {
        if (mapCompleted) {
            // The whole map opens an island: the camera shows the ship that sails there.
            session::GameplayCamera* camera = session::GameplayCamera::Instance();
            economy::PlayerBoat* boat = FindObjectOfType<economy::PlayerBoat>();
            if (camera && boat) camera->FocusFromPlayerTo(&boat->GetTransform());
        }
        if (closed) closed();
    };
    try {
        MysteryMapInfoScreen::Show(MysteryMapInfoInput{animateMerge, mapCompleted}, done);
    } catch (const std::exception& e) {
        // The caller still gets its callback when showing throws, so it is not left waiting; the
        // camera move in done is skipped.
        Debug::LogError(std::string("MysteryMapInfoScreen: ") + e.what() + "; the map is not shown.");
        if (closed) closed();
    }
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::MysteryMapInfoScreen, "MysteryMapInfoScreen");
