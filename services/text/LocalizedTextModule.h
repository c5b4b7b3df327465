#pragma once
// Puts a localized text on the UI text component of its object: the text of a key or a custom text,
// through an optional formatter and case rule, with the language's font and size, laid out for
// right-to-left languages. Changes mark the module dirty; it rebuilds the shown text at most once a
// frame (or at once when asked), and only writes the component's properties that changed.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "services/localization/LocalizationService.h"
#include "services/text/ComponentModule.h"

namespace wf::services {

enum class StringCaseOverriding { Disabled = 0, ToLower = 1, ToUpper = 2, ToTitle = 3 };

inline constexpr const char* kLocalizationNotReadyWarning = "LocalizationService is not ready.";

class LocalizedTextModule : public ComponentModule<Text> {
public:
    using TextFormatter = std::function<std::string(CultureRef culture, const std::string& text)>;

    LocalizedTextModule();
    ~LocalizedTextModule() override;

    bool HasKey() const { return !_key.empty(); }
    bool HasCustomText() const { return _customText.has_value(); }

    const std::string& Key() const { return _key; }
    void SetKey(const std::string& key) { SetKey(key, false); }
    void SetKey(const std::string& key, bool forceUpdateView);
    void SetKey(const std::string& key, const std::string& inactiveServiceText, bool forceUpdateView);

    // The custom text; else, while the service is enabled, what the component shows; else the
    // inactive-service text.
    std::string GetText() const;
    // An empty text removes the custom text; any other becomes the custom text in the current culture.
    void SetText(const std::string& text);
    void SetCustomText(const std::string& text, bool forceUpdateView);
    // In the given culture (the current one when none).
    void SetCustomText(const std::string& text, CultureRef culture, bool forceUpdateView);
    void SetCustomText(const LocalizedStringEntity& entity, bool forceUpdateView);
    void RemoveCustomText(bool forceUpdateView);

    const std::string& InactiveServiceText() const { return _inactiveServiceText; }
    void SetInactiveServiceText(const std::string& text);

    const TextFormatter& Formatter() const { return _formatter; }
    void SetFormatter(TextFormatter formatter);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    bool AllowFontOverriding() const { return _allowFontOverriding; }
    void SetAllowFontOverriding(bool value);
    bool AllowFontSizeOverriding() const { return _allowFontSizeOverriding; }
    void SetAllowFontSizeOverriding(bool value);
    bool AllowTextAlignmentOverriding() const { return _allowTextAlignmentOverriding; }
    void SetAllowTextAlignmentOverriding(bool value);
    StringCaseOverriding GetStringCaseOverriding() const { return _stringCaseOverriding; }
    void SetStringCaseOverriding(StringCaseOverriding value);
    bool NonBreakingSpaces() const { return _nonBreakingSpaces; }

    bool IsDirty() const { return _dirty; }
    // Rebuilds when dirty or forced.
    void UpdateView(bool force);

    // The anchor mirrored left to right (the centre column stays); values outside the nine anchors are
    // returned unchanged.
    static TextAnchor OverrideRltTextAlignment(TextAnchor alignment);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnBound(Text& text) override;

private:
    void Rebuild();
    void SubscribeReady();
    void UnsubscribeReady();

    std::string _key;
    std::string _inactiveServiceText;
    bool _allowFontOverriding = true;
    bool _allowFontSizeOverriding = true;
    bool _allowTextAlignmentOverriding = true;
    StringCaseOverriding _stringCaseOverriding = StringCaseOverriding::Disabled;
    bool _nonBreakingSpaces = false;

    bool _dirty = true;
    bool _baseTaken = false;
    const Font* _baseFont = nullptr;
    int _baseFontSize = 0;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    std::optional<std::string> _customText;
    CultureRef _customTextCulture = nullptr;
    TextFormatter _formatter;
    EventConnection _cultureChanged;
    EventConnection _ready;

    WF_SERIALIZABLE(LocalizedTextModule, WF_FIELD(_key), WF_FIELD(_inactiveServiceText),
                    WF_FIELD(_allowFontOverriding), WF_FIELD(_allowFontSizeOverriding),
                    WF_FIELD(_allowTextAlignmentOverriding), WF_FIELD(_stringCaseOverriding),
                    WF_FIELD(_nonBreakingSpaces))
};

}  // namespace wf::services
