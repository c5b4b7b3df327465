/*
 * Fills one ascension bonus row and registers the row and list components with the scene. Init
 * takes its text from the static Description, which ItemInfoScreen also calls without a row, so
 * both get the same wording.
 */
#include "screens/itemops/AscensionBonusView.h"

#include "app/lark/StringExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "screens/itemops/ItemOpsCommon.h"
#include "settings/GameSettings.h"

namespace wf::screens {

std::string AscensionBonusView::Description(settings::ItemRarity rarity,
                                            const settings::RarityBoost& ascension) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    // With no settings or no descriptor for the stat, the format falls back to "{0}", so the row
    // still shows the bare boost value.
    const settings::BoostTypeDescriptor* type =
        gameSettings ? gameSettings->GetBoostTypeDescriptor(ascension.Boost().Stat()) : nullptr;
    const std::string format = type ? itemops::Localized(type->_descriptionKey) : std::string("{0}");
    return lark::FormatColored(format, ascension.Boost().ToString(rarity, 1, false, nullptr),
                               itemops::PaletteOrDefault().UpgradeGreen);
}

void AscensionBonusView::Init(settings::ItemRarity rarity, const settings::RarityBoost& ascension,
                              bool isAvailable) {
    const lark::ColorScheme& scheme = itemops::PaletteOrDefault().GetRarityColors(rarity);
    if (_iconOutline) _iconOutline->SetColor(ui::RarityPalette::Light(scheme));
    if (_iconCore) _iconCore->SetColor(ui::RarityPalette::Dark(scheme));
    _text = Description(rarity, ascension);
    // _text is stored before the label is checked, so DescriptionText() also works for a row with
    // no label.
    if (_description) _description->SetText(_text);
    for (const Ref<GameObject>& lock : _lockObjects)
        if (GameObject* object = lock.Get()) object->SetActive(!isAvailable);
}

}  // namespace wf::screens

WF_COMPONENT(wf::screens::AscensionBonusView, "AscensionBonusView");
WF_COMPONENT(wf::screens::AscensionBonusesList, "AscensionBonusesList");
