/*
 * Turns the serialized lists of the event look into lookups by key, fetches an event's content
 * through a loader and paints screen elements from a colour scheme. An index is made on its first
 * read and then kept, so entries added to a list afterwards are not found. The find methods point
 * into these indexes, so their results live no longer than the object that holds the index.
 * Content requests share one helper that remembers a successful load, while painting walks a
 * hierarchy and lets each element look up its own type.
 */
#include "events/GameEventsViewLibrary.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "engine/ui/Graphic.h"
#include "ui/images/GradientImages.h"

namespace wf::events {

namespace {

// Every entry in order under its key; a repeated key keeps its first entry.
template <class Map, class List, class Key>
Map BuildIndex(const List& list, Key key, const char* what) {
    Map map;
    // Entries are copied into the map, so the index does not point back into the list. With keys
    // a, b, a the map ends with two entries and one log line.
    for (const auto& entry : list)
        if (!map.emplace(key(entry), entry).second)
            Debug::LogError(std::string("GameEventsViewLibrary: a repeated ") + what +
                            " keeps its first entry.");
    return map;
}

}  // namespace

const std::map<GameEventScreenElementColorType, Color>& GameEventScreenColorSchemeData::ElementColorsByType()
    const {
    // An empty list still leaves the optional set, so the work is not repeated on every call.
    // Unlike BuildIndex, this loop drops a repeated type without logging it.
    if (!_byType) {
        _byType.emplace();
        for (const GameEventScreenElementColor& entry : _elementColors)
            _byType->emplace(entry._type, entry._color);
    }
    return *_byType;
}

namespace {

// Answers the asset the reference loaded, or loads it and keeps what came.
template <class T, class Load>
void GetContentAsync(const std::shared_ptr<std::shared_ptr<const T>>& loaded, Load load,
                     std::function<void(IGameEventContentLoader::Result<T>)> done) {
    // A remembered asset is answered before this function returns, while a loader answers later,
    // so the caller must be ready for done to run in either order.
    if (*loaded) {
        done({*loaded, std::nullopt});
        return;
    }
    // The answer captures the shared slot and not the settings object, so it can still store its
    // asset if the settings are gone by then.
    load([loaded, done = std::move(done)](IGameEventContentLoader::Result<T> result) {
        // A failed or empty result leaves the slot null, so the next request goes to the loader
        // again. Requests made before the first answer arrives each reach the loader too.
        if (!result.error && result.content) *loaded = result.content;
        done(std::move(result));
    });
}

}  // namespace

void GameEventViewSettings::GetUIContentAsync(IGameEventContentLoader& loader,
                                              std::function<void(UIContentResult)> done) const {
    // Copying the settings copies the pointer to the slot, so the entry in the library's index and
    // the one in its list share one loaded asset.
    GetContentAsync<GameEventViewContent>(
        _loadedUIContent,
        [this, &loader](std::function<void(UIContentResult)> answer) {
            // Capturing this and the loader by reference is enough because GetContentAsync calls
            // this lambda, if at all, before it returns.
            loader.LoadViewContent(_uiContent, UIContentTag(), std::move(answer));
        },
        std::move(done));
}

void GameEventViewSettings::GetPropsContentAsync(IGameEventContentLoader& loader,
                                                 std::function<void(PropsContentResult)> done) const {
    GetContentAsync<GameEventPropsContent>(
        _loadedPropsContent,
        [this, &loader](std::function<void(PropsContentResult)> answer) {
            loader.LoadPropsContent(_propsContent, PropsContentTag(), std::move(answer));
        },
        std::move(done));
}

const std::map<std::string, GameEventViewSettings>& GameEventsViewLibrary::ViewSettingsByEventId() const {
    if (!_viewSettingsByEventId)
        _viewSettingsByEventId = BuildIndex<std::map<std::string, GameEventViewSettings>>(
            _viewSettings, [](const GameEventViewSettings& v) { return v.ID(); }, "event id");
    return *_viewSettingsByEventId;
}

const std::map<GameEventScreenColorScheme, GameEventScreenColorSchemeData>&
GameEventsViewLibrary::ScreenColorDataByScheme() const {
    if (!_screenColorDataByScheme)
        _screenColorDataByScheme =
            BuildIndex<std::map<GameEventScreenColorScheme, GameEventScreenColorSchemeData>>(
                _screenColorSchemes, [](const GameEventScreenColorSchemeData& d) { return d.ColorScheme(); },
                "screen colour scheme");
    return *_screenColorDataByScheme;
}

const GameEventViewSettings* GameEventsViewLibrary::FindViewSettings(const std::string& eventId) const {
    auto it = ViewSettingsByEventId().find(eventId);
    return it == ViewSettingsByEventId().end() ? nullptr : &it->second;
}

const GameEventScreenColorSchemeData* GameEventsViewLibrary::FindScreenColorData(
    GameEventScreenColorScheme scheme) const {
    auto it = ScreenColorDataByScheme().find(scheme);
    return it == ScreenColorDataByScheme().end() ? nullptr : &it->second;
}

const std::map<std::string, GameEventObjectViewSettings>& GameEventPropsContent::ObjectViewsByType() const {
    if (!_byId)
        _byId = BuildIndex<std::map<std::string, GameEventObjectViewSettings>>(
            _objectViewsSettings, [](const GameEventObjectViewSettings& v) { return v._id; }, "object id");
    return *_byId;
}

const std::string* GameEventPropsContent::GetAudioClip(const std::string& name) const {
    // Audio names have no index: the list is scanned on each call, and the result points into it.
    for (const GameEventAudioReference& reference : _audioClips)
        if (reference.name == name) return &reference.audioClip;
    return nullptr;
}

void GameEventScreenColorElement::TryApplyColorScheme(const GameEventScreenColorSchemeData& data) {
    const auto& colors = data.ElementColorsByType();
    auto it = colors.find(_elementColorType);
    if (it == colors.end()) return;
    // The whole colour is replaced, alpha included, unlike in the gradient element below.
    if (Graphic* graphic = _elementGraphic.Get()) graphic->SetColor(it->second);
}

void GameEventScreenGradientColorElement::TryApplyColorScheme(const GameEventScreenColorSchemeData& data) {
    const auto& colors = data.ElementColorsByType();
    auto it = colors.find(_elementColorType);
    ui::LinearSimpleGradientImage* image = _gradientImage.Get();
    if (it == colors.end() || !image) return;
    // With a scheme colour of alpha 0.8, a gradient colour of alpha 1 becomes exactly that colour,
    // while one of alpha 0.3 takes its red, green and blue but stays at 0.3.
    const auto blend = [&](Color current) {
        if (Mathf::Approximately(current.a, 1.0f)) return it->second;
        Color color = it->second;
        color.a = current.a;
        return color;
    };
    // Each end is blended from its own current colour, so a fade from opaque to transparent
    // survives although both ends get the same scheme colour.
    image->SetGradientColorOne(blend(image->GradientColorOne()));
    image->SetGradientColorTwo(blend(image->GradientColorTwo()));
}

void ApplyColorScheme(GameObject& root, const GameEventScreenColorSchemeData& data) {
    // Searching by the base type finds plain and gradient elements in one pass.
    for (GameEventScreenColorElementBase* element :
         root.GetComponentsInChildren<GameEventScreenColorElementBase>(/*includeInactive=*/true))
        element->TryApplyColorScheme(data);
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventScreenColorElement, "GameEventScreenColorElement");
WF_COMPONENT(wf::events::GameEventScreenGradientColorElement, "GameEventScreenGradientColorElement");
