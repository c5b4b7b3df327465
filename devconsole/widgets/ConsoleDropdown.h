/*
 * Ties a list of typed items to an engine dropdown and keeps the selection in one place. Each item
 * shares its option record with the list the control shows, so item edits reach that list without
 * copying. A user's pick and a selection by code both end in SelectIndex, which stores index and
 * value and has UpdateView write them to the control and the view. A concrete dropdown passes
 * itself as TSelf, so chained calls return its own type. The Add functions create the object, keep
 * it with its view and put it into the container.
 */
#pragma once
// The console's dropdowns: a list of items (a value and the text the list shows), the selected item's
// index and value, and a caption showing the selected item's text or "<none>". Only the user's pick raises
// ValueChanged; a selection by code changes the caption silently, and a value no item has clears the
// selection. Adding or removing items leaves the selection as it was. The opened list is at most MaxLines
// rows high (10 unless set) and scrolls so that the selected item lies near its middle. An enumeration
// dropdown left empty fills itself with every named constant on its first selection or at the console's
// next opening.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "devconsole/shell/IDevConsole.h"
#include "devconsole/widgets/ConsoleWidget.h"
#include "engine/core/Culture.h"
#include "engine/core/Event.h"
#include "engine/core/NumberFormat.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Scrollbar.h"

namespace wf::devconsole {

// Holds the engine control and what must outlast a selection call: the row limit and the caption
// to restore. It knows nothing of items or values; DropdownBase pushes the caption in after each
// selection.
class DropdownView : public BaseWidgetView {
public:
    static constexpr const char* kTemplate = "Controls/DropdownView";
    static DropdownView* CreateView();

    wf::Dropdown* Dropdown() const { return _dropdown.Get(); }
    wf::LayoutElement* LayoutElement() const { return _layoutElement.Get(); }
    int MaxLines() const { return _maxLines; }
    // Sizes the list template to that many rows of the dropdown's preferred height.
    void SetMaxLines(int lines);
    const std::optional<std::string>& InitialValueText() const { return _initialValueText; }
    void SetInitialValueText(std::string text) { _initialValueText = std::move(text); }

protected:
    void Start() override;
    void Update() override;
    // Update has to run once after Start to restore the caption; after that it returns at once.
    bool WantsFrameCallbacks() const override { return true; }

private:
    Ref<wf::Dropdown> _dropdown;
    Ref<wf::LayoutElement> _layoutElement;
    // Zero rather than the default limit, because SetMaxLines ignores an unchanged number: the
    // constructor's call with 10 must get through to size the template.
    int _maxLines = 0;
    std::optional<std::string> _initialValueText;
    // The caption is written again on the frame after the first start, over the control's own.
    bool _restorePending = false;

public:
    WF_SERIALIZABLE_DERIVED(DropdownView, BaseWidgetView, WF_FIELD(_dropdown), WF_FIELD(_layoutElement))
};

// On the list template: each opened list scrolls to show the selected option near its middle.
class DropdownViewAutoscroll : public UIBehaviour {
protected:
    void OnEnable() override;
    // All the work is done in OnEnable, so no frame calls are needed.
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<DropdownView> _view;
    Ref<Scrollbar> _scrollbar;
    bool _done = false;

public:
    WF_SERIALIZABLE(DropdownViewAutoscroll, WF_FIELD(_view), WF_FIELD(_scrollbar))
};

// The scrollbar position that shows the selected option near the middle of a list of maxLines rows; none
// when every option fits.
std::optional<float> AutoscrollPosition(int selected, int optionCount, int maxLines,
                                        Scrollbar::Direction direction);

// One value with its option record. The record is held by shared pointer and the control's list
// holds the same one, so SetText on an item already added changes the list's text as well. The
// caption follows only at the next selection. A copy of an item shares the record too, so setting
// the text of one sets it for both.
template <class T>
class DropdownItem {
public:
    DropdownItem() : _option(std::make_shared<Dropdown::OptionData>()) {}
    explicit DropdownItem(T value, std::string text = {}) : DropdownItem() {
        Value = std::move(value);
        _option->text = std::move(text);
    }

