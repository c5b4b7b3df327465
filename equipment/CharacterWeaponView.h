#pragma once
// The model of one weapon id, in the hero's hands, on a weapon pick-up or on a display model. Pooled by
// CharacterWeaponViewFactory, keyed by the weapon id: Create hands one out under a parent and fits it
// there (the parent's render layer for the view and its children, no offset, unit scale; on the hero
// screen transparent outlines; its trail off); Destroy returns it to the pool.

#include <string>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/serialization/Describe.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::equipment {

class CharacterWeaponView : public scene::TypedFactoryProduct<std::string> {
    using Base = scene::TypedFactoryProduct<std::string>;

public:
    // A view of the weapon id under the parent, fitted there; none, with an error logged, without a
    // factory or a template of the id.
    static CharacterWeaponView* Create(const std::string& type, Transform& parent);
    // The weapon's streak, none for a weapon without one; the hand that holds it flashes it.
    TrailRenderer* Trail() const { return _trail.Get(); }
    void SetTrailEnabled(bool value) {
        if (_trail) _trail->SetEmitting(value);
    }
    void SetTrail(TrailRenderer* trail) { _trail.Reset(trail); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<TrailRenderer> _trail;

public:
    WF_SERIALIZABLE_DERIVED(CharacterWeaponView, Base, WF_FIELD(_trail))
};

class CharacterWeaponViewFactory
    : public scene::TypedFactory<CharacterWeaponViewFactory, CharacterWeaponView, std::string> {
public:
    using FactoryType = scene::TypedFactory<CharacterWeaponViewFactory, CharacterWeaponView, std::string>;
    WF_SERIALIZABLE_BASES(CharacterWeaponViewFactory, FactoryType)
};

}  // namespace wf::equipment

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::equipment::CharacterWeaponViewFactory,
                                             wf::equipment::CharacterWeaponViewFactory::Product>;
extern template class wf::scene::TypedFactory<wf::equipment::CharacterWeaponViewFactory,
                                              wf::equipment::CharacterWeaponViewFactory::Product,
                                              wf::equipment::CharacterWeaponViewFactory::Key>;
