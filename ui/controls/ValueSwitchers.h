#pragma once
// The concrete value switchers: numbers and strings shown in a text view, localization keys shown through
// a localized text, and icon keys shown as the sprite an icon library gives for them.

#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "services/text/LocalizedTextModule.h"
#include "ui/controls/ValueSwitcher.h"

namespace wf::ui {

template <class TData, class TSelf>
class TextValueSwitcher : public ValueSwitcher<TData, Text, TSelf> {
    using Base = ValueSwitcher<TData, Text, TSelf>;

protected:
    // The value's default text form (whole numbers in the current culture).
    void RefreshView(Text& view, const TData& data) override { view.SetText(wf::Format("{0}", data)); }

public:
    WF_SERIALIZABLE_DERIVED(TextValueSwitcher, Base)
};

class IntValueSwitcher : public TextValueSwitcher<int, IntValueSwitcher> {
    using Base = TextValueSwitcher<int, IntValueSwitcher>;

public:
    WF_SERIALIZABLE_DERIVED(IntValueSwitcher, Base)
};

class StringValueSwitcher : public TextValueSwitcher<std::string, StringValueSwitcher> {
    using Base = TextValueSwitcher<std::string, StringValueSwitcher>;

public:
    WF_SERIALIZABLE_DERIVED(StringValueSwitcher, Base)
};

class LocalizedTextValueSwitcher
    : public ValueSwitcher<std::string, services::LocalizedTextModule, LocalizedTextValueSwitcher> {
    using Base = ValueSwitcher<std::string, services::LocalizedTextModule, LocalizedTextValueSwitcher>;

protected:
    // The value is the localization key the module shows.
    void RefreshView(services::LocalizedTextModule& view, const std::string& data) override {
        view.SetKey(data);
    }

public:
    WF_SERIALIZABLE_DERIVED(LocalizedTextValueSwitcher, Base)
};

// An icon library: the sprite of an icon key.
class IIconProvider {
public:
    virtual ~IIconProvider() = default;
    virtual std::shared_ptr<Sprite> GetSprite(const std::string& key) = 0;
};

// TLibrary is an asset singleton implementing IIconProvider; it is asked on every refresh.
template <class TLibrary>
class IconValueSwitcher : public ValueSwitcher<std::string, Image, IconValueSwitcher<TLibrary>> {
    using Base = ValueSwitcher<std::string, Image, IconValueSwitcher<TLibrary>>;

protected:
    void RefreshView(Image& view, const std::string& data) override {
        IIconProvider* library = TLibrary::Instance();
        if (!library) {
            Debug::LogError("IconValueSwitcher: no icon library to draw '" + data + "' from.");
            return;
        }
        view.SetSprite(library->GetSprite(data));
    }

public:
    WF_SERIALIZABLE_DERIVED(IconValueSwitcher, Base)
};

}  // namespace wf::ui
