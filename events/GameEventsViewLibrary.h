#pragma once
// The look of the game events as data: the view library lists, per event id, where its downloadable
// screen and props content live and which colour schemes the event screens may take; each event's
// downloaded screen content names its scheme; colour elements on the event screens take their colour from
// the scheme by an element colour type. The library's indexes are built once, on first read; a repeated
// key keeps its first entry (the repeat is logged).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"
#include "engine/serialization/Enum.h"
#include "engine/ui/Graphic.h"
#include "home/skins/ObjectViewSettings.h"
#include "settings/GameEventEnums.h"
#include "ui/images/GradientImages.h"

namespace wf::events {

enum class GameEventScreenColorScheme : std::int32_t { Blue = 0, Green = 1 };
WF_ENUM_NAMES(GameEventScreenColorScheme, Blue, Green)

enum class GameEventScreenElementColorType : std::int32_t {
    Main = 0,
    InactiveMain = 1,
    OutsideStroke = 2,
    InsideStroke = 3,
    InsideInactiveStroke = 4,
    Background = 5,
    FooterMain = 6,
    FooterInsideStroke = 7,
    SideFade = 8,
    Pattern = 9,
    ResourcesBack = 10,
    PassLeftBack = 11,
    PassRightBack = 12,
    PassUnlockProgressBack = 13
};
WF_ENUM_NAMES(GameEventScreenElementColorType, Main, InactiveMain, OutsideStroke, InsideStroke,
              InsideInactiveStroke, Background, FooterMain, FooterInsideStroke, SideFade, Pattern,
              ResourcesBack, PassLeftBack, PassRightBack, PassUnlockProgressBack)

struct GameEventScreenElementColor {
    GameEventScreenElementColorType _type = GameEventScreenElementColorType::Main;
    Color _color{1, 1, 1, 1};

    WF_SERIALIZABLE(GameEventScreenElementColor, WF_FIELD(_type), WF_FIELD(_color))
};

// One screen colour scheme: the colour of each element type it lists.
class GameEventScreenColorSchemeData {
public:
    GameEventScreenColorScheme ColorScheme() const { return _colorScheme; }
    // Built on first read; a repeated type keeps its first colour.
    const std::map<GameEventScreenElementColorType, Color>& ElementColorsByType() const;

private:
    GameEventScreenColorScheme _colorScheme = GameEventScreenColorScheme::Blue;
    std::vector<GameEventScreenElementColor> _elementColors;
    mutable std::optional<std::map<GameEventScreenElementColorType, Color>> _byType;

    WF_SERIALIZABLE(GameEventScreenColorSchemeData, WF_FIELD(_colorScheme), WF_FIELD(_elementColors))
};

struct GameEventViewContent;
class GameEventPropsContent;

// The event content the game downloads; each call answers once, later, on the main thread.
class IGameEventContentLoader {
public:
    virtual ~IGameEventContentLoader() = default;
    template <class T>
    struct Result {
        std::shared_ptr<const T> content;  // null: none
        std::optional<std::string> error;  // set when the download failed or was cancelled
    };
    // Downloads the scene key tagged with the event id (it only puts the scene on the device).
    virtual void DownloadScene(const std::string& key, const std::string& tag,
                               std::function<void(std::optional<std::string> error)> done) = 0;
    // Load the asset of a content reference with the tag, downloading it when needed.
    virtual void LoadViewContent(const std::string& reference, const std::string& tag,
                                 std::function<void(Result<GameEventViewContent>)> done) = 0;
    virtual void LoadPropsContent(const std::string& reference, const std::string& tag,
                                  std::function<void(Result<GameEventPropsContent>)> done) = 0;
};

// Where one event's downloadable content lives: content references, loaded with the tags "ev_ui_" and
// "ev_props_" followed by the event id. A reference keeps the asset it loaded: asking again answers it at
// once, without a request.
class GameEventViewSettings {
public:
    using UIContentResult = IGameEventContentLoader::Result<GameEventViewContent>;
    using PropsContentResult = IGameEventContentLoader::Result<GameEventPropsContent>;

