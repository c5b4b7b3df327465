#pragma once
// A currency as the HUD shows it: its name and its icon. CurrencyDefinition is the designer asset that
// defines one; the HUD keeps a list of them, one per currency index of the save.

#include <string>

#include "engine/serialization/Describe.h"

namespace wf::app {

class ICurrency {
public:
    virtual ~ICurrency() = default;
    virtual const std::string& Name() const = 0;
    // The icon sprite, named by its asset key (the UI resolves it).
    virtual const std::string& Icon() const = 0;
};

class CurrencyDefinition : public ICurrency {
public:
    CurrencyDefinition() = default;
    CurrencyDefinition(std::string name, std::string icon) : _name(std::move(name)), _icon(std::move(icon)) {}

    const std::string& Name() const override { return _name; }
    const std::string& Icon() const override { return _icon; }

private:
    std::string _name;
    std::string _icon;

    WF_SERIALIZABLE(CurrencyDefinition, WF_FIELD(_name), WF_FIELD(_icon))
};

}  // namespace wf::app
