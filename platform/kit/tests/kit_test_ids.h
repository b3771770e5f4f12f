// Ids of the kit tests' resources (shared by kit_tests.rc and the tests).
#pragma once

#define IDD_KIT_NUMBERED 20010
#define IDC_KIT_EDIT 201
#define IDC_KIT_LABEL 202
#define IDC_KIT_CHECK 203
#define IDA_KIT_KEYS 300
#define IDM_KIT_ACCEL 301
