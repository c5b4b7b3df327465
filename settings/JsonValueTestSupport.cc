#include "settings/JsonTestSupport.h"

// Every member of nlohmann::json that is not itself a template, for the tests that include JsonTestSupport.h.
template class nlohmann::basic_json<>;
