#pragma once
// A component that shows a variable number of copies of one template element under its own object: the
// screens fill it with one element per data item, and it makes, reuses, re-activates, hides or destroys
// element instances so that exactly the wanted number is shown. T is the element's component type; a
// concrete list derives from TemplateInstanceList<T> and registers itself as a component (T must be a
// registered component type too, or its clones would lack it).
//
// Two modes, per instance in the scene data:
// - destroy mode (`_destroyElements`, the default): removed elements are destroyed and leave the list,
//   which holds exactly the shown elements;
// - keep mode: removed elements are deactivated and kept for reuse; the shown elements are the leading
//   active run of the list (RemoveElement moves a removed element to the end to keep it so).
// Destroying an element takes effect at the end of the frame; the list forgets it at once. Events are
// raised only when they have handlers. Main thread only.

#include <algorithm>
#include <functional>
#include <ranges>
#include <vector>

#include "app/core/Exceptions.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"

namespace wf::lark {

template <class T>
class TemplateInstanceList : public Component {
public:
    using ElementCallback = std::function<void(T& element, int index, bool isNew)>;
    using AddCallback = std::function<void(T& element, bool isNew)>;

    Event<T&> ElementAdded;
    Event<T&> ElementWillBeRemoved;
    Event<int> CountChanged;

    bool DestroyElements() const { return _destroyElements; }
    void SetDestroyElements(bool value) { _destroyElements = value; }
    T* Source() const { return _source.Get(); }
    void SetSource(T* source) { _source.Reset(source); }

    // Destroy mode: the number of elements; keep mode: the index of the first hidden element (the number
    // of elements when none is hidden).
    int Count() const {
        if (_destroyElements) return Capacity();
        for (int i = 0; i < Capacity(); ++i)
            if (!IsShown(_elements[i].Get())) return i;
        return Capacity();
    }
    // The number of element instances held, shown or not.
    int Capacity() const { return int(_elements.size()); }
    // The instance at index, shown or not (null once destroyed from outside the list).
    T* Item(int index) const {
        CheckIndex(index);
        return _elements[index].Get();
    }
    T* operator[](int index) const { return Item(index); }

    // Every instance in order (in keep mode the hidden ones too).
    auto begin() const { return _elements.begin(); }
    auto end() const { return _elements.end(); }

    // Shows exactly count elements, the callback hearing each with its index and whether it was just made;
    // then raises CountChanged once for the result (ElementAdded is not raised).
    void Init(int count, const ElementCallback& callback = {}) {
        if (count < 0) count = 0;
        for (int index = 0; index < count; ++index) {
            bool isNew = false;
            if (T* element = GetElement(index, isNew); element && callback) callback(*element, index, isNew);
        }
        RemoveExcess(count);
        CountChanged.Invoke(Count());
    }
    // One element per item, in order.
    template <std::ranges::range Range, class Callback>
    void Init(const Range& data, Callback&& callback) {
        int index = 0;
        for (const auto& item : data) {
            bool isNew = false;
            if (T* element = GetElement(index, isNew)) callback(*element, item, index, isNew);
            ++index;
        }
        RemoveExcess(index);
        CountChanged.Invoke(Count());
    }

    // Shows one more element after the shown ones (in keep mode the first hidden one comes back).
    virtual void AddElement(const AddCallback& callback = {}) {
        bool isNew = false;
        T* element = GetElement(Count(), isNew);
        if (!element) return;
        if (callback) callback(*element, isNew);
        ElementAdded.Invoke(*element);
        CountChanged.Invoke(Count());
    }
    // One more element per item after the shown ones; CountChanged once at the end.
    template <std::ranges::range Range, class Callback>
    void AddElementsRange(const Range& data, Callback&& callback) {
        int index = Count();
        for (const auto& item : data) {
            bool isNew = false;
            if (T* element = GetElement(index, isNew)) callback(*element, item, index, isNew);
            ++index;
        }
        CountChanged.Invoke(index);
    }

