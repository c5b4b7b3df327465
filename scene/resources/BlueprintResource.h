#pragma once
// A blueprint lying in the world: collecting it unlocks the blueprint in the save. Made by
// BlueprintResourceFactory, whose templates are keyed by blueprint id, plus "Default" (for ids without a
// template of their own) and "Quest" (for every quest blueprint).

#include <string>

#include "engine/core/MathTypes.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"

namespace wf::scene {

class BlueprintResource : public BaseResource<std::string> {
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* Quest = "Quest";

    // A pick-up keyed "Quest" when isQuest, else by the id when the factory has a template of it, else
    // "Default", initialised for the blueprint at the position. None, with an error logged, when there is
    // no factory or no template of the key.
    static BlueprintResource* Create(const std::string& id, Vector3 position, bool isQuest);

    // Initialize(position, DontDestroy | DontWaste, "") (Initialized is raised before the id is set), then
    // remembers the blueprint id.
    void Initialize(const std::string& id, Vector3 position);
    using BaseResource::Initialize;

    const std::string& Id() const { return _id; }

protected:
    // Unlocks the blueprint.
    void OnCollected(Transform* target) override;

private:
    std::string _id;

public:
    using ResourceBase = BaseResource<std::string>;
    WF_SERIALIZABLE_DERIVED(BlueprintResource, ResourceBase, WF_FIELD(_id))
};

class BlueprintResourceFactory
    : public TypedFactory<BlueprintResourceFactory, BlueprintResource, std::string> {
public:
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = TypedFactory<BlueprintResourceFactory, BlueprintResource, std::string>;
    WF_SERIALIZABLE_BASES(BlueprintResourceFactory, FactoryType)
};

// The key a blueprint takes from a factory with these keys: "Quest" for quest blueprints, else the id
// when a template has it, else "Default".
std::string BlueprintFactoryKey(const std::vector<std::string>& types, const std::string& id, bool isQuest);

// The flying blueprint view between two resource holders (BlueprintResourceView, keyed like the
// blueprint factory through BlueprintFactoryKey) is one of the economy's resource views
// (economy/pickups).

}  // namespace wf::scene

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::scene::BlueprintResourceFactory,
                                             wf::scene::BlueprintResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::scene::BlueprintResourceFactory,
                                              wf::scene::BlueprintResourceFactory::Product,
                                              wf::scene::BlueprintResourceFactory::Key>;
