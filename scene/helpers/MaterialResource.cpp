/*
 * Builds render and physics materials from JSON resources. Both loaders fetch the document through
 * Resources::LoadJson and turn a standard exception during reading into a logged error and a null
 * result. Render materials are made anew on each call, while physics materials are shared through
 * a static map of weak pointers.
 */
#include "scene/helpers/MaterialResource.h"

#include <exception>
#include <map>
#include <string>

#include "engine/core/Format.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::scene {

namespace {

// A missing or non-numeric entry reads as 0, so a short array needs no check by the caller.
float Component(const nlohmann::json& values, std::size_t i) {
    return i < values.size() && values[i].is_number() ? values[i].get<float>() : 0.0f;
}

}  // namespace

std::shared_ptr<Material> LoadMaterialResource(std::string_view name) {
    std::optional<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) {
        // Only absence is reported here; a resource that exists but yields no JSON adds no message
        // in this branch.
        if (!Resources::Exists(name))
            Debug::LogError(Format("Missing material resource '{0}'.", std::string(name)));
        return nullptr;
    }
    if (!json->is_object()) {
        Debug::LogError(Format("Material resource '{0}' is not an object.", std::string(name)));
        return nullptr;
    }
    try {
        const nlohmann::json& doc = *json;
        auto material = std::make_shared<Material>();
        // A missing name falls back to the resource name, but one that is not a string throws and
        // fails the whole load. Wrongly typed optional fields below are just skipped.
        material->SetName(doc.value("name", std::string(name)));
        if (auto shader = doc.find("shader"); shader != doc.end() && shader->is_string())
            material->SetShader(Shader::Find(shader->get<std::string>()));
        // Only whole numbers count: 2000 is taken, 2000.0 is not.
        if (auto queue = doc.find("renderQueue"); queue != doc.end() && queue->is_number_integer())
            material->SetRenderQueue(queue->get<int>());
        if (auto floats = doc.find("floats"); floats != doc.end() && floats->is_object())
            for (const auto& [key, value] : floats->items())
                if (value.is_number()) material->SetFloat(key, value.get<float>());
        // Alpha is 1 when absent, so [1, 0.5] becomes (1, 0.5, 0, 1); a fourth entry that is not a
        // number gives 0.
        if (auto colors = doc.find("colors"); colors != doc.end() && colors->is_object())
            for (const auto& [key, value] : colors->items())
                if (value.is_array())
                    material->SetColor(key,
                                       Color{Component(value, 0), Component(value, 1), Component(value, 2),
                                             value.size() > 3 ? Component(value, 3) : 1.0f});
        if (auto vectors = doc.find("vectors"); vectors != doc.end() && vectors->is_object())
            for (const auto& [key, value] : vectors->items())
                if (value.is_array())
                    material->SetVector(key, Vector4{Component(value, 0), Component(value, 1),
                                                     Component(value, 2), Component(value, 3)});
        if (auto keywords = doc.find("keywords"); keywords != doc.end() && keywords->is_array())
            for (const auto& keyword : *keywords)
                if (keyword.is_string()) material->EnableKeyword(keyword.get<std::string>());
        return material;
    } catch (const std::exception& e) {
        Debug::LogError(
            Format("Material resource '{0}' could not be read: {1}", std::string(name), e.what()));
        return nullptr;
    }
}

std::shared_ptr<PhysicMaterial> LoadPhysicMaterialResource(std::string_view name) {
    // Weak pointers keep no material alive: once the last holder lets go, lock() gives null and
    // the resource is read again. The transparent comparator lets find() take the string_view
    // without building a string.
    static std::map<std::string, std::weak_ptr<PhysicMaterial>, std::less<>> loaded;
    if (auto it = loaded.find(name); it != loaded.end())
        if (std::shared_ptr<PhysicMaterial> material = it->second.lock()) return material;
    std::optional<nlohmann::json> json = Resources::LoadJson(name);
    if (!json) {
        if (!Resources::Exists(name))
            Debug::LogError(Format("Missing physics material resource '{0}'.", std::string(name)));
        return nullptr;
    }
    auto material = std::make_shared<PhysicMaterial>();
    try {
        ser::FromJson(*json, *material);
    } catch (const std::exception& e) {
        Debug::LogError(
            Format("Physics material resource '{0}' is malformed: {1}", std::string(name), e.what()));
        return nullptr;
    }
    if (material->name.empty()) material->name = std::string(name);
    // Stored only after a successful read, so a failed name is tried again next time; an expired
    // entry is overwritten.
    loaded[std::string(name)] = material;
    return material;
}

}  // namespace wf::scene
