/*
 * Keeps a Text component showing a custom text, the string of a localization key or, while the
 * service is disabled, a substitute text. Setters and culture changes only mark the module dirty;
 * Update(), OnEnable() or a forced call then reaches Rebuild() through UpdateView(). Rebuild()
 * starts from the font, size and alignment kept in the module, not from what the component shows
 * at the time, so repeated rebuilds do not build on each other.
 */
#include "services/text/LocalizedTextModule.h"

#include <cmath>

#include "app/lark/TextCase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "services/text/BidirectionalTextUtils.h"

namespace wf::services {

LocalizedTextModule::LocalizedTextModule()
    : ComponentModule<Text>("wf::services::LocalizedTextModule", "wf::Text") {
    // Connected for the module's whole life rather than while enabled, so a culture change during
    // a disabled spell still leaves the mark that OnEnable() looks for.
    _cultureChanged =
        LocalizationService::Instance().ChangedCurrentCulture.Connect([this] { _dirty = true; });
}

LocalizedTextModule::~LocalizedTextModule() = default;

void LocalizedTextModule::OnDestroy() {
    // Both handlers capture this module, so they are disconnected before it goes away.
    _cultureChanged.Disconnect();
    _ready.Disconnect();
    _formatter = nullptr;
}

void LocalizedTextModule::OnBound(Text& text) {
    // The base values are read once, before the first rebuild alters the component. With a base
    // size of 20 and a multiplier of 1.5, each rebuild gives 30; reading the size back would give
    // 45 the second time.
    if (_baseTaken) return;
    _baseTaken = true;
    _baseFont = text.GetFont();
    _baseFontSize = text.FontSize();
    _alignment = text.Alignment();
    // A substitute text that is already set wins over the one found in the component.
    if (_inactiveServiceText.empty()) _inactiveServiceText = text.GetText();
}

void LocalizedTextModule::OnEnable() {
    ComponentModule<Text>::OnEnable();
    LocalizationService& service = LocalizationService::Instance();
    if (!service.IsReady()) {
        Debug::LogWarning(kLocalizationNotReadyWarning);
        SubscribeReady();
        return;
    }
    if (_dirty) UpdateView(false);
}

void LocalizedTextModule::OnDisable() {
    UnsubscribeReady();
}

void LocalizedTextModule::Update() {
    if (_dirty) UpdateView(false);
}

void LocalizedTextModule::SubscribeReady() {
    if (_ready.IsConnected()) return;
    // The handler disconnects itself and so runs once per subscription. It forces the rebuild
    // because Update() does not wait for readiness and may already have cleared the mark.
    _ready = LocalizationService::Instance().Ready.Connect([this] {
        UnsubscribeReady();
        UpdateView(true);
    });
}

void LocalizedTextModule::UnsubscribeReady() {
    _ready.Disconnect();
}

void LocalizedTextModule::SetKey(const std::string& key, bool forceUpdateView) {
    // An unchanged key ends here, even when an update is forced.
    if (key == _key) return;
    _key = key;
    _dirty = true;
    if (forceUpdateView) UpdateView(true);
}

void LocalizedTextModule::SetKey(const std::string& key, const std::string& inactiveServiceText,
                                 bool forceUpdateView) {
    _inactiveServiceText = inactiveServiceText;
    // Marked here because the call below returns early for an unchanged key; the new substitute
    // text is then picked up by the next Update().
    _dirty = true;
    SetKey(key, forceUpdateView);
}

std::string LocalizedTextModule::GetText() const {
    // A custom text comes back as it was set, while the branch below returns what the component
    // displays, after formatting, case changes and reordering. After a key change that is still
    // the old string until the next rebuild.
    if (_customText) return *_customText;
    if (LocalizationService::Instance().IsEnabled())
        return MainComponent() ? MainComponent()->GetText() : std::string();
    return _inactiveServiceText;
}

void LocalizedTextModule::SetText(const std::string& text) {
    // Empty text means going back to the key or substitute text. SetCustomText() with an empty
    // string instead keeps a custom text that shows nothing.
    if (text.empty())
        RemoveCustomText(false);
    else
        SetCustomText(text, false);
}

void LocalizedTextModule::SetCustomText(const std::string& text, bool forceUpdateView) {
    SetCustomText(text, LocalizationService::Instance().CurrentCulture(), forceUpdateView);
}

void LocalizedTextModule::SetCustomText(const std::string& text, CultureRef culture, bool forceUpdateView) {
    _customText = text;
    // The culture is fixed at the time of the call, so a later culture change does not alter the
    // case rules or direction of this text.
    _customTextCulture = culture ? culture : LocalizationService::Instance().CurrentCulture();
    _dirty = true;
    if (forceUpdateView) UpdateView(true);
}

void LocalizedTextModule::SetCustomText(const LocalizedStringEntity& entity, bool forceUpdateView) {
    SetCustomText(entity.Value(), entity.Culture(), forceUpdateView);
}

void LocalizedTextModule::RemoveCustomText(bool forceUpdateView) {
    if (!_customText) return;
    _customText.reset();
    _customTextCulture = nullptr;
    _dirty = true;
    if (forceUpdateView) UpdateView(true);
}

void LocalizedTextModule::SetInactiveServiceText(const std::string& text) {
    _inactiveServiceText = text;
    // Rebuild() reads this text only while the service is disabled, so otherwise there is nothing
    // to redraw.
    if (!LocalizationService::Instance().IsEnabled()) _dirty = true;
}

void LocalizedTextModule::SetFormatter(TextFormatter formatter) {
    // Two formatters cannot be compared, so only replacing none with none is skipped.
    if (!formatter && !_formatter) return;
    _formatter = std::move(formatter);
    _dirty = true;
}

void LocalizedTextModule::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    _dirty = true;
}

