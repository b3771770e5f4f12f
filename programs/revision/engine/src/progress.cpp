/*
 * Passes meter updates to the attached Progress, or to one shared silent instance when there is
 * none.
 */
#include "revision/progress.h"

namespace revision {

Progress& Meters::progress() const {
  static Progress silent;
  return progress_ ? *progress_ : silent;
}

void Meters::Show() const { progress().ShowMeters(companies, tables); }

void Meters::Pump() const { progress().Pump(); }

}  // namespace revision
