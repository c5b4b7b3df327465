#pragma once
// One row of an item's ascension bonuses: the bonus a higher rarity adds, its icon in that rarity's colours,
// and the lock shown while the item has not reached the rarity.

#include <string>
#include <vector>

#include "app/lark/TemplateInstanceList.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "settings/InventorySettings.h"

namespace wf::screens {

class AscensionBonusView : public Component {
public:
    // The localized description of the boost's type used as a format, its argument the boost's value for
    // the rarity at level 1 in the palette's upgrade green.
    static std::string Description(settings::ItemRarity rarity, const settings::RarityBoost& ascension);

    // Outline in the rarity's light colour, core in its dark one; the lock objects show exactly while the
    // bonus is not available.
    void Init(settings::ItemRarity rarity, const settings::RarityBoost& ascension, bool isAvailable);
    const std::string& DescriptionText() const { return _text; }
    void Setup(Image* outline, Image* core, Text* description, std::vector<GameObject*> locks) {
        _iconOutline.Reset(outline);
        _iconCore.Reset(core);
        _description.Reset(description);
        _lockObjects.clear();
        for (GameObject* lock : locks) _lockObjects.emplace_back(lock);
    }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _iconOutline;
    Ref<Image> _iconCore;
    Ref<Text> _description;
    std::vector<Ref<GameObject>> _lockObjects;
    std::string _text;

public:
    WF_SERIALIZABLE(AscensionBonusView, WF_FIELD(_iconOutline), WF_FIELD(_iconCore), WF_FIELD(_description),
                    WF_FIELD(_lockObjects))
};

// One row per ascension bonus, in the order given.
class AscensionBonusesList : public lark::TemplateInstanceList<AscensionBonusView> {
public:
    WF_SERIALIZABLE_BASES(AscensionBonusesList, lark::TemplateInstanceList<AscensionBonusView>)
};

}  // namespace wf::screens
