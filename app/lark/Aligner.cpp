/*
 * Spreads items evenly along an axis, first creating them from a template when the list is empty.
 */
#include "app/lark/Aligner.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"

namespace wf::lark {

void Aligner::Start() {
    if (!_items.empty() || !_itemTemplate || _multiplications <= 0) return;
    std::vector<Ref<Transform>> items;
    items.reserve(std::size_t(_multiplications));
    for (int i = 0; i < _multiplications; ++i)
        items.emplace_back(wf::Instantiate(_itemTemplate.Get(), &GetTransform()));
    _items = std::move(items);
    Align();
}

void Aligner::Align() {
    const int n = int(_items.size());
    if (n < 1) return;
    // Four items give middle 1.5 and factors -1.5, -0.5, 0.5 and 1.5, which centres the row on the
    // local origin.
    const float middle = float(n - 1) / 2.0f;
    // A missing item still counts, so its slot stays empty.
    for (int i = 0; i < n; ++i)
        if (Transform* item = _items[i].Get()) item->SetLocalPosition(_axis * _margin * (float(i) - middle));
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::Aligner, "Aligner");
