#pragma once
// The row that shows and buys one object's own upgrade level (the power or bag of one worker house's
// workers, the capacity of one factory). The level lives in the save per object id and upgrade type, its
// prices and values come from the designer settings of that id. The row shows the level, the value now
// and after the next level and the next level's price; at the last level a disabled button replaces the
// price. While the island's current mission asks for exactly this upgrade of this object the row is
// coloured for the tutorial, and the first time a hand points at its price button. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "scene/factories/FactoryProduct.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "ui/prices/ResourceButtonModule.h"

namespace wf::storage {
class UpgradeLevelContainer;
}
namespace wf::settings {
class IUpgradeDescriptor;
}

namespace wf::progression {

class DedicatedUpgradeElement : public scene::FactoryProduct {
public:
    static constexpr const char* Placement = "upgrade_ai_worker";
    static constexpr const char* kInterstitialPlacement = "ad_interstitial_upgrade_item";
    static constexpr float kHandOffsetY = -40.0f;

    // Binds the row to the object's upgrade of the type and shows it.
    void Initialize(const std::string& id, settings::UpgradeType type);
    void UpdateButtons();
    // Refreshes the level and description texts, then the tutorial.
    void UpdateView();
    void CheckTutorial();
    // The hand (and the completion action) only when both flags are set.
    void SetTutorialActive(bool active, bool showFinger, std::function<void()> onTutorialComplete);
    // One level up in the save, then the texts.
    void AddLevel();
    void AddLevelAndUpdateButtons();

    // What the row shows, for its holders and the play's watcher.
    const std::string& Id() const { return _id; }
    settings::UpgradeType Type() const;
    // The saved level index (0 = level 1); 0 before the row is bound.
    std::int32_t LevelIndex() const;
    settings::IUpgradeDescriptor* Descriptor() const { return _upgradeDescriptor; }
    bool IsTutorialActive() const { return _isTutorialActive; }
    bool HasTutorialCompleteAction() const { return static_cast<bool>(_tutorialCompleteAction); }
    bool ShowsPriceButton() const;
    bool ShowsDisabledButton() const;
    ui::ResourceButtonModule* PriceButton() const { return _resourceButtonModule.Get(); }
    std::string LevelText() const;
    std::string NameText() const;
    std::string DescriptionText() const;

    // The price button reported: the price was taken (the interstitial, then the level), or it fell short.
    void OnSuccessPurchase();
    void OnNotEnough(settings::ResourceType type, int missing);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void InstallFormatters();

    Ref<Image> _icon;
    Ref<services::LocalizedTextModule> _levelText;
    Ref<services::LocalizedTextModule> _nameText;
    Ref<services::LocalizedTextModule> _description;
    Ref<ui::ResourceButtonModule> _resourceButtonModule;
    Ref<GameObject> _disabledButton;
    Ref<Graphic> _outlineImage;
    Ref<Graphic> _backgroundImage;
    Color _defaultOutlineColor = Color::white;
    Color _defaultbackgroundColor = Color::white;
    Color _tutorialOutlineColor = Color::white;
    Color _tutorialbackgroundColor = Color::white;

    storage::UpgradeLevelContainer* _upgradeLevelContainer = nullptr;
    settings::IUpgradeDescriptor* _upgradeDescriptor = nullptr;
    std::string _id;
    bool _isTutorialActive = false;
    std::function<void()> _tutorialCompleteAction;
    std::vector<EventConnection> _buttonConnections;
    bool _buttonsSubscribed = false;

public:
    WF_SERIALIZABLE(DedicatedUpgradeElement, WF_FIELD(_icon), WF_FIELD(_levelText), WF_FIELD(_nameText),
                    WF_FIELD(_description), WF_FIELD(_resourceButtonModule), WF_FIELD(_disabledButton),
                    WF_FIELD(_outlineImage), WF_FIELD(_backgroundImage), WF_FIELD(_defaultOutlineColor),
                    WF_FIELD(_defaultbackgroundColor), WF_FIELD(_tutorialOutlineColor),
                    WF_FIELD(_tutorialbackgroundColor))
};

}  // namespace wf::progression
