#pragma once
// The inventory's building blocks: the grid page that fits its column count to the screen and is padded
// with empty cards, and the tab that owns one page of cards (the base of the equipment, materials and
// backpacks tabs). Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/GridLayoutGroup.h"
#include "ui/controls/Tabs.h"

namespace wf::screens {

enum class InventoryTabType : std::int32_t { Equipment = 0, Materials = 1, Backpacks = 2 };

class InventoryPage : public Component {
public:
    GameObject* Root() const { return _root.Get(); }
    // The scroll content; null when the scene gives none.
    Transform* Content() const { return _content.Get(); }
    Transform* Grid() const { return _grid ? &_grid->GetTransform() : &GetTransform(); }
    int MinRows() const { return _minRows; }
    bool FillEmptySlots() const { return _fillEmptySlots; }
    // Computed on first use.
    int Columns();
    int MinElements() { return MinRows() * Columns(); }
    // Once: the columns that fit the nearest canvas's width, unless there is none or it is scaled down.
    void RecalculateSize();

    // The column count for a width: width / (spacing + cell), at least 1.
    static int ColumnsFor(float canvasWidth, float spacing, float cellWidth);
    // How many cards a page of `count` cards holds once filled: the first count at least minElements
    // that is a whole number of rows.
    static int FilledCount(int count, int minElements, int columns);

    void Setup(GameObject* root, int minRows, int columns, bool fillEmptySlots = true) {
        _root.Reset(root);
        _minRows = minRows;
        _columns = columns;
        _fillEmptySlots = fillEmptySlots;
    }
    void SetCellLayout(float cellWidth, float spacing) {
        _cellWidth = cellWidth;
        _spacing = spacing;
    }
    // The grid that lays the cards out: its cell width and spacing give the column count, which it then
    // keeps as its fixed column count.
    void SetGridLayout(GridLayoutGroup* gridLayout) { _gridLayout.Reset(gridLayout); }

protected:
    void Start() override { RecalculateSize(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _root;
    Ref<Transform> _content;
    Ref<GameObject> _grid;
    Ref<GridLayoutGroup> _gridLayout;
    int _minRows = 1;
    // Without a grid layout: the column count, cell width and horizontal spacing it would have.
    int _columns = 1;
    float _cellWidth = 0;
    float _spacing = 0;
    bool _fillEmptySlots = true;
    bool _isInitialized = false;

public:
    WF_SERIALIZABLE(InventoryPage, WF_FIELD(_root), WF_FIELD(_content), WF_FIELD(_grid),
                    WF_FIELD(_gridLayout), WF_FIELD(_minRows), WF_FIELD(_columns), WF_FIELD(_cellWidth),
                    WF_FIELD(_spacing), WF_FIELD(_fillEmptySlots))
};

// What the inventory needs of every tab alike.
class IInventoryTab {
public:
    virtual ~IInventoryTab() = default;
    virtual InventoryTabType Type() const = 0;
    virtual InventoryPage* Page() const = 0;
    virtual ui::TabButton* Tab() const = 0;
    virtual Event<InventoryTabType>& TabWasPressed() = 0;
};

template <class T>
class InventoryTab : public Component, public IInventoryTab {
public:
    Event<T*> CardWasPressed;

    InventoryPage* Page() const override { return _page.Get(); }
    ui::TabButton* Tab() const override { return _tab.Get(); }
    Event<InventoryTabType>& TabWasPressed() override { return _tabWasPressed; }
    const std::vector<T*>& Cards() const { return _cards; }
    T* CardSource() const { return _cardSource.Get(); }
    bool ShouldLoadContent() const { return _shouldLoadContent; }

    void SetupTab(T* cardSource, InventoryPage* page, ui::TabButton* tab, bool shouldLoadContent = true) {
        _cardSource.Reset(cardSource);
        _page.Reset(page);
        _tab.Reset(tab);
        _shouldLoadContent = shouldLoadContent;
        ConnectTab();
    }

    // A clone of the template under the page's grid, appended to the cards.
    T* CreateCard(const std::function<void(T*)>& initialize = {}) {
        Transform* parent = _page ? _page->Grid() : &GetTransform();
        T* card = _cardSource ? Instantiate(_cardSource.Get(), parent)
                              : GameObject::Create("card", parent)->template AddComponent<T>();
        card->gameObject()->SetActive(true);
        _cards.push_back(card);
        if (initialize) initialize(card);
        return card;
    }
    // Pads the page with cards from createCardFunc up to its minimum and a whole number of rows.
    void FillEmptySlots(const std::function<void()>& createCardFunc) {
        if (!_page || !_page->FillEmptySlots()) return;
        const int target = InventoryPage::FilledCount(static_cast<int>(_cards.size()), _page->MinElements(),
                                                      _page->Columns());
        while (static_cast<int>(_cards.size()) < target) createCardFunc();
    }
    void InvokeCardWasPressed(T* card) {
        if (CardWasPressed.HasHandlers()) CardWasPressed.Invoke(card);
    }

protected:
    void Awake() override { ConnectTab(); }
    void OnDestroy() override { _tabClick = {}; }
    bool WantsFrameCallbacks() const override { return false; }

    Ref<T> _cardSource;
    bool _shouldLoadContent = true;
    Ref<ui::TabButton> _tab;
    Ref<InventoryPage> _page;
    std::vector<T*> _cards;

private:
    // Every click of the tab button, also on the tab already shown.
    void ConnectTab() {
        _tabClick = {};
        if (_tab) _tabClick = _tab->onClick.Connect([this] { _tabWasPressed.Invoke(Type()); });
    }

    Event<InventoryTabType> _tabWasPressed;
    EventConnection _tabClick;
};

}  // namespace wf::screens
