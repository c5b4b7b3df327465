#pragma once

namespace wf::economy {

// Registers the building sites, deposit points and what paid sites turn into (idempotent).
void RegisterReceiverComponents();

}  // namespace wf::economy