void LocalizedTextModule::SetAllowFontOverriding(bool value) {
    if (value == _allowFontOverriding) return;
    _allowFontOverriding = value;
    _dirty = true;
}

void LocalizedTextModule::SetAllowFontSizeOverriding(bool value) {
    if (value == _allowFontSizeOverriding) return;
    _allowFontSizeOverriding = value;
    _dirty = true;
}

void LocalizedTextModule::SetAllowTextAlignmentOverriding(bool value) {
    if (value == _allowTextAlignmentOverriding) return;
    _allowTextAlignmentOverriding = value;
    _dirty = true;
}

void LocalizedTextModule::SetStringCaseOverriding(StringCaseOverriding value) {
    if (value == _stringCaseOverriding) return;
    _stringCaseOverriding = value;
    _dirty = true;
}

void LocalizedTextModule::UpdateView(bool force) {
    if (!_dirty && !force) return;
    // Forcing skips the dirty check but not the binding. Without a main component the mark stays
    // set, and the next Update() tries again.
    if (!TryBind()) return;
    Rebuild();
}

TextAnchor LocalizedTextModule::OverrideRltTextAlignment(TextAnchor alignment) {
    switch (alignment) {
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::UpperRight:
            return TextAnchor::UpperLeft;
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::MiddleRight:
            return TextAnchor::MiddleLeft;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        case TextAnchor::LowerRight:
            return TextAnchor::LowerLeft;
        default:
            return alignment;
    }
}

void LocalizedTextModule::Rebuild() {
    LocalizationService& service = LocalizationService::Instance();
    Text& component = *MainComponent();

    const Font* font = _baseFont;
    int fontSize = _baseFontSize;
    TextAnchor alignment = _alignment;
    std::string text;
    CultureRef culture = service.CurrentCulture();
    LanguageSettingsPtr languageSettings = service.CurrentLanguageSettings();

    // Custom text comes first, then the substitute text of a disabled service, then the key. An
    // enabled service with an empty key leaves the text empty, which clears the component.
    if (_customText) {
        culture = _customTextCulture ? _customTextCulture : culture;
        if (service.IsEnabled()) languageSettings = service.GetLanguageSettings(culture);
        text = *_customText;
    } else if (!service.IsEnabled()) {
        text = _inactiveServiceText;
    } else if (!_key.empty()) {
        LocalizedStringEntity entity = service.GetLocalizedStringEntity(_key);
        // Culture and settings come with the string, so font, case and direction follow the entity
        // rather than the current culture.
        culture = entity.Culture();
        languageSettings = entity.LanguageSettings();
        text = entity.Value();
    }

    if (languageSettings) {
        // Looked up by the base font, since the component may already carry an overriding one. For
        // the size, a base of 15 at 1.5 is 22.5 and becomes 22.
        if (const IFontOverride* fontOverride = languageSettings->GetFontOverride(_baseFont)) {
            if (_allowFontOverriding) font = fontOverride->OverridingFont();
            // Halves go to the even size, as the engine's rounding does.
            if (_allowFontSizeOverriding)
                fontSize = int(std::nearbyint(float(_baseFontSize) * fontOverride->SizeMultiplier()));
        }
    }

    // The formatter and the case change work on logical order, so both must run before the
    // reordering below. The culture passed here may be null; the fallback follows after it.
    if (_formatter && !text.empty()) text = _formatter(culture, text);

    const CultureInfo& textCulture = culture ? *culture : CultureInfo::CurrentCulture();
    switch (_stringCaseOverriding) {
        case StringCaseOverriding::ToTitle:
            text = lark::TextCase::ToTitle(text, textCulture);
            break;
        case StringCaseOverriding::ToUpper:
            text = lark::TextCase::ToUpper(text, textCulture);
            break;
        case StringCaseOverriding::ToLower:
            text = lark::TextCase::ToLower(text, textCulture);
            break;
        case StringCaseOverriding::Disabled:
            break;
    }

    if (textCulture.IsRightToLeft()) {
        text = BidirectionalTextUtils::ConvertToLtr(text);
        if (_allowTextAlignmentOverriding) alignment = OverrideRltTextAlignment(alignment);
    }

    // Without an override these are the base values, so leaving a language that had one restores
    // the original look.
    if (component.GetFont() != font) component.SetFont(font);
    if (component.FontSize() != fontSize) component.SetFontSize(fontSize);
    if (component.Alignment() != alignment) component.SetAlignment(alignment);

    if (_nonBreakingSpaces) {
        std::string replaced;
        replaced.reserve(text.size() + 8);
        // Going byte by byte is enough: in UTF-8 a space byte never occurs inside a longer
        // sequence. Each replacement takes two bytes instead of one, so the reserve covers eight
        // spaces before the string has to grow.
        for (char c : text) {
            if (c == ' ')
                replaced += "\u00A0";
            else
                replaced += c;
        }
        text = std::move(replaced);
    }

    component.SetText(std::move(text));
    _dirty = false;
}

}  // namespace wf::services

WF_COMPONENT(wf::services::LocalizedTextModule, "LocalizedTextModule");
