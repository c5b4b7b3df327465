#pragma once
// A widget with a next and a previous button that steps through a list of values and shows the current
// one in a view, raising ValueChanged on every change. Without cycling the index stops at the ends and the
// buttons' state changers dim the button that cannot go further; with cycling it wraps around. The index
// is -1 until first set, and the buttons work only while the switcher is enabled.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/buttons/NimboButton.h"
#include "ui/controls/UIStateChanger.h"
#include "ui/core/CanvasGroupAlpha.h"
#include "ui/core/INimboUi.h"

namespace wf::ui {

template <class TData, class TView, class TSelf>
class ValueSwitcher : public Component, public INimboUi {
public:
    // Raised after each change with the value and the switcher.
    Event<TData, TSelf&> ValueChanged;

    float alpha() const override { return GroupAlpha(_canvasGroup); }
    void SetAlpha(float value) override { SetGroupAlpha(_canvasGroup, value); }
    Transform* transform() const override { return &GetTransform(); }

    int Index() const { return _index; }
    // Cycling wraps the position into the list; otherwise it is clamped to the list and the state
    // changers are told which ends are reached. A changed index redraws the view and raises ValueChanged.
    void SetIndex(int position) {
        const int old = _index;
        const int count = static_cast<int>(_values.size());
        if (_canCycleThrough && count > 0) {
            while (position < 0) position += count;
            _index = position % count;
        } else {
            _index = count == 0 ? -1 : std::clamp(position, 0, count - 1);
            if (_index != old) {
                if (UIStateChanger* next = _nextButtonStateChanger.Get())
                    next->ChangeState(_index < count - 1);
                if (UIStateChanger* previous = _previousButtonStateChanger.Get())
                    previous->ChangeState(_index > 0);
            }
        }
        if (_index != old) OnValueChanged();
    }
    int MaxIndex() const { return static_cast<int>(_values.size()) - 1; }

    // The value at the index clamped to the list (the first while the index is -1); the default value for
    // an empty list.
    TData Value() const {
        if (_values.empty()) return TData{};
        const int last = static_cast<int>(_values.size()) - 1;
        return _values[static_cast<std::size_t>(std::clamp(_index, 0, last))];
    }
    // Moves to the first element equal to v and redraws once more, whether or not the index moved; a
    // value not in the list is ignored.
    void SetValue(const TData& v) {
        auto found = std::find(_values.begin(), _values.end(), v);
        if (found == _values.end()) return;
        SetIndex(static_cast<int>(found - _values.begin()));
        OnValueChanged();
    }

    const std::vector<TData>& GetValuesList() const { return _values; }
    // Replaces the list; the index, the view and the buttons stay as they are.
    template <class Range>
    void SetValuesList(const Range& values) {
        _values.assign(std::begin(values), std::end(values));
    }

    void Next() { SetIndex(_index + 1); }
    void Previous() { SetIndex(_index - 1); }

    bool CanCycleThrough() const { return _canCycleThrough; }
    void SetCanCycleThrough(bool value) { _canCycleThrough = value; }
    // Designer data for a switcher built in code.
    void SetParts(CanvasGroup* group, NimboButton* next, NimboButton* previous, TView* view) {
        _canvasGroup.Reset(group);
        _nextButton.Reset(next);
        _previousButton.Reset(previous);
        _currentValueView.Reset(view);
    }
    void SetStateChangers(UIStateChanger* next, UIStateChanger* previous) {
        _nextButtonStateChanger.Reset(next);
        _previousButtonStateChanger.Reset(previous);
    }
    TView* CurrentValueView() const { return _currentValueView.Get(); }

protected:
    void OnEnable() override {
        if (NimboButton* next = _nextButton.Get()) {
            _subscribedNext = next;
            _nextSubscription = next->AddOnClick([this] { Next(); });
        }
        if (NimboButton* previous = _previousButton.Get()) {
            _subscribedPrevious = previous;
            _previousSubscription = previous->AddOnClick([this] { Previous(); });
        }
    }
    void OnDisable() override {
        if (NimboButton* next = _subscribedNext.Get()) next->RemoveOnClick(_nextSubscription);
        if (NimboButton* previous = _subscribedPrevious.Get()) previous->RemoveOnClick(_previousSubscription);
        _subscribedNext = nullptr;
        _subscribedPrevious = nullptr;
    }
    bool WantsFrameCallbacks() const override { return false; }

    // Shows the value in the view.
    virtual void RefreshView(TView& view, const TData& data) = 0;

private:
    void OnValueChanged() {
        if (TView* view = _currentValueView.Get())
            RefreshView(*view, Value());
        else
            Debug::LogError("ValueSwitcher on '" + GetGameObject().Name() +
                            "' has no view to show its value in.");
        ValueChanged.Invoke(Value(), static_cast<TSelf&>(*this));
    }

    Ref<CanvasGroup> _canvasGroup;
    std::vector<TData> _values;
    Ref<NimboButton> _nextButton;
    Ref<NimboButton> _previousButton;
    bool _canCycleThrough = false;
    Ref<UIStateChanger> _nextButtonStateChanger;
    Ref<UIStateChanger> _previousButtonStateChanger;
    Ref<TView> _currentValueView;
    int _index = -1;
    Ref<NimboButton> _subscribedNext;
    Ref<NimboButton> _subscribedPrevious;
    SubscriptionId _nextSubscription = 0;
    SubscriptionId _previousSubscription = 0;

public:
    WF_SERIALIZABLE(ValueSwitcher, WF_FIELD(_canvasGroup), WF_FIELD(_values), WF_FIELD(_nextButton),
                    WF_FIELD(_previousButton), WF_FIELD(_canCycleThrough), WF_FIELD(_nextButtonStateChanger),
                    WF_FIELD(_previousButtonStateChanger), WF_FIELD(_currentValueView))
};

}  // namespace wf::ui