    virtual void RemoveElement(T& element) {
        ElementWillBeRemoved.Invoke(element);
        auto it = std::find_if(_elements.begin(), _elements.end(),
                               [&](const Ref<T>& e) { return e.Get() == &element; });
        if (_destroyElements) {
            if (it != _elements.end()) _elements.erase(it);
            Object::Destroy(element.gameObject());
        } else {
            element.GetGameObject().SetActive(false);
            element.GetTransform().SetAsLastSibling();
            if (it != _elements.end()) {
                Ref<T> moved = *it;
                _elements.erase(it);
                _elements.push_back(moved);
            }
        }
        CountChanged.Invoke(Count());
    }

    virtual void RemoveElementAt(int index) {
        CheckIndex(index);
        T* element = _elements[index].Get();
        if (element) ElementWillBeRemoved.Invoke(*element);
        if (_destroyElements) {
            if (element) Object::Destroy(element->gameObject());
            _elements.erase(_elements.begin() + index);
        } else if (element) {
            element->GetGameObject().SetActive(false);
        }
        CountChanged.Invoke(Count());
    }

    virtual void ClearElements(bool riseRemoveEvents) {
        if (riseRemoveEvents) {
            const int shown = Count();
            for (int i = 0; i < shown && i < Capacity(); ++i)
                if (T* element = _elements[i].Get()) ElementWillBeRemoved.Invoke(*element);
        }
        for (const Ref<T>& ref : _elements) {
            T* element = ref.Get();
            if (!element) continue;
            if (_destroyElements)
                Object::Destroy(element->gameObject());
            else
                element->GetGameObject().SetActive(false);
        }
        if (_destroyElements) _elements.clear();
        CountChanged.Invoke(0);
    }

protected:
    TemplateInstanceList() = default;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static bool IsShown(const T* element) { return element && element->GetGameObject().ActiveSelf(); }

    void CheckIndex(int index) const {
        if (index < 0 || index >= Capacity()) throw app::ArgumentOutOfRangeException("index");
    }

    // The instance for a position: the one held there, activated, or a new clone of the source appended
    // under the list's object. Positions are asked for in order, so index never passes the end. An
    // instance destroyed from outside is replaced by a clone in its place.
    T* GetElement(int index, bool& isNew) {
        if (index < Capacity()) {
            if (T* element = _elements[index].Get()) {
                element->GetGameObject().SetActive(true);
                isNew = false;
                return element;
            }
        }
        T* clone = MakeClone();
        if (!clone) return nullptr;
        isNew = true;
        if (index < Capacity())
            _elements[index].Reset(clone);
        else
            _elements.emplace_back(clone);
        return clone;
    }

    T* MakeClone() {
        T* source = _source.Get();
        if (!source) {
            Debug::LogError("TemplateInstanceList on \"" + GetGameObject().Name() +
                            "\" has no source element to clone.");
            return nullptr;
        }
        Component* copy = InstantiateComponent(source, &GetTransform());
        T* clone = dynamic_cast<T*>(copy);
        if (!clone) {
            if (copy) Object::Destroy(copy->gameObject());
            Debug::LogError("TemplateInstanceList on \"" + GetGameObject().Name() +
                            "\" could not clone its source element (is its type registered?).");
            return nullptr;
        }
        clone->GetGameObject().SetActive(true);
        return clone;
    }

    void RemoveExcess(int count) {
        if (Capacity() == count) return;
        for (int i = Capacity() - 1; i >= count; --i) RemoveElementAt(i);
    }

    bool _destroyElements = true;
    Ref<T> _source;
    std::vector<Ref<T>> _elements;

public:
    WF_SERIALIZABLE(TemplateInstanceList, WF_FIELD(_destroyElements), WF_FIELD(_source), WF_FIELD(_elements))
};

}  // namespace wf::lark
