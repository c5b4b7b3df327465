#pragma once
// Info tips over the 3D world: a MessageInfo is a pooled tip of the scene's MessageInfoFactory, one
// template per MessageInfoType, with an optional icon and a text made of a name and a bold description.
// It follows its anchor (the hero's message anchor when none is given) after every frame's updates, and
// a BaseButton tip's button starts the camera move its data names. The factory also holds the designer's
// icons of upgrades and animals that the icon tips show. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "settings/EnemySettings.h"
#include "settings/MissionTypes.h"
#include "ui/buttons/NimboButton.h"
#include "ui/widgets/MessageInfoUI.h"

namespace wf::session {

enum class MessageInfoType : std::int32_t { Base = 0, Icon = 1, BaseButton = 2 };
WF_ENUM_NAMES(MessageInfoType, Base, Icon, BaseButton)

using MessageInfoData = ui::MessageInfoData;

class MessageInfo : public scene::TypedFactoryProduct<MessageInfoType> {
public:
    static constexpr float ShowTime = 0.15f;

    // A tip of the type from the scene's factory (under the factory's own transform), filled and shown;
    // null (logged) without a factory or a template of the type.
    static MessageInfo* Create(MessageInfoType type, Transform* anchor, const MessageInfoData& data);
    // The tip's text: name, a line break when both are there, and the description in bold.
    static std::string ComposeText(const std::string& name, const std::string& description);

    void Initialize(MessageInfoType type, Transform* anchor, const MessageInfoData& data);
    void Show();
    // Switches the button off and pops the tip out, then the callback. It always runs (with or without a
    // tutorial layer in the game), so a tip handed back always leaves the screen and returns to its pool.
    void Hide(std::function<void()> callback);
    // Hides, then goes back to the factory.
    void HideAndDestroy();

    Transform* Anchor() const { return _anchor.Get(); }
    MessageInfoType InfoType() const { return _messageInfoType; }
    const std::string& ShownText() const { return _shownText; }
    ui::NimboButton* Button() const { return _button.Get(); }
    Image* Icon() const { return _icon.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }

    // Designer data for a tip built in code (before the object first wakes).
    void Setup(Text* text, Image* icon, ui::NimboButton* button) {
        _text.Reset(text);
        _icon.Reset(icon);
        _button.Reset(button);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Transform& Moved();
    bool Place(bool always);
    void OnButtonClick();

    Ref<Text> _text;
    Ref<Image> _icon;
    Ref<ui::NimboButton> _button;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Transform> _anchor;
    Vector2 _bubblePosition = Vector2(0, 0);
    MessageInfoType _messageInfoType = MessageInfoType::Base;
    Ref<Component> _focusCameraInfoAction;
    std::string _shownText;
    SubscriptionId _click = 0;

public:
    using Product = scene::TypedFactoryProduct<MessageInfoType>;
    WF_SERIALIZABLE_DERIVED(MessageInfo, Product, WF_FIELD(_text), WF_FIELD(_icon), WF_FIELD(_button))
};

template <class T>
class MessageInfoContainer {
public:
    MessageInfoContainer() = default;
    MessageInfoContainer(T type, std::shared_ptr<Sprite> icon) : _type(type), _icon(std::move(icon)) {}
    T Type() const { return _type; }
    const std::shared_ptr<Sprite>& Icon() const { return _icon; }

protected:
    T _type{};
    std::shared_ptr<Sprite> _icon;

public:
    WF_SERIALIZABLE(MessageInfoContainer, WF_FIELD(_type), WF_FIELD(_icon))
};

class MessageInfoResourceContainer : public MessageInfoContainer<settings::UpgradeType> {
public:
    using MessageInfoContainer::MessageInfoContainer;
    WF_SERIALIZABLE_BASES(MessageInfoResourceContainer, MessageInfoContainer<settings::UpgradeType>)
};

class MessageInfoAnimalContainer : public MessageInfoContainer<settings::AIAnimalType> {
public:
    using MessageInfoContainer::MessageInfoContainer;
    WF_SERIALIZABLE_BASES(MessageInfoAnimalContainer, MessageInfoContainer<settings::AIAnimalType>)
};

class MessageInfoFactory : public scene::TypedFactory<MessageInfoFactory, MessageInfo, MessageInfoType> {
public:
    using FactoryType = scene::TypedFactory<MessageInfoFactory, MessageInfo, MessageInfoType>;

    bool IsMessageInfoResourceTypeAvailable(settings::UpgradeType type);
    bool IsMessageInfoResourceTypeAvailable(settings::AIAnimalType type);
    // The icon of the first container of the type; none without one.
    std::shared_ptr<Sprite> GetIcon(settings::UpgradeType type) const;
    std::shared_ptr<Sprite> GetIcon(settings::AIAnimalType type) const;

    // Designer data for a factory built in code (before the first query).
    void SetContainers(std::vector<MessageInfoResourceContainer> resources,
                       std::vector<MessageInfoAnimalContainer> animals) {
        _messageInfoResourceContainers = std::move(resources);
        _messageInfoAnimalContainers = std::move(animals);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<MessageInfoResourceContainer> _messageInfoResourceContainers;
    std::vector<MessageInfoAnimalContainer> _messageInfoAnimalContainers;
    std::optional<std::vector<settings::UpgradeType>> _upgradeType;
    std::optional<std::vector<settings::AIAnimalType>> _animalTypes;

public:
    WF_SERIALIZABLE_DERIVED(MessageInfoFactory, FactoryType, WF_FIELD(_messageInfoResourceContainers),
                            WF_FIELD(_messageInfoAnimalContainers))
};

}  // namespace wf::session
