#pragma once
// What content is addressed by and what a load gives: keys (a key text, a list of keys, an asset
// reference), the loaded asset (a template or a data document) and asset references, the serialisable
// pointers to one content entry that load and keep their asset.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentHandle.h"
#include "engine/scene/SceneDocument.h"

namespace wf {

// How the entries of several keys combine: only the first key's, all of them, or those every key names.
enum class MergeMode { None, Union, Intersection };

// What a catalogue entry is: a scene (loaded only as a scene), an object template, or a JSON document.
enum class ContentKind { Scene, Template, Data };

class AssetReference;

// The key of a content request. A text matches an entry's key or one of its labels (a label stands for
// every entry that carries it); a list combines its keys by the merge mode; a reference stands for its key.
class ContentKey {
public:
    enum class Form { Text, List, Reference };

    ContentKey(std::string key) : _form(Form::Text), _text(std::move(key)) {}
    ContentKey(const char* key) : ContentKey(std::string(key ? key : "")) {}
    ContentKey(std::vector<std::string> keys, MergeMode mode = MergeMode::Union)
        : _form(Form::List), _list(std::move(keys)), _merge(mode) {}
    ContentKey(const AssetReference& reference);

    Form GetForm() const { return _form; }
    // The key text: the text itself, or the reference's key; empty for a list.
    const std::string& Text() const { return _text; }
    const std::vector<std::string>& List() const { return _list; }
    MergeMode Merge() const { return _merge; }
    // The text, or the list as "[a, b]".
    std::string ToString() const;

private:
    Form _form;
    std::string _text;
    std::vector<std::string> _list;
    MergeMode _merge = MergeMode::Union;
};

// A loaded template or data entry. Scenes are not assets: they load through ContentSystem::LoadSceneAsync.
class ContentAsset {
public:
    ContentAsset(std::string key, Template source);
    ContentAsset(std::string key, nlohmann::json data);

    const std::string& Key() const { return _key; }
    ContentKind Kind() const { return _kind; }
    // The template, or null for a data entry.
    const Template* AsTemplate() const { return _kind == ContentKind::Template ? &_template : nullptr; }
    // The data document, or null for a template.
    const nlohmann::json* AsData() const { return _kind == ContentKind::Data ? &_data : nullptr; }

private:
    std::string _key;
    ContentKind _kind;
    Template _template;
    nlohmann::json _data;
};

using ContentAssetPtr = std::shared_ptr<const ContentAsset>;

namespace detail {
// The asset an asset load produced (whatever type it was viewed as); null unless it succeeded.
ContentAssetPtr LoadedAssetOf(const ContentHandle<>& handle);
}  // namespace detail

// The types an asset can be loaded as: ContentAsset itself, Template, or nlohmann::json. From() gives
// the asset viewed as T (sharing its ownership), or null when the asset is of another kind.
template <class T>
struct ContentAssetView;
template <>
struct ContentAssetView<ContentAsset> {
    static constexpr const char* kName = "ContentAsset";
    static std::shared_ptr<const ContentAsset> From(const ContentAssetPtr& asset) { return asset; }
};
template <>
struct ContentAssetView<Template> {
    static constexpr const char* kName = "Template";
    static std::shared_ptr<const Template> From(const ContentAssetPtr& asset) {
        if (!asset || !asset->AsTemplate()) return nullptr;
        return std::shared_ptr<const Template>(asset, asset->AsTemplate());
    }
};
template <>
struct ContentAssetView<nlohmann::json> {
    static constexpr const char* kName = "Data";
    static std::shared_ptr<const nlohmann::json> From(const ContentAssetPtr& asset) {
        if (!asset || !asset->AsData()) return nullptr;
        return std::shared_ptr<const nlohmann::json>(asset, asset->AsData());
    }
};

// Points at one content entry by its key (the asset identifier text) and keeps the asset it loaded.
// Copies are the same reference: they share the load.
class AssetReference {
public:
    AssetReference() : AssetReference(std::string{}) {}
    explicit AssetReference(std::string guid);
    virtual ~AssetReference() = default;

    const std::string& AssetGuid() const { return _state->guid; }
    // Whether the key could name an entry (not empty).
    bool IsKeyValid() const { return !_state->guid.empty(); }

    // The loaded asset, or null while nothing is loaded (or the load failed).
    ContentAssetPtr Asset() const;
    // The loaded asset viewed as T (see ContentAssetView), or null.
    template <class T>
    std::shared_ptr<const T> AssetAs() const {
        return ContentAssetView<T>::From(Asset());
    }
    // The handle of the reference's own load; not valid before a load or after ReleaseAsset.
    ContentHandle<> OperationHandle() const { return _state->handle; }
    // Starts the reference's own load and keeps its handle; while a load is valid, that one is returned.
    ContentHandle<ContentAssetPtr> LoadAssetAsync() const;
    template <class T>
    ContentHandle<std::shared_ptr<const T>> LoadAssetAsync() const;
    // Releases the reference's load, if any.
    void ReleaseAsset() const;

    // Checks that an asset, or an asset at a project path, fits the reference. Any asset fits by default.
    virtual bool ValidateAsset(const ContentAsset* asset) const;
    virtual bool ValidateAsset(const std::string& path) const;

    friend bool operator==(const AssetReference& a, const AssetReference& b) { return a._state == b._state; }

private:
    struct State {
        std::string guid;
        ContentHandle<> handle;
    };
    std::shared_ptr<State> _state;
};

// A reference whose asset is loaded as T.
template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetReference::AssetReference;
    ContentHandle<std::shared_ptr<const T>> LoadAssetAsync() const {
        return AssetReference::LoadAssetAsync<T>();
    }
};

}  // namespace wf