    const std::shared_ptr<Dropdown::OptionData>& DropdownOption() const { return _option; }
    const std::string& Text() const { return _option->text; }
    void SetText(std::string text) { _option->text = std::move(text); }

    // A dropdown copies this when the item is selected; changing it later does not change the
    // dropdown's Value().
    T Value{};

private:
    std::shared_ptr<Dropdown::OptionData> _option;
};

// The items of one dropdown and, index for index, the option records its control shows.
template <class T>
class DropdownItemsCollection {
public:
    using Item = std::shared_ptr<DropdownItem<T>>;
    virtual ~DropdownItemsCollection() = default;

    // The very list the control shows.
    const std::shared_ptr<Dropdown::OptionList>& OptionsList() const { return _dropdownOptions; }

    // Throws std::out_of_range for a bad index; a negative one becomes a huge unsigned number and
    // throws as well.
    const Item& operator[](int index) const { return _items.at(std::size_t(index)); }
    // Replaces the item at index; its text is taken as it is.
    void Set(int index, Item item) {
        // The checked access comes first, so a bad index throws before either list has changed.
        // The item must not be null, and unlike Insert this generates no text for an empty one.
        _dropdownOptions->at(std::size_t(index)) = item->DropdownOption();
        _items.at(std::size_t(index)) = std::move(item);
    }
    int Count() const { return int(_items.size()); }
    bool IsReadOnly() const { return false; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    // Compares pointers, not contents: another item with the same value and text is not found.
    // IndexOfValue searches by value.
    int IndexOf(const Item& item) const {
        for (int i = 0; i < Count(); ++i)
            if (_items[std::size_t(i)] == item) return i;
        return -1;
    }
    bool Contains(const Item& item) const { return IndexOf(item) >= 0; }
    void Add(Item item) { Insert(Count(), std::move(item)); }
    void Insert(int index, Item item) {
        if (index < 0 || index > Count()) throw std::out_of_range("DropdownItemsCollection::Insert");
        // Done before both insertions, so an item without text has its generated one by the time
        // it is in the list. The item must not be null.
        ValidateItem(*item);
        // Both lists get the entry at the same index, since the control reports a pick only by its
        // index. Count() is a valid index here and appends.
        _dropdownOptions->insert(_dropdownOptions->begin() + index, item->DropdownOption());
        _items.insert(_items.begin() + index, std::move(item));
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) throw std::out_of_range("DropdownItemsCollection::RemoveAt");
        _items.erase(_items.begin() + index);
        _dropdownOptions->erase(_dropdownOptions->begin() + index);
    }
    bool Remove(const Item& item) { return RemoveFound(IndexOf(item)); }
    void Clear() {
        _items.clear();
        // Emptied in place, not replaced, because the control was given this very list.
        _dropdownOptions->clear();
    }

