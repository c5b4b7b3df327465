/*
 * Creates hint arrows by taking products from the scene's factories and placing them. A world
 * arrow is first looked for among the factory's active products and is taken new only when no live
 * one has its kind, while a UI arrow is taken without a search. Both Create methods pass on null
 * when no product comes back. The end of the file instantiates the typed factory's templates and
 * registers the components.
 */
#include "missions/HintArrow.h"

#include <string>

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"

namespace wf::missions {

HintArrow* HintArrow::Create(const Vector3& position, HintArrowType arrowType) {
    HintArrow* arrow = nullptr;
    // The search has already moved a found arrow to the position, so it is returned without a
    // second Initialize().
    if (IsArrowAlreadyExist(position, arrowType, arrow)) return arrow;
    arrow = economy::TakeProduct<HintArrowFactory>("HintArrow.Create", arrowType, nullptr);
    if (arrow) arrow->Initialize(position);
    return arrow;
}

bool HintArrow::IsArrowAlreadyExist(const Vector3& position, HintArrowType arrowType, HintArrow*& hintArrow) {
    // Cleared before the factory check, so the caller holds null after either false return.
    hintArrow = nullptr;
    HintArrowFactory* factory = HintArrowFactory::Instance();
    if (!factory) return false;
    for (const Ref<HintArrow>& active : factory->ActiveProducts()) {
        if (!active || active->Type() != arrowType) continue;
        hintArrow = active.Get();
        hintArrow->Initialize(position);
        return true;
    }
    return false;
}

void HintArrow::Initialize(const Vector3& position) {
    GetTransform().SetPosition(position);
}

HintArrowUI* HintArrowUI::Create(const Vector3& position) {
    HintArrowUI* arrow = economy::TakeProduct<HintArrowUIFactory>("HintArrowUI.Create", nullptr);
    if (arrow) arrow->Initialize(position);
    return arrow;
}

void HintArrowUI::Initialize(const Vector3& position) {
    GetTransform().SetPosition(position);
}

}  // namespace wf::missions

// These definitions pair with the extern template declarations in the header, which keep other
// files from instantiating the same code.
template class wf::scene::FactoryBase<wf::missions::HintArrowFactory,
                                      wf::missions::HintArrowFactory::Product>;
template class wf::scene::TypedFactory<wf::missions::HintArrowFactory,
                                       wf::missions::HintArrowFactory::Product,
                                       wf::missions::HintArrowFactory::Key>;

WF_COMPONENT(wf::missions::HintArrow, "HintArrow");
WF_COMPONENT(wf::missions::HintArrowFactory, "HintArrowFactory");
WF_COMPONENT(wf::missions::HintArrowUI, "HintArrowUI");
WF_COMPONENT(wf::missions::HintArrowUIFactory, "HintArrowUIFactory");
