/*
 * Keeps the run's single shared state, built on first use; a reset assigns over it, so references
 * already taken from State() stay valid.
 */
#include "migration/migration_state.h"

namespace migration {

MigrationState& State() {
  static MigrationState state;
  return state;
}

void ResetState() { State() = MigrationState{}; }

}  // namespace migration
