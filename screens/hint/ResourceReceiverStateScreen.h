#pragma once
// What a building site still lacks, resource by resource: one card per price counter of the site that still
// needs something, with what the hero carries of what is needed (red while it is short) and a find button
// that starts the not-enough flow for what is still missing. Up to three cards lie in the first row, the
// rest in the second. Choosing a source on a hint screen it started closes it (the camera is about to
// move); the store or no choice rebuilds the cards, and the screen closes once none is left.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "settings/ResourceViewSettings.h"
#include "settings/SettingsEnums.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::economy {
class LimitedResourceReceiverBase;
}
namespace wf::worldui {
class NotEnoughFlow;
}

namespace wf::screens {

class ResourceReceiverCardView : public Component {
public:
    static constexpr const char* kShortFormat = "<color=#ff6363>{0}</color>/{1}";

    void Initialize(settings::ResourceType resourceType, int availableCount, int requiredCount);
    settings::ResourceType ResourceType() const { return _type; }
    const std::string& CountText() const;
    ui::NimboButton* FindButton() const { return _findButton.Get(); }

    Event<ResourceReceiverCardView&> OnFindButton;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _resourceIcon;
    Ref<Text> _countText;
    Ref<GameObject> _completeIcon;
    Ref<ui::NimboButton> _findButton;
    settings::ResourceType _type = settings::ResourceType::None;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(ResourceReceiverCardView, WF_FIELD(_resourceIcon), WF_FIELD(_countText),
                    WF_FIELD(_completeIcon), WF_FIELD(_findButton))
};

struct ResourceReceiverStateInput {
    Ref<economy::LimitedResourceReceiverBase> ResourceReceiver;
};

class ResourceReceiverStateScreen
    : public ui::UIScreen<ResourceReceiverStateScreen, ResourceReceiverStateInput, ui::NoValue> {
public:
    static constexpr std::string_view kTypeName = "Hints.ResourceReceiverStateScreen";
    static constexpr float kShowTime = 0.3f;
    static constexpr float kHideTime = 0.2f;

    void Close(ui::NoValue result) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    // The flow's pick on a hint screen this one started.
    void OnShowResourceSource(settings::ResourcesHintType type);

    // The cards made for the counters, in counter order (hidden ones included).
    const std::vector<Ref<ResourceReceiverCardView>>& Cards() const { return _resourceCards; }
    RectTransform* SecondCardsLine() const { return _secondCardsLineParent.Get(); }
    const ResourceReceiverStateInput& Input() const { return _parameters; }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CreateCards();
    void DestroyCards();
    bool AnyCardShown() const;
    void Unsubscribe();

    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    Ref<ResourceReceiverCardView> _cardTemplate;
    Ref<RectTransform> _firstCardsLineParent;
    Ref<RectTransform> _secondCardsLineParent;

    ResourceReceiverStateInput _parameters;
    std::vector<Ref<ResourceReceiverCardView>> _resourceCards;
    std::vector<std::pair<Ref<ui::NimboButton>, SubscriptionId>> _clicks;
    std::weak_ptr<worldui::NotEnoughFlow> _flow;
    SubscriptionId _sourceShown = 0;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(ResourceReceiverStateScreen, ui::UIScreenBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_closeButton), WF_FIELD(_cardTemplate),
                            WF_FIELD(_firstCardsLineParent), WF_FIELD(_secondCardsLineParent))
};

}  // namespace wf::screens
