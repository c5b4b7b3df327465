/*
 * Implements content keys, loaded assets and asset references, where copies of a reference share
 * one State and so see the same load and its release.
 */
#include "engine/content/ContentAsset.h"

#include "engine/content/ContentSystem.h"

namespace wf {

// Copies the guid text, so the key does not depend on the reference afterwards.
ContentKey::ContentKey(const AssetReference& reference)
    : _form(Form::Reference), _text(reference.AssetGuid()) {}

std::string ContentKey::ToString() const {
    if (_form != Form::List) return _text;
    std::string text = "[";
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (i) text += ", ";
        text += _list[i];
    }
    return text + "]";
}

ContentAsset::ContentAsset(std::string key, Template source)
    : _key(std::move(key)), _kind(ContentKind::Template), _template(std::move(source)) {}

ContentAsset::ContentAsset(std::string key, nlohmann::json data)
    : _key(std::move(key)), _kind(ContentKind::Data), _data(std::move(data)) {}

// The state is created even for an empty guid, so the other methods use _state without a null
// check.
AssetReference::AssetReference(std::string guid) : _state(std::make_shared<State>()) {
    _state->guid = std::move(guid);
}

ContentAssetPtr AssetReference::Asset() const {
    return detail::LoadedAssetOf(_state->handle);
}

ContentHandle<ContentAssetPtr> AssetReference::LoadAssetAsync() const {
    return LoadAssetAsync<ContentAsset>();
}

void AssetReference::ReleaseAsset() const {
    if (!_state->handle.IsValid()) return;
    ContentSystem::Release(_state->handle);
    // Cleared in the shared state, so copies see no load either and a second release does nothing.
    _state->handle = {};
}

bool AssetReference::ValidateAsset(const ContentAsset*) const {
    return true;
}

bool AssetReference::ValidateAsset(const std::string&) const {
    return true;
}

}  // namespace wf