    void GetUIContentAsync(IGameEventContentLoader& loader, std::function<void(UIContentResult)> done) const;
    void GetPropsContentAsync(IGameEventContentLoader& loader,
                              std::function<void(PropsContentResult)> done) const;

    const std::string& ID() const { return _id; }
    const std::string& UIContent() const { return _uiContent; }
    const std::string& PropsContent() const { return _propsContent; }
    std::string UIContentTag() const { return "ev_ui_" + _id; }
    std::string PropsContentTag() const { return "ev_props_" + _id; }

private:
    std::string _id;
    std::string _uiContent;
    std::string _propsContent;
    // The assets the references loaded (shared with the answers still on their way).
    std::shared_ptr<std::shared_ptr<const GameEventViewContent>> _loadedUIContent =
        std::make_shared<std::shared_ptr<const GameEventViewContent>>();
    std::shared_ptr<std::shared_ptr<const GameEventPropsContent>> _loadedPropsContent =
        std::make_shared<std::shared_ptr<const GameEventPropsContent>>();

    WF_SERIALIZABLE(GameEventViewSettings, WF_FIELD(_id), WF_FIELD(_uiContent), WF_FIELD(_propsContent))
};

// The built-in resource "GameEventsViewLibrary".
class GameEventsViewLibrary {
public:
    static constexpr const char* kResourceName = "GameEventsViewLibrary";

    const std::map<std::string, GameEventViewSettings>& ViewSettingsByEventId() const;
    const std::map<GameEventScreenColorScheme, GameEventScreenColorSchemeData>& ScreenColorDataByScheme()
        const;
    const GameEventViewSettings* FindViewSettings(const std::string& eventId) const;
    const GameEventScreenColorSchemeData* FindScreenColorData(GameEventScreenColorScheme scheme) const;

private:
    std::vector<GameEventViewSettings> _viewSettings;
    std::vector<GameEventScreenColorSchemeData> _screenColorSchemes;
    mutable std::optional<std::map<std::string, GameEventViewSettings>> _viewSettingsByEventId;
    mutable std::optional<std::map<GameEventScreenColorScheme, GameEventScreenColorSchemeData>>
        _screenColorDataByScheme;

    WF_SERIALIZABLE(GameEventsViewLibrary, WF_FIELD(_viewSettings), WF_FIELD(_screenColorSchemes))
};

struct GameEventScreenSectionConfig {
    settings::GameEventScreenSectionType sectionType = settings::GameEventScreenSectionType::None;
    std::string sectionTabNameKey;

    WF_SERIALIZABLE(GameEventScreenSectionConfig, WF_FIELD(sectionType), WF_FIELD(sectionTabNameKey))
};

struct GameEventChestViewSettings {
    std::string chestId;
    std::string icon;
    std::string bigIcon;
    std::string chestPreview;

    WF_SERIALIZABLE(GameEventChestViewSettings, WF_FIELD(chestId), WF_FIELD(icon), WF_FIELD(bigIcon),
                    WF_FIELD(chestPreview))
};

struct GameEventInfoElementViewSettings {
    std::string _icon;
    std::string _descriptionKey;

    WF_SERIALIZABLE(GameEventInfoElementViewSettings, WF_FIELD(_icon), WF_FIELD(_descriptionKey))
};

// One event's downloaded screen content.
struct GameEventViewContent {
    std::string hudIcon;
    std::string logo;
    std::string headerBack;
    std::vector<GameEventScreenSectionConfig> sectionConfigs;
    GameEventScreenColorScheme colorScheme = GameEventScreenColorScheme::Blue;
    std::vector<GameEventChestViewSettings> chestsViewSettings;
    std::string characterAnimationTrigger;
    std::string infoBack;
    std::string infoDescriptionKey;
    std::vector<GameEventInfoElementViewSettings> infoElementsSettings;
    std::string music;

