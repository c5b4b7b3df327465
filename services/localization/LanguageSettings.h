#pragma once
// Per-language presentation settings: fonts that replace the game's fonts in a language, with a size
// multiplier, and the collection of them keyed by language name (case-insensitive).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/text/Font.h"

namespace wf::services {

inline constexpr const char* kInvalidLanguageMessage =
    "LanguageSettings has invalid value of property Language.";

class IFontOverride {
public:
    virtual ~IFontOverride() = default;
    virtual const Font* SourceFont() const = 0;
    virtual const Font* OverridingFont() const = 0;
    virtual float SizeMultiplier() const = 0;
};

class FontOverride final : public IFontOverride {
public:
    FontOverride() = default;
    FontOverride(const Font* source, const Font* overriding, float sizeMultiplier = 1.0f)
        : _sourceFont(source), _overridingFont(overriding), _sizeMultiplier(sizeMultiplier) {}

    const Font* SourceFont() const override { return _sourceFont; }
    const Font* OverridingFont() const override { return _overridingFont; }
    float SizeMultiplier() const override { return _sizeMultiplier; }

private:
    const Font* _sourceFont = nullptr;
    const Font* _overridingFont = nullptr;
    float _sizeMultiplier = 1.0f;

    WF_SERIALIZABLE(FontOverride, WF_FIELD(_sourceFont), WF_FIELD(_overridingFont), WF_FIELD(_sizeMultiplier))
};

class ILanguageSettings {
public:
    virtual ~ILanguageSettings() = default;
    virtual const std::string& Language() const = 0;
    virtual std::vector<const IFontOverride*> FontOverrides() const = 0;
    // The first override whose source font is the font; null when there is none.
    virtual const IFontOverride* GetFontOverride(const Font* font) const = 0;
};

class LanguageSettings final : public ILanguageSettings {
public:
    LanguageSettings() = default;
    explicit LanguageSettings(std::string language, std::vector<FontOverride> fontOverrides = {})
        : _language(std::move(language)), _fontOverrides(std::move(fontOverrides)) {}

    const std::string& Language() const override { return _language; }
    std::vector<const IFontOverride*> FontOverrides() const override;
    const IFontOverride* GetFontOverride(const Font* font) const override;

private:
    std::string _language;
    std::vector<FontOverride> _fontOverrides;

    WF_SERIALIZABLE(LanguageSettings, WF_FIELD(_language), WF_FIELD(_fontOverrides))
};

using LanguageSettingsPtr = std::shared_ptr<const LanguageSettings>;

// Language settings by language name; names compare ordinally ignoring case. Enumerates in the order the
// settings were added.
class LanguageSettingsCollection {
public:
    LanguageSettingsCollection() = default;
    explicit LanguageSettingsCollection(std::size_t capacity) { _items.reserve(capacity); }
    // Each added under its language; a repeated language throws as Add does.
    explicit LanguageSettingsCollection(const std::vector<LanguageSettingsPtr>& settings);

    std::size_t Count() const { return _items.size(); }
    // ArgumentException (kInvalidLanguageMessage) for an empty or white-space language; ArgumentException
    // for a language already present.
    void Add(LanguageSettingsPtr settings);
    LanguageSettingsPtr Find(std::string_view cultureName) const;
    // Removes the settings stored under the language of the given settings; whether any were.
    bool Remove(const LanguageSettings& settings);
    void Clear() { _items.clear(); }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<LanguageSettingsPtr> _items;
};

}  // namespace wf::services
