#pragma once
// Tells a play's server offers as the player would meet them: the offers the service holds once it runs
// (id, discount, price product), each sync's outcome (every offer with its status), each offer consumed or
// dismissed, and the purchases the journal records for the offers back end (product, count). Only watches.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace wf::tools {

class OffersWatch {
public:
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    bool _following = false;
    std::vector<EventConnection> _connections;
    // The journal's purchase counts already told, by product id.
    std::map<std::string, int> _journal;
};

}  // namespace wf::tools
