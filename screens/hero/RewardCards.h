#pragma once
// The two small reward cards of what is not a resource: an outfit item of the wardrobe and a building
// skin. The loot, prize and event preview screens place them among their reward elements. Each card asks
// its source for the icon's sprite name; an id the source does not know leaves the card without a sprite.

#include <memory>
#include <optional>
#include <string>

#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"

namespace wf::screens {

// Where the cards' icons come from: the wardrobe's outfit icons and the building views' skin icons.
class IOutfitIcons {
public:
    virtual ~IOutfitIcons() = default;
    // The sprite name of the outfit item's icon; none when the atlas does not hold it.
    virtual std::optional<std::string> GetItemIcon(const std::string& outfitId) const = 0;
};

class IBuildingSkinIcons {
public:
    virtual ~IBuildingSkinIcons() = default;
    virtual std::optional<std::string> GetBuildingViewSkinIcon(const std::string& skinId) const = 0;
};

class WardrobeItemCard : public Component {
public:
    // The icons of the game's wardrobe; none installed: every card stays without a sprite.
    static void SetIcons(std::shared_ptr<IOutfitIcons> icons);
    void Init(const std::string& outfitID);
    Image* Icon() const { return _icon.Get(); }
    void SetIcon(Image* icon) { _icon.Reset(icon); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;

public:
    WF_SERIALIZABLE(WardrobeItemCard, WF_FIELD(_icon))
};

class BuildingSkinCard : public Component {
public:
    static void SetIcons(std::shared_ptr<IBuildingSkinIcons> icons);
    void Init(const std::string& skinId);
    Image* Icon() const { return _icon.Get(); }
    void SetIcon(Image* icon) { _icon.Reset(icon); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;

public:
    WF_SERIALIZABLE(BuildingSkinCard, WF_FIELD(_icon))
};

}  // namespace wf::screens
