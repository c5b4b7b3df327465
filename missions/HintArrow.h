#pragma once
// Pooled markers that show the player where to go or what to tap: a world arrow over a point of the island
// (HintArrow, at most one live arrow per kind, shared by whoever asks for that kind) and a screen arrow over
// a UI element (HintArrowUI, one per owner). Their look and animation come with their template objects in
// the scene's HintArrowFactory and HintArrowUIFactory. Owners remove an arrow with its Destroy(), which hands
// it back to its factory.

#include <cstdint>
#include <string_view>

#include "engine/core/MathTypes.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "scene/factories/Factory.h"
#include "scene/factories/FactoryProduct.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::missions {

// Missions, the pier hint and the intro use Default; the wardrobe tutorial uses Purple.
enum class HintArrowType : std::int32_t { Default = 0, Purple = 1 };
WF_ENUM_NAMES(HintArrowType, Default, Purple)

class HintArrow : public scene::TypedFactoryProduct<HintArrowType> {
public:
    // The live arrow of the kind moved to the position, or a new one from the scene's factory placed there.
    // A second owner asking for the same kind gets the same arrow, so removing it removes it for both.
    // Null (logged) when the scene has no arrow factory or the kind has no template object.
    static HintArrow* Create(const Vector3& position, HintArrowType arrowType);
    // Whether a live arrow of the kind exists; when it does it is moved to the position and handed out.
    static bool IsArrowAlreadyExist(const Vector3& position, HintArrowType arrowType, HintArrow*& hintArrow);

    void Initialize(const Vector3& position);

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(HintArrow, scene::TypedFactoryProduct<HintArrowType>)
};

class HintArrowFactory : public scene::TypedFactory<HintArrowFactory, HintArrow, HintArrowType> {
public:
    using FactoryType = scene::TypedFactory<HintArrowFactory, HintArrow, HintArrowType>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(HintArrowFactory, FactoryType)
};

class HintArrowUI : public scene::FactoryProduct {
public:
    // Always a new arrow from the scene's UI arrow factory (several may be shown at once), placed at the
    // position. Null (logged) when the scene has no such factory or it has no template object.
    static HintArrowUI* Create(const Vector3& position);

    void Initialize(const Vector3& position);

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE(HintArrowUI)
};

class HintArrowUIFactory : public scene::Factory<HintArrowUIFactory, HintArrowUI> {
public:
    using FactoryType = scene::Factory<HintArrowUIFactory, HintArrowUI>;

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    WF_SERIALIZABLE_BASES(HintArrowUIFactory, FactoryType)
};

}  // namespace wf::missions

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::missions::HintArrowFactory,
                                             wf::missions::HintArrowFactory::Product>;
extern template class wf::scene::TypedFactory<wf::missions::HintArrowFactory,
                                              wf::missions::HintArrowFactory::Product,
                                              wf::missions::HintArrowFactory::Key>;
