/*
 * Pairs collections with scheme colours by index; replacing the collections paints nothing until
 * Refresh runs again.
 */
#include "app/lark/ColorSchemeComponent.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::lark {

void ColorSchemeComponent::SetColorScheme(std::shared_ptr<lark::ColorScheme> scheme) {
    _colorScheme = std::move(scheme);
    Refresh();
}

void ColorSchemeComponent::Refresh() {
    if (!_colorScheme) return;
    for (int i = 0; i < int(_graphic.size()); ++i) {
        // Without this stop Item would return white for the missing colours and repaint the
        // surplus collections.
        if (i >= _colorScheme->Length()) break;
        const GraphicCollection& collection = _graphic[i];
        for (int j = 0; j < collection.Length(); ++j)
            if (Graphic* graphic = collection.Item(j)) graphic->SetColor(_colorScheme->Item(i));
    }
}

}  // namespace wf::lark

WF_COMPONENT(wf::lark::ColorSchemeComponent, "ColorSchemeComponent");
