#include "boot/splash/NimboAppSplashController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf::app {

namespace {

// A copy of the built-in template of that name, or null when it is missing or broken.
NimboAppSplash* InstantiateFromResource(const std::string& name) {
    std::optional<TextAsset> asset = Resources::Load(name);
    if (!asset) return nullptr;
    try {
        Template source = Template::Parse(asset->text, name);
        GameObject* object = Instantiate(source);
        if (!object) return nullptr;
        if (auto* splash = object->GetComponentInChildren<NimboAppSplash>(true)) return splash;
        Object::Destroy(object);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    return nullptr;
}

}  // namespace

NimboAppSplashController::NimboAppSplashController(std::shared_ptr<NimboAppSplashConfig> config)
    : _config(config ? std::move(config) : std::make_shared<NimboAppSplashConfig>()) {}

NimboAppSplash* NimboAppSplashController::FindOrCreateSplash() const {
    if (NimboAppSplash* reference = _config->ReferenceToSplash()) {
        // A component outside every loaded scene is a template: show a copy and leave it untouched.
        GameObject* owner = reference->gameObject();
        if (!owner || !owner->GetScene()) return Instantiate(reference);
        return reference;
    }
    if (!_config->PathToSplashResource().empty()) {
        if (NimboAppSplash* splash = InstantiateFromResource(_config->PathToSplashResource())) return splash;
    }
    if (NimboAppSplash* inScene = FindObjectOfType<NimboAppSplash>()) return inScene;
    return InstantiateFromResource(_config->CanUseDefaultSplash() ? DefaultSplashResourcePath
                                                                  : TemporarySplashResourcePath);
}

wf::Task<void> NimboAppSplashController::ShowAsync(wf::CancellationToken token) {
    _timestamp = static_cast<float>(Time::RealtimeSinceStartup());
    _splash = FindOrCreateSplash();
    if (NimboAppSplash* splash = _splash.Get())
        splash->Show(*_config);
    else
        Debug::LogError(FailedToCreateMessage);
    // Three frames let the splash's first picture reach the screen before the host starts its work.
    for (int i = 0; i < 3; ++i) {
        co_await wf::Yield();
        token.ThrowIfCancellationRequested();
    }
}

wf::Task<void> NimboAppSplashController::HideAsync(wf::CancellationToken token) {
    const float elapsed = static_cast<float>(Time::RealtimeSinceStartup()) - _timestamp;
    const float remaining = _config->MinDuration() - elapsed;
    if (remaining > 0) {
        auto wait = wf::Delay(static_cast<int>(std::ceil(remaining * 1000.0f)), token);
        co_await std::move(wait);
    }
    if (NimboAppSplash* splash = _splash.Get()) {
        splash->HideAndDestroy(*_config);
        _splash = nullptr;
    }
}

// ---- builder forms ----

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder) {
    return builder.SetApplicationSplash(std::make_shared<NimboAppSplashController>());
}

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder,
                                           std::shared_ptr<NimboAppSplashConfig> config) {
    return builder.SetApplicationSplash(std::make_shared<NimboAppSplashController>(std::move(config)));
}

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder,
                                           const std::function<void(NimboAppSplashConfig&)>& configure) {
    auto config = std::make_shared<NimboAppSplashConfig>();
    if (configure) configure(*config);
    return SetNimboApplicationSplash(builder, std::move(config));
}

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, NimboAppSplash* reference) {
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetReferenceToSplash(reference);
    return SetNimboApplicationSplash(builder, std::move(config));
}

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, NimboAppSplash* reference,
                                           std::shared_ptr<Sprite> sprite) {
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetReferenceToSplash(reference);
    config->SetSprite(std::move(sprite));
    return SetNimboApplicationSplash(builder, std::move(config));
}

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder, std::shared_ptr<Sprite> sprite) {
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetSprite(std::move(sprite));
    return SetNimboApplicationSplash(builder, std::move(config));
}

IAppHostBuilder& SetNimboApplicationSplash(IAppHostBuilder& builder,
                                           const std::string& pathToSplashResource) {
    auto config = std::make_shared<NimboAppSplashConfig>();
    config->SetPathToSplashResource(pathToSplashResource);
    return SetNimboApplicationSplash(builder, std::move(config));
}

}  // namespace wf::app
