#include "app/host/AppCancellationTokenSource.h"

namespace wf::app {

wf::CancellationToken AppCancellationTokenSource::GlobalToken() {
    static wf::CancellationTokenSource global;
    return global.Token();
}

}  // namespace wf::app
