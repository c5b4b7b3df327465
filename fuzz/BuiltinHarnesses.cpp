// The built-in JSON resources the game reads through Resources::LoadJson: the build settings, the audio
// mixer, the tag manager's names, the materials, the audio library, the localization configuration, the
// kit's secrets, the support service's settings, the framework's tools asset and the build information,
// and the data assets read once by their type's name (the feedbacks and resources libraries, the
// localization's dynamic keys, the palette).
// Each input is the resource's text in a resources folder of its own; every reader logs what it cannot
// use and goes on, so nothing may escape it, and what it gives must be usable.

#include <cmath>
#include <string>

#include "app/core/AssetSingleton.h"
#include "app/core/BuildInfo.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/TagManager.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/helpers/MaterialResource.h"
#include "scene/resources/ResourcesLibrary.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"
#include "services/localization/LocalizationServiceConfig.h"
#include "settings/KitConfiguration.h"
#include "settings/SupportServiceSettings.h"
#include "storage/save/LocalizationDynamicKeys.h"
#include "tools/wrenfall/GameRunner.h"
#include "ui/input/NimboToolsAssets.h"
#include "ui/palette/Palette.h"

namespace wf::fuzz {
namespace {

// The input as the built-in resource `name` (its file "<name>.json"), then read.
template <class Read>
void AsResource(const char* name, Input input, Read&& read) {
    Sandbox world;
    world.UseOwnResources();
    world.Put(std::string(name) + ".json", Text(input));
    NothingEscapes(name, read);
}

// A data asset of type T, read by its type's name.
template <class T>
void AssetOfType(const char* name, Input input) {
    T::ResetForTests();
    AsResource(name, input, [] { T::Instance(); });
    T::ResetForTests();
}

}  // namespace

void BuildSettingsResource(Input input) {
    AsResource("BuildSettings", input, [] { tools::FirstScene(); });
}

void AudioMixerResource(Input input) {
    AsResource(services::SoundManager::MixerResourceName, input, [] {
        auto mixer = AudioMixer::Load(services::SoundManager::MixerResourceName);
        if (!mixer) return;
        for (AudioMixerGroup* group : mixer->FindMatchingGroups("")) mixer->GroupVolume(group->Path());
        if (const AudioMixerSnapshot* target = mixer->TargetSnapshot()) mixer->TransitionTo(*target, 0.5f);
    });
}

void TagManagerResource(Input input) {
    AsResource("TagManager", input, [] {
        // The path search needs finite costs of at least 1.
        for (float cost : TagManager::Get().areaCosts)
            if (!std::isfinite(cost) || !(cost >= 1))
                Broken("the tag manager took an area cost of " + std::to_string(cost));
    });
}

void MaterialResource(Input input) {
    AsResource("TransparentMaterial", input, [] { scene::LoadMaterialResource("TransparentMaterial"); });
    AsResource("HomeTable", input, [] { scene::LoadPhysicMaterialResource("HomeTable"); });
}

void AudioLibraryResource(Input input) {
    services::AudioLibrary::ResetForTests();
    AsResource(services::AudioLibrary::ResourceName, input, [] { services::AudioLibrary::Instance(); });
    services::AudioLibrary::ResetForTests();
}

void LocalizationConfigResource(Input input) {
    AsResource(services::kLocalizationServiceConfigResource, input, [] {
        if (auto config = services::LocalizationServiceConfigAsset::Load(
                services::kLocalizationServiceConfigResource)) {
            config->LanguageSettings();
            config->CurrentCulture();
        }
    });
}

void KitSecretsResource(Input input) {
    settings::CorvKitApp::ResetForTests();
    AsResource(settings::CorvKitApp::SecretsResourceName, input, [] {
        settings::CorvKitApp::APP_SECRET_IOS();
        settings::CorvKitApp::APP_SECRET_ANDROID();
    });
    settings::CorvKitApp::ResetForTests();
}

void SupportSettingsResource(Input input) {
    settings::SupportServiceSettings::ResetForTests();
    AsResource(settings::SupportServiceSettings::ResourceName, input, [] {
        settings::SupportServiceSettings::Endpoint();
        settings::SupportServiceSettings::AppToken();
        settings::SupportServiceSettings::FeedbackAdminEnabled();
    });
    settings::SupportServiceSettings::ResetForTests();
}

void ToolsAssetsResource(Input input) {
    ui::NimboToolsAssets::ResetForTests();
    AsResource(ui::NimboToolsAssets::ResourceName, input, [] { ui::NimboToolsAssets::Instance(); });
    ui::NimboToolsAssets::ResetForTests();
}

void BuildInfoResource(Input input) {
    app::BuildInfo::ResetForTests();
    AsResource(app::BuildInfoData::AssetName, input, [] { app::BuildInfo::FormatedVersion(); });
    app::BuildInfo::ResetForTests();
}

void FeedbacksLibraryAsset(Input input) {
    AssetOfType<scene::FeedbacksLibrary>("FeedbacksLibrary", input);
}

void ResourcesLibraryAsset(Input input) {
    AssetOfType<scene::ResourcesLibrary>("ResourcesLibrary", input);
}

void DynamicKeysAsset(Input input) {
    AssetOfType<storage::LocalizationDynamicKeys>("LocalizationDynamicKeys", input);
}

void PaletteAsset(Input input) {
    AssetOfType<ui::Palette>("Palette", input);
}

}  // namespace wf::fuzz
