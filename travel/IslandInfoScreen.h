#pragma once
// The popup the islands map opens for a reachable island or the black-hole button: the island's name,
// its flag (or the unknown flag of a wild island not chosen yet), the resources found there, and either a
// free "go" button or a buy button that charges the island trip price. It answers whether to travel.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "settings/LevelSettings.h"
#include "settings/ResourceSet.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::session::travel {

class Flag;

// One resource of the island, or a lock for an unknown island.
class IslandResourceItem : public Component {
public:
    enum class State : std::int32_t { None = 0, Locked = 1, Default = 2 };
    // Hides both images, then shows the lock for Locked and the icon for Default.
    void SetState(State state);
    State GetState() const { return _state; }
    void SetResourceIcon(std::shared_ptr<Sprite> sprite);
    Image* Icon() const { return _resourceIconImage.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _resourceIconImage;
    Ref<Image> _lockImage;
    State _state = State::None;

public:
    WF_SERIALIZABLE(IslandResourceItem, WF_FIELD(_resourceIconImage), WF_FIELD(_lockImage))
};

struct IslandInfoInput {
    std::string IslandId;
};

struct IslandInfoResult {
    bool GoToIsland = false;
};

class IslandInfoScreen : public ui::UIScreen<IslandInfoScreen, IslandInfoInput, IslandInfoResult> {
public:
    static constexpr std::string_view kTypeName = "IslandsMap.IslandInfoScreen";
    using Input = IslandInfoInput;
    using Result = IslandInfoResult;

    // The trip's analytics placement and the not-enough source.
    static constexpr const char* kTripPlacement = "island_trip";
    static constexpr const char* kNotEnoughSource = "Island_info";
    // An unknown island shows this many locked items, this many in the first row; at most this many
    // resources show.
    static constexpr int kUnknownItems = 7;
    static constexpr int kUnknownFirstRow = 4;
    static constexpr int kMaxItems = 14;

    // How many items go into the first and the second row for a resource list of n entries (an unknown
    // island: the locked items).
    struct Rows {
        int first = 0;
        int second = 0;
        friend bool operator==(const Rows&, const Rows&) = default;
    };
    static Rows RowsFor(int n, bool unknownIsland);

    void Close(Result result = Result{}) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;

    // The buy button's press: pays the trip price from "PlayerStorage" (free without a valid price) and
    // travels, or runs the not-enough reaction and closes without travel.
    void Buy();

    // ---- what the popup shows ----
    ui::NimboButton* GoButton() const { return _goButton.Get(); }
    ui::NimboButton* BuyButton() const { return _resourceButton.Get(); }
    Flag* IslandFlag() const { return _flag.Get(); }
    Flag* UnknownFlag() const { return _unknownFlag.Get(); }
    const settings::ResourceSet& Price() const { return _price; }
    const std::vector<Ref<IslandResourceItem>>& ResourceItems() const { return _resourcesItems; }
    RectTransform* FirstRow() const { return _resourcesParent1.Get(); }
    RectTransform* SecondRow() const { return _resourcesParent2.Get(); }
    std::string IslandNameText() const;

protected:
    void Awake() override;
    void OnLoaded(Input parameters) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetupData();
    void SetResources(const std::vector<settings::ResourceType>& resourceTypes, bool isRandomIsland);
    void PlayInAnimation();
    void OnNotEnough(settings::ResourceType type, int missing);

    // ---- designer data ----
    Ref<CanvasGroup> _shadeGroup;
    Ref<CanvasGroup> _popupGroup;
    Ref<CanvasGroup> _islandNameGroup;
    Ref<CanvasGroup> _availableResourcesTextGroup;
    Ref<CanvasGroup> _buttonsGroup;
    Ref<CanvasGroup> _flagsGroup;
    Ref<CanvasGroup> _closeButtonGroup;
    Ref<ui::NimboButton> _goButton;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    // The buy button and the label of its price.
    Ref<ui::NimboButton> _resourceButton;
    Ref<Text> _priceText;
    Ref<Flag> _flag;
    Ref<Flag> _unknownFlag;
    Ref<Text> _islandNameLocalizedModule;
    Ref<Text> _availableResourcesText;
    Ref<RectTransform> _resourcesParent1;
    Ref<RectTransform> _resourcesParent2;
    Ref<IslandResourceItem> _resourceItemTemplate;

    // ---- runtime ----
    std::vector<Ref<IslandResourceItem>> _resourcesItems;
    Input _parameters;
    settings::ResourceSet _price;
    const settings::IslandMapContainer* _islandMapContainer = nullptr;
    SubscriptionId _goClick = 0, _closeClick = 0, _blockerClick = 0, _buyClick = 0;
    bool _closing = false;

public:
    WF_SERIALIZABLE_DERIVED(IslandInfoScreen, ui::UIScreenBase, WF_FIELD(_shadeGroup), WF_FIELD(_popupGroup),
                            WF_FIELD(_islandNameGroup), WF_FIELD(_availableResourcesTextGroup),
                            WF_FIELD(_buttonsGroup), WF_FIELD(_flagsGroup), WF_FIELD(_closeButtonGroup),
                            WF_FIELD(_goButton), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_resourceButton), WF_FIELD(_priceText), WF_FIELD(_flag),
                            WF_FIELD(_unknownFlag), WF_FIELD(_islandNameLocalizedModule),
                            WF_FIELD(_availableResourcesText), WF_FIELD(_resourcesParent1),
                            WF_FIELD(_resourcesParent2), WF_FIELD(_resourceItemTemplate))
};

}  // namespace wf::session::travel
