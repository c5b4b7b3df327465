#pragma once
// The units-table formatter with the SI prefixes from yocto (1e-24, "y") to yotta (1e24, "Y"): 1,500 gives
// "1.5k", 0.0015 "1.5m", 2.5e30 "2500000Y".

#include "app/core/UnitsTableNumberFormatter.h"

namespace wf::app {

class SINumberFormatter : public UnitsTableNumberFormatter {
public:
    SINumberFormatter();

    // The shared formatter with the defaults (3 fractional digits), made on first use.
    static SINumberFormatter& Default();
};

}  // namespace wf::app
