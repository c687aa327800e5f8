#pragma once
// What the step buttons do once a configuration is active. Each editor's
// issue adds its dialog here.

namespace qx {

class TFQuorvixFirmWare;

void Wire_Step_Actions(TFQuorvixFirmWare &main);

// Step 8: builds both images and writes them; false (after telling the user
// why) when the update must not go on.
bool Create_Bin_Step();

} // namespace qx