    WF_SERIALIZABLE(GameEventViewContent, WF_FIELD(hudIcon), WF_FIELD(logo), WF_FIELD(headerBack),
                    WF_FIELD(sectionConfigs), WF_FIELD(colorScheme), WF_FIELD(chestsViewSettings),
                    WF_FIELD(characterAnimationTrigger), WF_FIELD(infoBack), WF_FIELD(infoDescriptionKey),
                    WF_FIELD(infoElementsSettings), WF_FIELD(music))
};

struct GameEventObjectViewSettings {
    std::string _id;
    std::vector<home::ObjectViewSkinSettings> _skins;

    WF_SERIALIZABLE(GameEventObjectViewSettings, WF_FIELD(_id), WF_FIELD(_skins))
};

struct GameEventAudioReference {
    std::string name;
    std::string audioClip;

    WF_SERIALIZABLE(GameEventAudioReference, WF_FIELD(name), WF_FIELD(audioClip))
};

// One event's downloaded props content: the skins that dress world objects and the sounds they play.
class GameEventPropsContent {
public:
    // Object id -> its view, built on first use; a repeated id keeps its first.
    const std::map<std::string, GameEventObjectViewSettings>& ObjectViewsByType() const;
    // The clip of the first reference of that name; null without one.
    const std::string* GetAudioClip(const std::string& name) const;
    const std::vector<GameEventAudioReference>& AudioClips() const { return _audioClips; }

private:
    std::vector<GameEventObjectViewSettings> _objectViewsSettings;
    std::vector<GameEventAudioReference> _audioClips;
    mutable std::optional<std::map<std::string, GameEventObjectViewSettings>> _byId;

    WF_SERIALIZABLE(GameEventPropsContent, WF_FIELD(_objectViewsSettings), WF_FIELD(_audioClips))
};

// A graphic of an event screen coloured from the screen's scheme by its element type.
class GameEventScreenColorElementBase : public Component {
public:
    GameEventScreenElementColorType ElementColorType() const { return _elementColorType; }
    void SetElementColorType(GameEventScreenElementColorType type) { _elementColorType = type; }
    // Takes the scheme's colour of the element type; a type the scheme does not list keeps its colour.
    virtual void TryApplyColorScheme(const GameEventScreenColorSchemeData& colorSchemeData) = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }

    GameEventScreenElementColorType _elementColorType = GameEventScreenElementColorType::Main;
};

class GameEventScreenColorElement final : public GameEventScreenColorElementBase {
public:
    void SetElementGraphic(Graphic* graphic) { _elementGraphic.Reset(graphic); }
    const Graphic* ElementGraphic() const { return _elementGraphic.Get(); }
    void TryApplyColorScheme(const GameEventScreenColorSchemeData& data) override;

private:
    Ref<Graphic> _elementGraphic;

public:
    WF_SERIALIZABLE(GameEventScreenColorElement, WF_FIELD(_elementColorType), WF_FIELD(_elementGraphic))
};

// Both colours of a gradient: an opaque one takes the scheme colour as it is, a translucent one keeps its
// own alpha.
class GameEventScreenGradientColorElement final : public GameEventScreenColorElementBase {
public:
    void SetGradientImage(ui::LinearSimpleGradientImage* image) { _gradientImage.Reset(image); }
    const ui::LinearSimpleGradientImage* GradientImage() const { return _gradientImage.Get(); }
    void TryApplyColorScheme(const GameEventScreenColorSchemeData& data) override;

private:
    Ref<ui::LinearSimpleGradientImage> _gradientImage;

public:
    WF_SERIALIZABLE(GameEventScreenGradientColorElement, WF_FIELD(_elementColorType),
                    WF_FIELD(_gradientImage))
};

// Every colour element under the root, inactive objects included, coloured from the scheme.
void ApplyColorScheme(GameObject& root, const GameEventScreenColorSchemeData& data);

}  // namespace wf::events
