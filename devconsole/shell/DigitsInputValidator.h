#pragma once
// Per-character validation of the console's numeric input fields: digits only, and with AllowFloat one
// decimal separator (a comma or a full stop). No sign is accepted.

#include <string_view>

namespace wf::devconsole {

class ITextInputValidator {
public:
    virtual ~ITextInputValidator() = default;
    // The character to insert, or '\0' to refuse it.
    virtual char ValidateInput(std::string_view text, int charIndex, char addedChar) const = 0;
};

class DigitsInputValidator final : public ITextInputValidator {
public:
    explicit DigitsInputValidator(bool allowFloat) : AllowFloat(allowFloat) {}
    char ValidateInput(std::string_view text, int charIndex, char addedChar) const override;

    // Shared instances, made on first use.
    static const DigitsInputValidator& IntegerValidator();
    static const DigitsInputValidator& FloatValidator();

    bool AllowFloat;
};

}  // namespace wf::devconsole
