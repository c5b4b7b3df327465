#pragma once
// For tests of the start-up: how often the designer settings asset was read (and parsed) in this
// process. The game reads it once; each read is the whole text of the asset.

namespace wf::app::testing {

int SettingsAssetReads();

}  // namespace wf::app::testing
