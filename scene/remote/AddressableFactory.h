#pragma once
// A factory whose template objects are downloadable content. Like the typed factory it hands out
// products by key and pools them, but a key's template object is downloaded and loaded on the first
// request, so Create answers through a callback: at once when a pooled product or a loaded template is
// at hand, on a later frame otherwise. A key is loaded at most once at a time (the requests that come
// while it loads wait for that load) and, once loaded, kept for the factory's life; destroying the
// factory releases every content load it made.
//
//   class HomeWallFactory : public AddressableFactory<HomeWallFactory, HomeWall, std::string> {};
//   HomeWallFactory::Instance()->Create("Brick", parent, [](HomeWall& wall) { ... });
//
// The content key of a key is its text form followed by "_typePostfix" ("Skeleton" + "_Death").

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/host/AppCancellationTokenSource.h"
#include "app/host/TaskExtensions.h"
#include "content/game/AddressableHelper.h"
#include "content/operations/RepeatPolicy.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Event.h"
#include "engine/system/Log.h"
#include "scene/factories/FactoryBase.h"
#include "scene/factories/TypedFactoryProduct.h"

namespace wf::scene {

namespace detail {

// Key to value for the factory's key tables: hashed when the key can be, else a list.
template <class K, class V>
class RemoteKeyTable {
public:
    V* Find(const K& key) {
        if constexpr (kHashed) {
            auto it = _entries.find(key);
            return it == _entries.end() ? nullptr : &it->second;
        } else {
            for (auto& [k, v] : _entries)
                if (k == key) return &v;
            return nullptr;
        }
    }
    void Set(const K& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        if constexpr (kHashed)
            _entries.emplace(key, std::move(value));
        else
            _entries.emplace_back(key, std::move(value));
    }
    void Erase(const K& key) {
        if constexpr (kHashed) {
            _entries.erase(key);
        } else {
            for (auto it = _entries.begin(); it != _entries.end(); ++it)
                if (it->first == key) {
                    _entries.erase(it);
                    return;
                }
        }
    }
    void Clear() { _entries.clear(); }
    std::size_t Size() const { return _entries.size(); }

private:
    static constexpr bool kHashed = requires(const K& key) { std::hash<K>{}(key); };
    std::conditional_t<kHashed, std::unordered_map<K, V>, std::vector<std::pair<K, V>>> _entries;
};

}  // namespace detail

// The text of the warning logged when a key's content could not be downloaded (followed by the key).
inline constexpr const char* kRemoteDownloadFailedMessage = "Faield to download asset ";

template <class TFactory, class TProduct, class TType>
class AddressableFactory : public FactoryBase<TFactory, TProduct> {
    using Base = FactoryBase<TFactory, TProduct>;

public:
    // Receives the product once it is ready.
    using ResultCallback = std::function<void(TProduct&)>;

    // A load in progress: the key and the requests waiting for its template object.
    class LoadOperation {
    public:
        explicit LoadOperation(TType type) : Type(std::move(type)) {}

        TType Type;
        // Raised with the template object, or null when the load ended without one.
        Event<TProduct*> Callback;

        void DoCallback(TProduct* templateObject) {
            if (Callback.HasHandlers()) Callback.Invoke(templateObject);
        }
    };

    // Requests a product of the key under parent (the factory's own object when none or gone). result
    // (may be empty) gets the product once it is ready, possibly before Create returns; it is never
    // called when the key has no template object.
    void Create(const TType& key, Transform* parent, ResultCallback result) {
        parent = this->ResolveParent(parent);
        if (!this->DontUsePool()) {
            if (TProduct* pooled = TakePooled(key)) {
                this->Reactivate(*pooled, parent);
                Finish(*pooled, result);
                return;
            }
        }
        CreateProduct(key, parent, std::move(result));
    }

    // Takes a product back: removed from the active list, then destroyed when pooling is off, else
    // detached, deactivated and appended to the pool. Passing it as the result of Create pre-loads a key
    // and leaves one pooled product of it.
    void Return(TProduct& product) {
        // A product returned twice must not sit in the pool twice and be handed out to two requests.
        for (const Ref<TProduct>& pooled : _pool)
            if (pooled.Get() == &product) return;
        this->RemoveProduct(product);
        this->DetachReturnHandler(product);
        if (this->DontUsePool()) {
            this->DestroyProduct(product);
            return;
        }
        product.gameObject()->SetActive(false);
        PoolProduct(product);
    }
    // Return as a result callback of Create.
    ResultCallback ReturnToPool() {
        Ref<TFactory> self(static_cast<TFactory*>(this));
        return [self](TProduct& product) {
            if (self) self->Return(product);
        };
    }

