// Ids of the toolbar's resources.
#pragma once

#define IDD_TOOLBAR 100
#define IDB_OPEN 101
#define IDB_SAVE 102
#define IDB_WARN 103
#define IDB_SHAPE 104
#define IDR_CLICK 105
#define IDC_OPEN 1001
#define IDC_SAVE 1002
#define IDC_WARN 1003
// OnCommand in main.cpp tests these three radio ids one by one, so it does not need them
// consecutive.
#define IDC_LEFT 1004
#define IDC_CENTER 1005
#define IDC_RIGHT 1006
#define IDC_SNAP 1007
#define IDC_SHAPE 1008
#define IDC_ALIGNMENT 1009
