#pragma once
// The looks of world objects, by object id: each skin with its template (whose root carries an
// ObjectViewSkin), its template for 3D previews in screens, whether it adds to the main look instead of
// replacing it, and the main skins it may be shown with. The building skins' downloadable content holds
// one entry per building; a game event's props content holds its own entries in the same shape.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneDocument.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/RawJson.h"

namespace wf::home {

struct ObjectViewSkinSettings {
    std::string id;
    bool additional = false;
    // Empty: shown with any main skin.
    std::vector<std::string> supportedSkins;
    // Template documents ({"name", "root"}); null: none.
    ser::RawJson skinObject;
    ser::RawJson previewSkinObject;
    std::string TitleProp;

    // The parsed template; null without one (a malformed document is logged once).
    std::shared_ptr<const Template> SkinTemplate() const;
    std::shared_ptr<const Template> PreviewTemplate() const;

    WF_SERIALIZABLE(ObjectViewSkinSettings, WF_FIELD(id), WF_FIELD(additional), WF_FIELD(supportedSkins),
                    WF_FIELD(skinObject), WF_FIELD(previewSkinObject), WF_FIELD(TitleProp))

private:
    mutable std::optional<std::shared_ptr<const Template>> _skin;
    mutable std::optional<std::shared_ptr<const Template>> _preview;
};

struct ObjectViewSettings {
    std::string _id;
    std::vector<ObjectViewSkinSettings> _skins;
    std::string TitleProp;

    const ObjectViewSkinSettings* FindSkinSettings(const std::string& skinId) const;
    std::shared_ptr<const Template> FindSkinObject(const std::string& skinId) const;
    std::shared_ptr<const Template> FindPreviewSkinObject(const std::string& skinId) const;

    WF_SERIALIZABLE(ObjectViewSettings, WF_FIELD(_id), WF_FIELD(_skins), WF_FIELD(TitleProp))
};

// The building skins' downloadable content.
class BuildingsViewContent {
public:
    // The icon sprite of a skin is the atlas's sprite named by the skin id.
    const std::vector<std::string>& SpriteAtlas() const { return _buildingSkinsSpriteAtlas; }
    const std::vector<ObjectViewSettings>& ObjectViewsSettings() const { return _objectViewsSettings; }
    // Object id to its entry; a repeated id keeps its first.
    const std::map<std::string, const ObjectViewSettings*>& ObjectViewsByType() const;

    const ObjectViewSkinSettings* FindSkinSettings(const std::string& objectId,
                                                   const std::string& skinId) const;
    std::shared_ptr<const Template> FindSkinObject(const std::string& objectId,
                                                   const std::string& skinId) const;
    std::shared_ptr<const Template> FindPreviewSkinObject(const std::string& objectId,
                                                          const std::string& skinId) const;

    BuildingsViewContent() = default;
    BuildingsViewContent(const BuildingsViewContent&) = delete;
    BuildingsViewContent& operator=(const BuildingsViewContent&) = delete;

private:
    std::vector<std::string> _buildingSkinsSpriteAtlas;
    std::vector<ObjectViewSettings> _objectViewsSettings;
    mutable std::optional<std::map<std::string, const ObjectViewSettings*>> _objectViewsByType;

public:
    WF_SERIALIZABLE(BuildingsViewContent, WF_FIELD(_buildingSkinsSpriteAtlas), WF_FIELD(_objectViewsSettings))
};

}  // namespace wf::home
