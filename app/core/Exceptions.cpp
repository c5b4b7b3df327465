/*
 * Builds the fixed message around the parameter name and also keeps the bare name, so that callers
 * can read it without parsing what().
 */
#include "app/core/Exceptions.h"

namespace wf::app {

ArgumentNullException::ArgumentNullException(const std::string& paramName)
    : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}

ArgumentOutOfRangeException::ArgumentOutOfRangeException(const std::string& paramName)
    : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                        "')"),
      _paramName(paramName) {}

}  // namespace wf::app
