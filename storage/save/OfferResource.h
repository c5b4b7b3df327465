#pragma once
// The switch the world's resource offers read: set, the next tool-offer drop a collected resource
// emitter tries is forced, and the offer clears it after a successful drop. The save sets it on the 15th
// and 115th collection on a distant island.

namespace wf::storage {

struct OfferResource {
    static inline bool ForceCreateTool = false;
};

}  // namespace wf::storage