    // The first match wins: with the values 5, 7, 5 a search for 5 gives 0, so the last item can
    // be selected only by its index.
    int IndexOfValue(const T& value) const {
        for (int i = 0; i < Count(); ++i)
            if (_items[std::size_t(i)]->Value == value) return i;
        return -1;
    }
    bool ContainsValue(const T& value) const { return IndexOfValue(value) >= 0; }
    // An empty text is replaced by the generated one.
    void Add(T value, std::string text = {}) {
        Add(std::make_shared<DropdownItem<T>>(std::move(value), std::move(text)));
    }
    void Insert(int index, T value, std::string text = {}) {
        Insert(index, std::make_shared<DropdownItem<T>>(std::move(value), std::move(text)));
    }
    bool RemoveValue(const T& value) { return RemoveFound(IndexOfValue(value)); }

protected:
    // Called only for items inserted with an empty text. An enumeration value gives its name, or
    // its number if it has none; an integer is written in decimal by the current culture's rules;
    // any other type must convert to std::string.
    virtual std::string GenerateItemText(const DropdownItem<T>& item) const {
        if constexpr (std::is_enum_v<T>) {
            if constexpr (ser::NamedEnum<T>)
                return ser::NameOrNumber(item.Value);
            else
                return std::to_string(static_cast<std::int64_t>(item.Value));
        } else if constexpr (std::is_integral_v<T>) {
            return ToString(item.Value, "D", CultureInfo::CurrentCulture());
        } else {
            return std::string(item.Value);
        }
    }
    void ValidateItem(DropdownItem<T>& item) const {
        // The text is stored in the item itself, so it is generated once and does not change with
        // a later change of the value or the culture.
        if (item.Text().empty()) item.SetText(GenerateItemText(item));
    }

private:
    bool RemoveFound(int index) {
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    std::vector<Item> _items;
    // Made once with the collection and then edited in place; each index here must match the same
    // index in _items.
    std::shared_ptr<Dropdown::OptionList> _dropdownOptions = std::make_shared<Dropdown::OptionList>();
};

class IntDropdownItemsCollection final : public DropdownItemsCollection<int> {};
class StringDropdownItemsCollection final : public DropdownItemsCollection<std::string> {};
template <class T>
class EnumDropdownItemsCollection final : public DropdownItemsCollection<T> {};

// The selection logic shared by the concrete dropdowns. TSelf must be the deriving class itself,
// as Self() casts to it unchecked. Copying is ruled out because the handler connected in the
// constructor captures this.
template <class TSelf, class TItemsCollection, class TValue>
class DropdownBase : public virtual IConsoleInteractableWidget,
                     public IValueApi<TValue>,
                     public IValueChangedApi<TSelf>,
                     public LayoutElementSizes {
public:
    static constexpr int DefaultMaxLines = 10;
    DropdownBase(const DropdownBase&) = delete;
    DropdownBase& operator=(const DropdownBase&) = delete;
    ~DropdownBase() override = default;

    wf::RectTransform* RectTransform() const final { return _view ? _view->RectTransform() : nullptr; }
    bool Visible() const final { return _view && _view->Visible(); }
    void SetVisible(bool visible) final {
        if (_view) _view->SetVisible(visible);
    }
    bool Interactable() const final { return Control() && Control()->Interactable(); }
    void SetInteractable(bool interactable) final {
        if (Control()) Control()->SetInteractable(interactable);
    }

    TValue Value() const final { return _value; }
    // Selects the first item with the value (none: no selection); raises nothing.
    void SetValue(TValue value) final { SelectValue(value, false, true); }
    Event<TSelf&>& ValueChanged() final { return _valueChanged; }

    // What Value() returns while nothing is selected. For an int dropdown that is 0, the same as a
    // selected item with value 0; HasValue() tells the two apart.
    virtual TValue UndefinedValue() const { return TValue{}; }
    virtual std::string UndefinedValueText() const { return "<none>"; }

    int MaxLines() const { return _view ? _view->MaxLines() : 0; }
    TSelf& SetMaxLines(int lines) {
        if (_view) _view->SetMaxLines(lines);
        return Self();
    }
    // Edits made through this reach the control's list directly but do not touch the selected
    // index, the value or the caption.
    TItemsCollection& Items() const { return *_items; }
    // Clears the selection silently, as the old index means nothing in the new collection. Null
    // gives a new empty collection, so _items is never left null here.
    void SetItems(std::shared_ptr<TItemsCollection> items) {
        SetItemsCollection(std::move(items), false, false);
    }
    int SelectedItemIndex() const { return _selectedItemIndex; }
    // An index at or beyond the items is logged and changes nothing; a negative one clears the selection.
    TSelf& SetSelectedItemIndex(int index) {
        SelectIndex(index, false, true);
        return Self();
    }
    bool HasValue() const { return _selectedItemIndex >= 0; }

    TSelf& AddItem(TValue value, std::string text = {}) {
        _items->Add(std::move(value), std::move(text));
        return Self();
    }
    TSelf& AddItems(std::initializer_list<TValue> values) {
        for (const TValue& value : values) _items->Add(value);
        return Self();
    }
    TSelf& AddItems(std::initializer_list<std::pair<TValue, std::string>> pairs) {
        for (const auto& [value, text] : pairs) _items->Add(value, text);
        return Self();
    }
    template <class Range>
    TSelf& AddItems(const Range& values) {
        for (const auto& entry : values) {
            // Entries with first and second, such as those of a map, supply value and text;
            // anything else is taken as a bare value and gets a generated text.
            if constexpr (requires {
                              entry.first;
                              entry.second;
                          })
                _items->Add(entry.first, entry.second);
            else
                _items->Add(entry);
        }
        return Self();
    }

    DropdownView& View() const { return *_view; }
    // The caption as shown.
    std::string Caption() const {
        return Control() && Control()->CaptionText() ? Control()->CaptionText()->GetText() : std::string();
    }

protected:
    // Virtual calls made here reach this class's own versions, so a new dropdown starts with the
    // undefined value and text defined above, whatever a derived class overrides. Filling is off
    // for the same reason, and nothing is raised because the derived object does not exist yet.
    DropdownBase() : _view(DropdownView::CreateView()) {
        SetItemsCollection(std::make_shared<TItemsCollection>(), false, false);
        if (Control())
            _relay = Control()->onValueChanged.Connect([this](int index) { OnValueChanged(index); });
        if (_view) _view->SetMaxLines(DefaultMaxLines);
    }

    // Called when a selection by code finds the collection empty. The int and string dropdowns
    // keep this version and stay empty.
    virtual void FillItems() {}
    bool Empty() const { return !_items || _items->Count() == 0; }

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
    wf::Dropdown* Control() const { return _view ? _view->Dropdown() : nullptr; }
    wf::LayoutElement* Element() const { return _view ? _view->LayoutElement() : nullptr; }
    wf::LayoutElement* SizedElement() const final { return Element(); }

    void OnValueChanged(int index) {
        // The control's own reports during UpdateView are not picks by the user; without this they
        // would select again and raise ValueChanged.
        if (_dismissUiViewEvents) return;
        SelectIndex(index, true, false);
    }

    // The path every selection takes. It does not compare with the previous index, so a pick of
    // the item already selected raises ValueChanged again if the control reports it.
    void SelectIndex(int index, bool raiseValueChanged, bool initItemsIfRequired) {
        // An enumeration's FillItems selects index 0 through this same method; the nested call
        // finds items and does not fill again. SetSelectedItemIndex(2) on an empty one thus fills,
        // selects 0, then goes on to 2. If 2 is beyond the last constant, the selection stays at
        // 0.
        if (initItemsIfRequired && Empty()) FillItems();
        TValue value = UndefinedValue();
        if (index < 0) {
            index = -1;
        } else if (index >= _items->Count()) {
            Debug::LogError("Dropdown: no item at index " + std::to_string(index) + " of " +
                            std::to_string(_items->Count()) + "; the selection stays as it was");
            return;
        } else {
            value = (*_items)[index]->Value;
        }
        // Index and value are stored before UpdateView, which takes the caption from the index and
        // may run handlers that read both.
        _selectedItemIndex = index;
        _value = std::move(value);
        UpdateView(raiseValueChanged);
    }

    void SelectValue(const TValue& value, bool raiseValueChanged, bool initItemsIfRequired) {
        // Filling must come before the search, or the value would be looked up in an empty
        // collection and the selection cleared. The call below therefore passes false for it.
        if (initItemsIfRequired && Empty()) FillItems();
        SelectIndex(_items->IndexOfValue(value), raiseValueChanged, false);
    }

    void SetItemsCollection(std::shared_ptr<TItemsCollection> items, bool raiseValueChanged,
                            bool initItemsIfRequired) {
        _items = items ? std::move(items) : std::make_shared<TItemsCollection>();
        // The control gets the new list before the selection is reset, so the index written next
        // refers to that list.
        if (Control()) Control()->SetOptions(_items->OptionsList());
        SelectIndex(-1, raiseValueChanged, initItemsIfRequired);
    }

    // Writes the stored selection to the control, then to the view, and raises the event last, so
    // a handler sees everything up to date and may itself select another item.
    void UpdateView(bool raiseValueChanged) {
        _dismissUiViewEvents = true;
        std::string caption = HasValue() ? (*_items)[_selectedItemIndex]->Text() : UndefinedValueText();
        if (Control()) {
            Control()->SetValueWithoutNotify(_selectedItemIndex);
            // Written after the control's value, so that this text is the one that stays,
            // including the undefined text at index -1.
            if (Control()->CaptionText()) Control()->CaptionText()->SetText(caption);
        }
        if (_view) _view->SetInitialValueText(std::move(caption));
        _dismissUiViewEvents = false;
        if (raiseValueChanged) _valueChanged.Invoke(Self());
    }

    Ref<DropdownView> _view;
    std::shared_ptr<TItemsCollection> _items;
    int _selectedItemIndex = -1;
    // A copy taken at selection, so it stays valid when the selected item is removed.
    TValue _value{};
    bool _dismissUiViewEvents = false;
    Event<TSelf&> _valueChanged;
    EventConnection _relay;
};

class IntDropdown final : public DropdownBase<IntDropdown, IntDropdownItemsCollection, int> {};
class StringDropdown final : public DropdownBase<StringDropdown, StringDropdownItemsCollection, std::string> {
};

// A dropdown over an enumeration with registered names. Items added by hand keep it from filling
// itself, which is how a list of only some constants is made.
template <ser::NamedEnum T>
class EnumDropdown final : public DropdownBase<EnumDropdown<T>, EnumDropdownItemsCollection<T>, T>,
                           public IConsoleOpeningHandler {
    using Base = DropdownBase<EnumDropdown<T>, EnumDropdownItemsCollection<T>, T>;

public:
    // Every named constant, by value as an unsigned number (negative values last).
    EnumDropdown& AddAllEnumItems() {
        auto entries = ser::EnumNames<T>().Entries();
        // A stable sort keeps constants that share a value in the order of the name table.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            using U = std::make_unsigned_t<std::underlying_type_t<T>>;
            // With a 32-bit underlying type -1 compares as 4294967295, so -1, 0, 2 are listed as
            // 0, 2, -1.
            return static_cast<U>(a.value) < static_cast<U>(b.value);
        });
        // Added to whatever is already there; a second call lists each constant twice.
        for (const auto& entry : entries) this->Items().Add(entry.value);
        return *this;
    }
    // Only the first item with the value.
    EnumDropdown& RemoveItem(T value) {
        this->Items().RemoveValue(value);
        return *this;
    }
    EnumDropdown& RemoveItems(std::initializer_list<T> values) {
        // Each listed value removes one item, so a value given twice removes two items that carry
        // it.
        for (T value : values) this->Items().RemoveValue(value);
        return *this;
    }
    // The emptied list fills itself again at the next selection by code or opening of the console.
    EnumDropdown& RemoveAllItems() {
        this->Items().Clear();
        return *this;
    }

