#pragma once
// The process-wide cancellation source: the default token of the host's run and of the services'
// long-running operations. The program never cancels it.

#include "engine/async/Cancellation.h"

namespace wf::app {

class AppCancellationTokenSource {
public:
    // Creates the process-wide source on first use and returns its token.
    static wf::CancellationToken GlobalToken();
};

}  // namespace wf::app
