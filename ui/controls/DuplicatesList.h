#pragma once
// A list that clones its first item (the template) to a requested count: Init reuses the items it has,
// clones the template's object under the template's parent for the missing ones and destroys the extra
// ones, calling the given initialiser on each item with its index.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"

namespace wf::ui {

template <class T>
class DuplicatesList : public Component {
public:
    using InitItem = std::function<void(T& item, int index)>;

    T* operator[](int index) const { return _items.at(static_cast<std::size_t>(index)).Get(); }
    int Count() const { return static_cast<int>(_items.size()); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // With isFirstItemProcessedLast the template's initialiser runs after every other item's. A total
    // below 1 removes the template itself; callers pass at least 1.
    void Init(int total, const InitItem& initItem = {}, bool isFirstItemProcessedLast = false) {
        if (_items.empty() || !_items[0]) {
            Debug::LogError(GetGameObject().Name() +
                            ": Set at least 1 item for Duplicates List to clone from!");
            return;
        }
        T& first = *_items[0].Get();
        if (initItem && !isFirstItemProcessedLast) initItem(first, 0);
        for (int index = 1; index < total; ++index) {
            T* item = index < Count() ? _items[static_cast<std::size_t>(index)].Get() : nullptr;
            if (index >= Count()) {
                item = Instantiate(&first, first.GetTransform().Parent());
                _items.emplace_back(item);
            }
            if (item && initItem) initItem(*item, index);
        }
        if (initItem && isFirstItemProcessedLast) initItem(first, 0);
        const std::size_t keep = total < 0 ? 0 : static_cast<std::size_t>(total);
        while (_items.size() > keep) {
            if (T* extra = _items[keep].Get()) Object::Destroy(&extra->GetGameObject());
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(keep));
        }
    }

    void SetItems(std::vector<T*> items) { _items.assign(items.begin(), items.end()); }

protected:
    void Awake() override {
        if (_items.empty())
            Debug::LogError(GetGameObject().Name() +
                            ": Set at least 1 item for Duplicates List to clone from!");
    }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<T>> _items;

public:
    WF_SERIALIZABLE(DuplicatesList, WF_FIELD(_items))
};

}  // namespace wf::ui
