/*
 * Puts an info tip over a point of the 3D world and keeps it there. Create takes a tip from the
 * scene's factory and Initialize fills in its icon and localized text, then shows it. From then on
 * LateUpdate moves the tip whenever its anchor's screen point changes. Placing and animation work
 * on the transform that Moved picks, and the pop tweens share one id per tip, so showing or
 * destroying a tip can stop them. The factory half answers which upgrades and animals have a
 * designer icon.
 */
#include "session/markers/MessageInfo.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "services/localization/LocalizationService.h"
#include "session/location/Location.h"
#include "session/markers/MarkerAnimation.h"
#include "session/markers/Message.h"
#include "session/player/PlayerCharacter.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::session {

namespace {

// Spaces, tabs and line ends count as blank, so " \n" is treated like an empty text.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Null when no location is loaded or it has no player yet; the tip then has no anchor and Place
// leaves it where it is.
Transform* PlayerMessageAnchor() {
    Location* location = Location::Instance();
    PlayerCharacter* player = location ? location->GetPlayerCharacter() : nullptr;
    return player ? player->MessageAnchor() : nullptr;
}

}  // namespace

// ---- MessageInfo ----

MessageInfo* MessageInfo::Create(MessageInfoType type, Transform* anchor, const MessageInfoData& data) {
    MessageInfoFactory* factory = MessageInfoFactory::Instance();
    if (!factory) {
        Debug::LogError("MessageInfo.Create: there is no MessageInfoFactory on the loaded scenes.");
        return nullptr;
    }
    MessageInfo* tip = nullptr;
    // The factory may throw, for instance when it has no template of the type; that is logged and
    // turned into null, so callers have one failure result to test.
    try {
        tip = factory->Create(type);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return nullptr;
    }
    if (tip) tip->Initialize(type, anchor, data);
    return tip;
}

// "Mill" and "Grinds corn" give "Mill", a line break and "<b>Grinds corn</b>". With a blank name
// there is no break, so the tip does not start with an empty line.
std::string MessageInfo::ComposeText(const std::string& name, const std::string& description) {
    const std::string separator = !IsBlank(name) && !IsBlank(description) ? "\n" : "";
    return name + separator + "<b>" + description + "</b>";
}

// Placing and popping must use the same transform, so both ask here. The canvas group is looked up
// in Initialize; before that the tip's own transform is the answer.
Transform& MessageInfo::Moved() {
    return _canvasGroup ? _canvasGroup->GetTransform() : GetTransform();
}

void MessageInfo::Awake() {
    // Asks the product's own Type, because _messageInfoType still holds its default until
    // Initialize runs.
    if (_button && Type() == MessageInfoType::BaseButton)
        _click = _button->AddOnClick([this] { OnButtonClick(); });
}

void MessageInfo::OnDestroy() {
    // Stops a running pop so that it does not go on with a destroyed tip's transform.
    Tweening::Kill(TweenId(this));
    if (_button && _click) _button->RemoveOnClick(_click);
    _click = 0;
}

void MessageInfo::OnButtonClick() {
    // The stored component counts only if it implements the camera interface; an empty reference
    // or another kind of component gives null, and the click does nothing.
    ui::IFocusCameraInfo* action = dynamic_cast<ui::IFocusCameraInfo*>(_focusCameraInfoAction.Get());
    // A click during a running camera move is dropped, so the move is not started twice.
    if (!action || action->IsActive()) return;
    // The tutorial flag is recorded before the move starts, and skipped when the save group is not
    // available.
    if (auto experience = storage::SaveGroup<storage::SaveExperienceMembers>())
        experience->SetIsResourceTipTutorialWasShown(true);
    action->Execute();
}

void MessageInfo::Initialize(MessageInfoType type, Transform* anchor, const MessageInfoData& data) {
    _messageInfoType = type;
    _focusCameraInfoAction = data.FocusCameraInfoAction;
    _canvasGroup.Reset(GetComponent<CanvasGroup>());
    _anchor.Reset(anchor ? anchor : PlayerMessageAnchor());
    if (Image* icon = _icon.Get()) {
        // A pooled tip may still carry its previous icon, so the image is switched off when the
        // data has none and back on when it has.
        icon->GetGameObject().SetActive(data.Icon != nullptr);
        icon->SetSprite(data.Icon);
        icon->GetTransform().SetLocalScale(Vector3::one * data.IconScale);
    }
    std::string text =
        ComposeText(LocalizedMarkerText(data.NameKey), LocalizedMarkerText(data.DescriptionKey));
    if (data.Formatter && !IsBlank(text)) {
        services::CultureRef culture = nullptr;
        try {
            culture = services::LocalizationService::Instance().CurrentCulture();
        } catch (const std::exception&) {
            // The formatter still runs without a culture, so it must accept null.
            culture = nullptr;
        }
        text = data.Formatter(culture, text);
    }
    // Copied before the move below empties the local text.
    _shownText = text;
    if (Text* view = _text.Get()) view->SetText(std::move(text));
    Show();
}

