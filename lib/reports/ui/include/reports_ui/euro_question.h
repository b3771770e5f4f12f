// The euro question of a report run.
#pragma once

namespace reports_ui {

// PIDEEUROS: the euro question (dialog 20159, one check box, unticked when it opens). Accepting
// sets *go_on true, cancelling false; the check box's value is answered either way.
bool PIDEEUROS(bool* go_on);

}  // namespace reports_ui
