// Ids of the example's resources.
#pragma once

#define IDD_BUTTONS 100
#define IDB_PICTURE 101
#define IDC_REMEMBER 1001
#define IDC_SMALL 1002
#define IDC_LARGE 1003
