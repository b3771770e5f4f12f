// Registers TFOLDER and TTABS with the window persistence (once; their New and ReDefine call it).
#pragma once

namespace controls {

void RegisterTabClassesForPersistence();

}  // namespace controls
