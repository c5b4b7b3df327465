#include "engine/testing/JsonTestSupport.h"

// Every member of nlohmann::ordered_json that is not itself a template, for the tests (see
// JsonTestSupport.h).
template class nlohmann::basic_json<nlohmann::ordered_map>;
