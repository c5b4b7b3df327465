/*
 * Filters typed characters one at a time, judging each by the text already in the field and by
 * AllowFloat.
 */
#include "devconsole/shell/DigitsInputValidator.h"

namespace wf::devconsole {

char DigitsInputValidator::ValidateInput(std::string_view text, int, char c) const {
    if (c >= '0' && c <= '9') return c;
    // Either sign counts as the separator: after "1.5" a further ',' is refused as well as a '.'.
    if (AllowFloat && (c == ',' || c == '.') && text.find_first_of(",.") == std::string_view::npos) return c;
    return '\0';
}

const DigitsInputValidator& DigitsInputValidator::IntegerValidator() {
    static const DigitsInputValidator validator(false);
    return validator;
}

const DigitsInputValidator& DigitsInputValidator::FloatValidator() {
    static const DigitsInputValidator validator(true);
    return validator;
}

}  // namespace wf::devconsole
