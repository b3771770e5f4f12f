// Control ids of the smoke dialog resource (shared by the .rc script and the test).
#pragma once

#define IDC_SMOKE_LABEL 101
#define IDC_SMOKE_EDIT 102