bool MessageInfo::Place(bool always) {
    Transform* anchor = _anchor.Get();
    if (!anchor) return false;
    Vector2 local;
    if (!MarkerPoint(Moved(), anchor->Position(), local)) return false;
    const Vector2 delta = local - _bubblePosition;
    // Compares squared lengths, so the limit is 0.00001 units of movement. A shift of (0.000003,
    // 0.000004) squares to 2.5e-11 and is skipped, while (0.00002, 0) squares to 4e-10 and moves
    // the tip. The stored position changes only on a real move, so slow drift adds up until it
    // passes the limit.
    if (!always && delta.x * delta.x + delta.y * delta.y < 1e-10f) return false;
    _bubblePosition = local;
    MoveMarker(Moved(), local);
    return true;
}

void MessageInfo::LateUpdate() {
    Place(false);
}

void MessageInfo::Show() {
    Tweening::Kill(TweenId(this));
    // Forced, since a reused tip may hold a stored position close to the new one; placing it first
    // keeps the pop from starting at the old spot.
    Place(true);
    Ref<MessageInfo> self(this);
    PopMarkerIn(Moved(), _canvasGroup, TweenId(this), false, [self] {
        // The pop ends later, when the tip may be gone, so it is reached through the reference and
        // tested. The button becomes usable only once the tip is fully in.
        MessageInfo* tip = self.Get();
        if (tip && tip->_button) tip->_button->SetEnabled(true);
    });
}

void MessageInfo::Hide(std::function<void()> callback) {
    // Switched off before the pop so that a tip on its way out takes no more clicks.
    if (_messageInfoType == MessageInfoType::BaseButton && _button) _button->SetEnabled(false);
    PopMarkerOut(Moved(), _canvasGroup, TweenId(this), std::move(callback));
}

void MessageInfo::HideAndDestroy() {
    Ref<MessageInfo> self(this);
    Hide([self] {
        if (MessageInfo* tip = self.Get()) tip->Destroy();
    });
}

// ---- MessageInfoFactory ----

bool MessageInfoFactory::IsMessageInfoResourceTypeAvailable(settings::UpgradeType type) {
    // Built at the first query and kept, so containers changed later are not seen. The optional
    // tells "not built yet" from "built but empty", and an empty list is not rebuilt each time.
    if (!_upgradeType) {
        _upgradeType.emplace();
        for (const MessageInfoResourceContainer& container : _messageInfoResourceContainers)
            _upgradeType->push_back(container.Type());
    }
    return std::find(_upgradeType->begin(), _upgradeType->end(), type) != _upgradeType->end();
}

bool MessageInfoFactory::IsMessageInfoResourceTypeAvailable(settings::AIAnimalType type) {
    // The same one-time list as for upgrades, held separately for animals.
    if (!_animalTypes) {
        _animalTypes.emplace();
        for (const MessageInfoAnimalContainer& container : _messageInfoAnimalContainers)
            _animalTypes->push_back(container.Type());
    }
    return std::find(_animalTypes->begin(), _animalTypes->end(), type) != _animalTypes->end();
}

// Searches the containers themselves, not the cached list. A container without a sprite also gives
// null, so a type can be reported as available and still have no icon.
std::shared_ptr<Sprite> MessageInfoFactory::GetIcon(settings::UpgradeType type) const {
    for (const MessageInfoResourceContainer& container : _messageInfoResourceContainers)
        if (container.Type() == type) return container.Icon();
    return nullptr;
}

std::shared_ptr<Sprite> MessageInfoFactory::GetIcon(settings::AIAnimalType type) const {
    for (const MessageInfoAnimalContainer& container : _messageInfoAnimalContainers)
        if (container.Type() == type) return container.Icon();
    return nullptr;
}

}  // namespace wf::session

// The full names are needed because these lines stand outside the namespace.
WF_COMPONENT(wf::session::MessageInfo, "MessageInfo");
WF_COMPONENT(wf::session::MessageInfoFactory, "MessageInfoFactory");
