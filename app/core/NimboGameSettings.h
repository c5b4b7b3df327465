#pragma once
// The designer settings asset "GameSettings", loaded from the built-in resources on first use and kept
// for the process. The base, NimboGameSettings<> (NimboGameSettings<void>), carries what the framework
// reads: the development-build flag, the development-build settings and the start-up logger's settings.
// The game's settings type derives NimboGameSettings<GameSettings> and lists its own JSON members;
//
//   class GameSettings : public wf::app::NimboGameSettings<GameSettings> {
//       ...
//       WF_SERIALIZABLE(GameSettings, WF_FIELD(_targetFrameRateMode), ...)
//   };
//
// The asset is read as the registered asset type (SetAssetType<GameSettings>(), also done by the first
// GameSettings::Instance()). The base's three fields are read from the asset under their field names but
// are not JSON members of the settings, so the remote-configuration overlay, which sees only the game
// type's members, can never change them. Pointers handed out stay valid for the whole process. Main
// thread only.
//
// Readers of a setting need no serialization: the typed JSON readers are defined in
// NimboGameSettingsJson.h, for the one source that instantiates NimboGameSettings<T> (and the sections
// the base holds are declared in DevelopmentBuildSettings.h and BootstrapLogger.h).

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace wf::ser {
class Reader;
class SerializationError;
}  // namespace wf::ser

namespace wf::app {

class BootstrapLoggerSettings;
class DevelopmentBuildSettings;

template <class T = void>
class NimboGameSettings;

template <>
class NimboGameSettings<void> {
public:
    static constexpr const char* AssetName = "GameSettings";

    NimboGameSettings();
    virtual ~NimboGameSettings();
    NimboGameSettings(const NimboGameSettings&) = delete;
    NimboGameSettings& operator=(const NimboGameSettings&) = delete;

    // GetInstance(true) and GetInstance(false).
    static NimboGameSettings* Instance() { return GetInstance(true); }
    static NimboGameSettings* NullableInstance() { return GetInstance(false); }
    // The cached asset; when none is cached, the asset "GameSettings" read as the registered type and
    // cached. Without one (missing, or unreadable, which is logged) and with createIfNotExists, an empty
    // in-memory base object with the defaults is cached instead; else null.
    static NimboGameSettings* GetInstance(bool createIfNotExists);

    // Makes T the type the asset is read as. A cached object that is not a T (made before the type was
    // known) is dropped from the cache, so the next use reads the asset as T.
    template <class T>
    static void SetAssetType();
    static bool HasAssetType();

    // Forgets the cached asset, as destroying it would: the next use loads it again.
    static void DestroyInstance();
    // Lets the start-up logger read its settings and the development flag from this asset (done once
    // when the program starts; tests that reset the logger call it again).
    static void UseAsBootstrapLoggerSettingsSource();
    // Tests only: forgets the cached asset and the asset type.
    static void ResetForTests();

    bool IsDevelopmentBuild() const { return _isDevelopmentBuild; }
    void SetIsDevelopmentBuild(bool value) { _isDevelopmentBuild = value; }
    app::DevelopmentBuildSettings& DevelopmentBuildSettings() { return *_developmentBuildSettings; }
    const app::DevelopmentBuildSettings& DevelopmentBuildSettings() const {
        return *_developmentBuildSettings;
    }
    const app::BootstrapLoggerSettings& BootstrapLoggerSettings() const { return *_bootstrapLoggerSettings; }

    // Development flag off, console on, both simulations off.
    virtual void ResetDeveloperBuildSettings();
    // What the authoring tool calls when the asset is reset: ResetDeveloperBuildSettings.
    virtual void Reset();
    // Marks the asset as changed for the authoring tool; nothing in the game.
    void MarkChangedSafety() {}

    // Populates the settings' JSON members (those of the game's type; the base has none) from an object.
    virtual void ReadJsonMembers(const ser::Reader& reader);
    // Applies a JSON text onto the settings' JSON members while it is parsed (see JsonOverlay.h); keys
    // of no member are skipped. True when everything applied.
    virtual bool ApplyJsonOverlay(std::string_view text,
                                  const std::function<void(const ser::SerializationError&)>& onError);

    // The asset's own fields (not JSON members) from an asset document; unknown keys are skipped.
    void ReadAssetFields(const ser::Reader& reader);

private:
    using Factory = std::shared_ptr<NimboGameSettings> (*)();
    using TypeTest = bool (*)(const NimboGameSettings&);
    static void SetAssetFactory(Factory factory, TypeTest isType);
    static std::shared_ptr<NimboGameSettings> LoadAsset();

    bool _isDevelopmentBuild = false;
    std::unique_ptr<app::DevelopmentBuildSettings> _developmentBuildSettings;
    std::unique_ptr<app::BootstrapLoggerSettings> _bootstrapLoggerSettings;
};

// The typed face of the settings: T is the game's settings type, deriving NimboGameSettings<T>.
template <class T>
class NimboGameSettings : public NimboGameSettings<> {
public:
    // The base's instance when it is a T, else null (also when only an empty base object stands in for
    // a missing asset). The first call registers T as the asset type when none is registered.
    static T* Instance() {
        EnsureAssetType();
        return AsT(NimboGameSettings<>::GetInstance(true));
    }
    static T* NullableInstance() {
        EnsureAssetType();
        return AsT(NimboGameSettings<>::GetInstance(false));
    }

    // Defined in NimboGameSettingsJson.h.
    void ReadJsonMembers(const ser::Reader& reader) override;
    bool ApplyJsonOverlay(std::string_view text,
                          const std::function<void(const ser::SerializationError&)>& onError) override;

protected:
    NimboGameSettings() = default;

private:
    static void EnsureAssetType() {
        if (!HasAssetType()) SetAssetType<T>();
    }
    // The settings are read many times a frame: the cast is worked out once per cached object. An object
    // that leaves the cache is kept alive, so its address never comes back as another one.
    static T* AsT(NimboGameSettings<>* base) {
        static NimboGameSettings<>* castFrom = nullptr;
        static T* cast = nullptr;
        if (base != castFrom) {
            castFrom = base;
            cast = dynamic_cast<T*>(base);
        }
        return cast;
    }
};

template <class T>
void NimboGameSettings<>::SetAssetType() {
    static_assert(std::is_base_of_v<NimboGameSettings<T>, T>,
                  "the settings type derives NimboGameSettings<T>");
    SetAssetFactory(
        []() -> std::shared_ptr<NimboGameSettings> { return std::make_shared<T>(); },
        [](const NimboGameSettings& settings) { return dynamic_cast<const T*>(&settings) != nullptr; });
}

}  // namespace wf::app
