#pragma once
// Tells a play's mail as the player would meet it: the letters the mailbox holds once the mail service
// runs (title, whether read and claimed), each sync's outcome (every letter with its status), each letter
// read or claimed, and the unread count when it changes. Only watches.

#include <optional>
#include <vector>

#include "engine/core/Event.h"

namespace wf::tools {

class MailWatch {
public:
    // Called once a frame while a play runs.
    void Watch();
    void Clear();

private:
    bool _following = false;
    std::vector<EventConnection> _connections;
    std::optional<int> _unread;
};

}  // namespace wf::tools
