/*
 * Runs a tutorial popup that appears until the player dismisses it. Awake fills in the text,
 * collapses the popup to scale and alpha zero, then asks IsTutorialActive whether to play Show or
 * switch the canvas group's object off. A click stores the dismissal through SetTutorialActive and
 * plays Hide. The two concrete popups at the end differ only in the save flag they read and write.
 * Both sequences carry the popup as their id, so killing by that id stops whichever is running.
 */
#include "progression/research/ScreenTutorialPopup.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "missions/tutorial/TutorialController.h"
#include "progression/research/UiTweens.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "session/manager/GameManager.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveHomeMembers.h"

namespace wf::progression {

namespace {

std::string LocalizedOrEmpty(const std::string& key) {
    // A blank key gives an empty text without a lookup.
    if (key.find_first_not_of(" \t\r\n") == std::string::npos) return std::string();
    return screens::itemops::Localized(key);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string TutorialPopupText(const std::string& title, const std::string& description) {
    // "Museum" and "Craft here" give "Museum\n<b>Craft here</b>". A title of one space counts as
    // blank, so it adds no line break, yet the space itself stays in the result.
    const std::string separator = !IsBlank(title) && !IsBlank(description) ? "\n" : "";
    return title + separator + "<b>" + description + "</b>";
}

void ScreenTutorialPopupBase::Awake() {
    if (_description)
        _description->SetText(
            TutorialPopupText(LocalizedOrEmpty(_titleKey), LocalizedOrEmpty(_descriptionKey)));
    if (_button) {
        _click = _button->onClick.Connect([this] { ButtonClick(); });
        // Stays off until the last step of Show, so a click cannot start Hide during the entrance.
        _button->SetInteractable(false);
    }
    if (_canvasGroup) {
        _canvasGroup->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        _canvasGroup->SetAlpha(0);
    }
    if (_shade) {
        // Must be read before the alpha is cleared, because Show fades back to this colour.
        _shadeColor = _shade->GetColor();
        SetGraphicAlpha(_shade.Get(), 0);
    }
    if (IsTutorialActive())
        Show();
    else if (_canvasGroup)
        _canvasGroup->GetGameObject().SetActive(false);
}

void ScreenTutorialPopupBase::OnDestroy() {
    _click = {};
    Tweening::Kill(this);
}

void ScreenTutorialPopupBase::Show() {
    Tweening::Kill(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this);
    // One ShowTime of waiting comes first, then scale, fade and shade run together for another, so
    // the button wakes after two.
    sequence.AppendInterval(ShowTime);
    if (_canvasGroup) {
        sequence.Append(DOScale(_canvasGroup->GetTransform(), 1.0f, ShowTime).SetEase(Ease::OutBack));
        sequence.Join(FadeGroupTo(*_canvasGroup, 1.0f, ShowTime).SetEase(Ease::OutBack));
    }
    if (_shade) sequence.Join(ColorGraphicTo(*_shade, _shadeColor, ShowTime).SetEase(Ease::OutBack));
    Ref<ScreenTutorialPopupBase> self(this);
    sequence.AppendCallback([self] {
        if (self && self->_button) self->_button->SetInteractable(true);
    });
}

void ScreenTutorialPopupBase::ButtonClick() {
    // Stored before Hide, which can return early, so the dismissal is recorded either way.
    SetTutorialActive(false);
    Hide({});
}

void ScreenTutorialPopupBase::Hide(std::function<void()> callback) {
    // On this early return the callback is not called.
    if (!session::GameManager::Instance()) return;
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) tutorial->HideAll();
    if (_button) _button->SetInteractable(false);
    Tweening::Kill(this);
    Sequence sequence = Tweening::CreateSequence();
    sequence.SetId(this).SetUpdate(true);
    if (_canvasGroup) {
        sequence.Append(DOScale(_canvasGroup->GetTransform(), 0.0f, ShowTime).SetEase(Ease::InBack));
        sequence.Join(FadeGroupTo(*_canvasGroup, 0.0f, ShowTime).SetEase(Ease::InBack));
    } else {
        // Keeps the length at ShowTime without a canvas group, so the shade has a step to join and
        // the callback still comes last.
        sequence.AppendInterval(ShowTime);
    }
    if (_shade) sequence.Join(FadeGraphicTo(*_shade, 0.0f, ShowTime).SetEase(Ease::InBack));
    if (callback) sequence.AppendCallback(std::move(callback));
}

bool LibraryScreenTutorialPopup::IsTutorialActive() const {
    // With no save group the tutorial counts as inactive.
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    return home && !home->LibraryTutorialWasShown();
}

void LibraryScreenTutorialPopup::SetTutorialActive(bool active) {
    // The save holds the opposite sense: passing false writes "was shown" as true.
    if (auto home = storage::SaveGroup<storage::SaveHomeMembers>()) home->SetLibraryTutorialWasShown(!active);
}

bool MonumentBlueprintScreenTutorialPopup::IsTutorialActive() const {
    auto home = storage::SaveGroup<storage::SaveHomeMembers>();
    return home && !home->MuseumTutorialWasShown();
}

void MonumentBlueprintScreenTutorialPopup::SetTutorialActive(bool active) {
    if (auto home = storage::SaveGroup<storage::SaveHomeMembers>()) home->SetMuseumTutorialWasShown(!active);
}

}  // namespace wf::progression

WF_COMPONENT(wf::progression::LibraryScreenTutorialPopup, "LibraryScreenTutorialPopup");
WF_COMPONENT(wf::progression::MonumentBlueprintScreenTutorialPopup, "MonumentBlueprintScreenTutorialPopup");
