#pragma once
// Lays out item clones in a row along an axis, centred on the object: item i of n sits at
// axis x margin x (i - (n - 1) / 2) in the object's space. At start, when it holds no items yet, it makes
// `_multiplications` clones of the template under itself and aligns them.

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/MathSerializers.h"

namespace wf::lark {

class Aligner : public Component {
public:
    void Align();

    void SetItemTemplate(Transform* itemTemplate) { _itemTemplate.Reset(itemTemplate); }
    void SetMultiplications(int count) { _multiplications = count; }
    void SetMargin(float margin) { _margin = margin; }
    void SetAxis(Vector3 axis) { _axis = axis; }
    const std::vector<Ref<Transform>>& Items() const { return _items; }
    void SetItems(std::vector<Ref<Transform>> items) { _items = std::move(items); }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Transform> _itemTemplate;
    int _multiplications = 0;
    float _margin = 1;
    Vector3 _axis{1, 0, 0};
    std::vector<Ref<Transform>> _items;

public:
    WF_SERIALIZABLE(Aligner, WF_FIELD(_itemTemplate), WF_FIELD(_multiplications), WF_FIELD(_margin),
                    WF_FIELD(_axis), WF_FIELD(_items))
};

}  // namespace wf::lark
