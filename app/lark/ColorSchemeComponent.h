#pragma once
// Paints groups of UI graphics from a colour scheme: collection i takes colour i. Collections beyond the
// scheme's length are left as they are. It paints once when created and whenever it is given a scheme.

#include <memory>
#include <vector>

#include "app/lark/ColorScheme.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace wf::lark {

// The graphics one colour of the scheme goes to.
class GraphicCollection {
public:
    GraphicCollection() = default;
    explicit GraphicCollection(std::vector<Ref<Graphic>> graphics) : _graphic(std::move(graphics)) {}

    int Length() const { return int(_graphic.size()); }
    // The graphic at index (null once destroyed).
    Graphic* Item(int index) const { return _graphic.at(index).Get(); }

private:
    std::vector<Ref<Graphic>> _graphic;

public:
    WF_SERIALIZABLE(GraphicCollection, WF_FIELD(_graphic))
};

class ColorSchemeComponent : public UIBehaviour {
public:
    const std::shared_ptr<lark::ColorScheme>& GetColorScheme() const { return _colorScheme; }
    // Stores the scheme and paints at once.
    void SetColorScheme(std::shared_ptr<lark::ColorScheme> scheme);
    void SetCollections(std::vector<GraphicCollection> collections) { _graphic = std::move(collections); }
    const std::vector<GraphicCollection>& Collections() const { return _graphic; }

    void Refresh();

protected:
    void Awake() override { Refresh(); }
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<GraphicCollection> _graphic;
    std::shared_ptr<lark::ColorScheme> _colorScheme;

public:
    WF_SERIALIZABLE(ColorSchemeComponent, WF_FIELD(_graphic), WF_FIELD(_colorScheme))
};

}  // namespace wf::lark