    // The handler attached to every product's ReturnedToFactory.
    void OnReturnedToFactory(TProduct& product) { Return(product); }
    void UnsubscribeProduct(TProduct& product) override { this->DetachReturnHandler(product); }

    // The templates are content, not a designer list: nothing to refresh or visit.
    void UpdateFactoryProducts(const std::vector<IBaseFactoryProduct*>&) override {}
    void ProcessFactoryProducts(const std::function<void(IBaseFactoryProduct*)>&) override {}

    // The retry policy of this factory's downloads, chosen on first use and kept: unlimited attempts
    // "_repeatLoadingTimeout" seconds apart (waiting for the network while offline), or the shared
    // unlimited policy when that is 0 or less.
    content::PolicyPtr GetPolicy() {
        if (!_policy) {
            if (_repeatLoadingTimeout > 0)
                _policy = std::make_shared<content::RepeatPolicy>(-1, _repeatLoadingTimeout, true);
            else
                _policy = content::AddressableHelper::DefaultInfinityPolicy();
        }
        return _policy;
    }

    // Calls back with the key's template object: at once when loaded, else when the key's one load ends
    // (null when it ended without one).
    void LoadAsset(const TType& key, std::function<void(TProduct*)> callback) {
        if (Ref<TProduct>* loaded = _templates.Find(key); loaded && *loaded) {
            callback(loaded->Get());
            return;
        }
        if (std::shared_ptr<LoadOperation>* pending = _pendingLoad.Find(key)) {
            (*pending)->Callback.Subscribe(std::move(callback));
            return;
        }
        auto operation = std::make_shared<LoadOperation>(key);
        operation->Callback.Subscribe(std::move(callback));
        Task<void> load = LoadAssetAsync(operation);
        app::ApplyTaskExceptionLogger(load, false);
    }

