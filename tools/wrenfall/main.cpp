#include "engine/system/Log.h"

int main() {
    wf::Debug::Log("Wrenfall");
    return 0;
}
