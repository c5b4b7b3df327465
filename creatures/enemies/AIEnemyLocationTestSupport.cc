// The level's location the enemy tests read from text: its serializer alone takes seconds to compile, so
// it is instantiated here, once, for every enemy test (see AIEnemyTestSupport.h).
#include <string_view>

#include "creatures/enemies/AIEnemyTestSupport.h"
#include "engine/serialization/Serialization.h"
#include "session/location/Location.h"

template void wf::ser::FromJsonText<wf::session::Location>(std::string_view, wf::session::Location&,
                                                           wf::ser::ReadContext*);
