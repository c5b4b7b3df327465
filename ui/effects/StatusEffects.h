#pragma once
// Small status effects of screens. ItemAscensionVfxBrush colours the item-ascension effect from a rarity
// colour scheme: the border with the palette's light colour (2), the corners with its dark colour (3) and
// the triangle with its base colour (0). VipStatusItem shows its object, when it starts, exactly when the
// store reports an active subscription; it does not follow later changes.

#include "app/lark/ColorScheme.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"

namespace wf::ui {

class ItemAscensionVfxBrush : public Component {
public:
    static constexpr int kBase = 0;
    static constexpr int kLight = 2;
    static constexpr int kDark = 3;

    void SetColors(const lark::ColorScheme& colors);
    void Setup(Image* border, Image* corners, Image* triangle);
    const Image* Border() const { return _border.Get(); }
    const Image* Corners() const { return _corners.Get(); }
    const Image* Triangle() const { return _triangle.Get(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _border;
    Ref<Image> _corners;
    Ref<Image> _triangle;

public:
    WF_SERIALIZABLE(ItemAscensionVfxBrush, WF_FIELD(_border), WF_FIELD(_corners), WF_FIELD(_triangle))
};

class VipStatusItem : public Component {
protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace wf::ui