    // Downloads and loads the key's template object, then answers the operation's requests.
    Task<void> LoadAssetAsync(std::shared_ptr<LoadOperation> operation) {
        // Only the operation is used after the first suspension; the factory through a checked reference.
        Ref<TFactory> self(static_cast<TFactory*>(this));
        _pendingLoad.Set(operation->Type, operation);
        const std::string contentKey = ContentKeyOf(operation->Type);
        TProduct* templateObject = nullptr;
        std::exception_ptr failure;
        try {
            Task<bool> download = content::AddressableHelper::TryDownloadInBackgroundAsync(
                contentKey, AddressableTag(), nullptr, GetPolicy(),
                app::AppCancellationTokenSource::GlobalToken());
            const bool downloaded = co_await download;
            if (!Alive(self)) co_return;
            if (!downloaded) {
                Debug::LogWarning(kRemoteDownloadFailedMessage + contentKey);
            } else {
                ContentHandle<std::shared_ptr<const Template>> handle =
                    ContentSystem::LoadAssetAsync<Template>(ContentKey(contentKey));
                Task<void> completion = handle.Completion();
                co_await completion;
                if (handle.IsValid()) {
                    if (handle.Status() != ContentStatus::Succeeded) {
                        ContentSystem::Release(handle);
                    } else if (!Alive(self)) {
                        ContentSystem::Release(handle);
                        co_return;
                    } else {
                        _handles.push_back(handle);
                        templateObject = MakeTemplateObject(*handle.Result());
                    }
                }
                if (!Alive(self)) co_return;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!Alive(self)) {
            if (failure) std::rethrow_exception(failure);
            co_return;
        }
        if (templateObject) _templates.Set(operation->Type, Ref<TProduct>(templateObject));
        // Gone from the pending list before anyone is answered: a request made by a waiting callback
        // finds the template, or after a failure starts a new load.
        _pendingLoad.Erase(operation->Type);
        operation->DoCallback(templateObject);
        if (failure) std::rethrow_exception(failure);
    }

    // A new copy of the key's template object under parent once it is loaded; the error line and no
    // callback when the key has none.
    void CreateProduct(const TType& key, Transform* parent, ResultCallback callback) {
        Ref<TFactory> self(static_cast<TFactory*>(this));
        Ref<Transform> requestedParent(parent);
        LoadAsset(key,
                  [self, key, requestedParent, callback = std::move(callback)](TProduct* templateObject) {
                      if (!self) return;
                      AddressableFactory& factory = *self;
                      if (IsNull(templateObject)) {
                          Debug::LogError("Factory " + FactoryTypeName<TFactory>() +
                                          " has no prefab with index " + FactoryKeyText(key));
                          return;
                      }
                      // The parent may have gone while the template loaded.
                      Transform* target = factory.ResolveParent(requestedParent.Get());
                      TProduct* product = factory.Base::CreateProduct(templateObject, target);
                      factory.Finish(*product, callback);
                  });
    }

    // The content key of a key: its text form followed by the postfix.
    std::string ContentKeyOf(const TType& key) const { return FactoryKeyText(key) + _typePostfix; }

    // Returned products of all keys waiting for reuse, oldest first.
    const std::vector<Ref<TProduct>>& Pool() const { return _pool; }
    // The key's loaded template object, or null while it is not loaded.
    TProduct* LoadedTemplate(const TType& key) {
        Ref<TProduct>* loaded = _templates.Find(key);
        return loaded ? loaded->Get() : nullptr;
    }
    bool IsLoadPending(const TType& key) { return _pendingLoad.Find(key) != nullptr; }
    // Content loads this factory holds (released when it is destroyed).
    std::size_t HandleCount() const { return _handles.size(); }

    // For factories set up in code; designers set the fields on the component.
    void SetTypePostfix(std::string postfix) { _typePostfix = std::move(postfix); }
    void SetAddressableTag(std::string tag) { _addressableTag = std::move(tag); }
    void SetRepeatLoadingTimeout(float seconds) { _repeatLoadingTimeout = seconds; }

protected:
    void PoolProduct(TProduct& product) override { _pool.emplace_back(&product); }

    // Releases every content load, forgets the pending loads (those still running stop when they end)
    // and detaches the factory from its active products.
    void OnDestroy() override {
        _destroyed = true;
        for (auto& handle : _handles)
            if (handle.IsValid()) ContentSystem::Release(handle);
        _handles.clear();
        _pendingLoad.Clear();
        if (_templateHolder) Object::Destroy(_templateHolder.Get());
        Base::OnDestroy();
    }

private:
    // Static: after a suspension the factory may be gone, so nothing may be called on it before this
    // check has read the reference.
    static bool Alive(const Ref<TFactory>& self) {
        return self && !static_cast<const AddressableFactory*>(self.Get())->_destroyed;
    }

    std::optional<std::string> AddressableTag() const {
        if (_addressableTag.empty()) return std::nullopt;
        return _addressableTag;
    }

    void Finish(TProduct& product, const ResultCallback& result) {
        this->AttachReturnHandler(product);
        this->AddProduct(product);
        if (result) result(product);
    }

    TProduct* TakePooled(const TType& key) { return this->TakePooledOfType(_pool, key); }

    // The loaded template as a live object the products are copied from: kept under an inactive holder
    // of the factory, so that it never runs. Null (and nothing kept) when its root has no product.
    TProduct* MakeTemplateObject(const Template& source) {
        if (!_templateHolder) {
            GameObject* holder = GameObject::Create("Templates", &this->GetTransform());
            holder->SetActive(false);
            _templateHolder.Reset(holder);
        }
        GameObject* instance = Instantiate(source, &_templateHolder->GetTransform());
        TProduct* product = instance->template GetComponent<TProduct>();
        if (!product) Object::Destroy(instance);
        return product;
    }

    std::string _typePostfix;
    std::string _addressableTag;
    float _repeatLoadingTimeout = 5;
    std::vector<Ref<TProduct>> _pool;
    detail::RemoteKeyTable<TType, Ref<TProduct>> _templates;
    std::vector<ContentHandle<>> _handles;
    detail::RemoteKeyTable<TType, std::shared_ptr<LoadOperation>> _pendingLoad;
    content::PolicyPtr _policy;
    Ref<GameObject> _templateHolder;
    bool _destroyed = false;

    WF_SERIALIZABLE_DERIVED(AddressableFactory, Base, WF_FIELD(_typePostfix), WF_FIELD(_addressableTag),
                            WF_FIELD(_repeatLoadingTimeout))
};

}  // namespace wf::scene