    void OnConsoleOpening() override {
        if (this->Empty()) FillItems();
    }

protected:
    void FillItems() override {
        AddAllEnumItems();
        // The first constant becomes the selection, silently. An empty dropdown whose console
        // opens therefore goes from no value to HasValue() without raising ValueChanged.
        if (this->Items().Count() > 0) this->SetSelectedItemIndex(0);
    }
};

namespace DropdownDetail {
template <class D>
D& Add(IConsoleContainerWidget& container) {
    auto made = std::make_shared<D>();
    // Read before the move below, which leaves made empty.
    wf::RectTransform* rect = made->RectTransform();
    // The reference stays usable after this function because the object is handed over to be kept
    // with its view.
    D& kept = KeepWithView(std::move(made), rect);
    container.AddWidget(&kept);
    return kept;
}
IConsoleContainerWidget& Row(IConsoleContainerWidget& container, const std::string& title);
}  // namespace DropdownDetail

namespace IntDropdownExtensions {
IntDropdown& AddIntDropdown(IConsoleContainerWidget& container);
IntDropdown& AddIntDropdownProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace IntDropdownExtensions

namespace StringDropdownExtensions {
StringDropdown& AddStringDropdown(IConsoleContainerWidget& container);
StringDropdown& AddStringDropdownProperty(IConsoleContainerWidget& container, const std::string& title);
}  // namespace StringDropdownExtensions

namespace EnumDropdownExtensions {
template <class T>
EnumDropdown<T>& AddEnumDropdown(IConsoleContainerWidget& container) {
    return DropdownDetail::Add<EnumDropdown<T>>(container);
}
template <class T>
EnumDropdown<T>& AddEnumDropdownProperty(IConsoleContainerWidget& container, const std::string& title) {
    return AddEnumDropdown<T>(DropdownDetail::Row(container, title));
}
}  // namespace EnumDropdownExtensions

}  // namespace wf::devconsole
