/*
 * Looks up skins by object id and skin id and turns their JSON documents into templates on demand.
 * BuildingsViewContent finds the object's entry through an index built at first use,
 * ObjectViewSettings scans its skins, and ObjectViewSkinSettings parses and caches the template.
 * An unknown object, an unknown skin and a skin without a usable template all come back as null.
 * The caches are filled inside const methods without locking.
 */
#include "home/skins/ObjectViewSettings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/system/Log.h"

namespace wf::home {

namespace {

// A null document means there is no template and is not logged. The checks throw into the
// function's own catch, so they and the JSON library's exceptions end in the same log line and a
// null result.
std::shared_ptr<const Template> Parse(const ser::RawJson& document, const std::string& skinId) {
    const nlohmann::json& value = document.Value;
    if (value.is_null()) return nullptr;
    try {
        if (!value.is_object() || !value.contains("root"))
            throw SceneFormatError("the document has no \"root\" object");
        // The skin id stands in for a missing name. A name of another type than string throws and
        // counts as unreadable.
        std::string name = value.value("name", skinId);
        auto made = std::make_shared<Template>(std::move(name), value.at("root"));
        if (!made->IsValid()) throw SceneFormatError("the template is empty");
        return made;
    } catch (const std::exception& error) {
        Debug::LogError("The template of the skin \"" + skinId + "\" cannot be read: " + error.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<const Template> ObjectViewSkinSettings::SkinTemplate() const {
    // The outer optional tells "not parsed yet" from "parsed, but null", so a bad document is not
    // parsed and logged again at each call. Changes to skinObject after the first call have no
    // effect.
    if (!_skin) _skin = Parse(skinObject, id);
    return *_skin;
}

std::shared_ptr<const Template> ObjectViewSkinSettings::PreviewTemplate() const {
    if (!_preview) _preview = Parse(previewSkinObject, id);
    return *_preview;
}

const ObjectViewSkinSettings* ObjectViewSettings::FindSkinSettings(const std::string& skinId) const {
    // The first skin with the id wins. The pointer leads into _skins and is valid only while that
    // vector is unchanged.
    for (const ObjectViewSkinSettings& skin : _skins)
        if (skin.id == skinId) return &skin;
    return nullptr;
}

std::shared_ptr<const Template> ObjectViewSettings::FindSkinObject(const std::string& skinId) const {
    const ObjectViewSkinSettings* skin = FindSkinSettings(skinId);
    return skin ? skin->SkinTemplate() : nullptr;
}

std::shared_ptr<const Template> ObjectViewSettings::FindPreviewSkinObject(const std::string& skinId) const {
    const ObjectViewSkinSettings* skin = FindSkinSettings(skinId);
    return skin ? skin->PreviewTemplate() : nullptr;
}

const std::map<std::string, const ObjectViewSettings*>& BuildingsViewContent::ObjectViewsByType() const {
    if (!_objectViewsByType) {
        _objectViewsByType.emplace();
        // The index points into _objectViewsSettings and is not rebuilt, so the entries must be
        // complete before the first lookup and stay in place afterwards.
        for (const ObjectViewSettings& view : _objectViewsSettings)
            _objectViewsByType->emplace(view._id, &view);
    }
    return *_objectViewsByType;
}

const ObjectViewSkinSettings* BuildingsViewContent::FindSkinSettings(const std::string& objectId,
                                                                     const std::string& skinId) const {
    auto it = ObjectViewsByType().find(objectId);
    return it == ObjectViewsByType().end() ? nullptr : it->second->FindSkinSettings(skinId);
}

std::shared_ptr<const Template> BuildingsViewContent::FindSkinObject(const std::string& objectId,
                                                                     const std::string& skinId) const {
    auto it = ObjectViewsByType().find(objectId);
    return it == ObjectViewsByType().end() ? nullptr : it->second->FindSkinObject(skinId);
}

std::shared_ptr<const Template> BuildingsViewContent::FindPreviewSkinObject(const std::string& objectId,
                                                                            const std::string& skinId) const {
    auto it = ObjectViewsByType().find(objectId);
    return it == ObjectViewsByType().end() ? nullptr : it->second->FindPreviewSkinObject(skinId);
}

}  // namespace wf::home
