#include "settings/JsonTestSupport.h"

// Every member of nlohmann::ordered_json that is not itself a template, for the tests that include
// JsonTestSupport.h.
template class nlohmann::basic_json<nlohmann::ordered_map>;
