// The browse column in the saved-object registry (TCCOLUMN).
#pragma once

namespace stock {

// Registers the class; later calls do nothing. TCColumn::New calls it.
void RegisterColumnClassForPersistence();

}  // namespace stock
