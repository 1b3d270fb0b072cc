// ids
#pragma once
// Sample ids in decimal, hex, parenthesised, negative, alias and valueless forms.
#define IDD_MAIN 100
#define IDC_OK 0x3E9
#define IDC_STATIC (-1)
#define IDC_ALIAS IDC_OK
#define IDB_ONE (0x10)
#define _APS_NEXT 1000
#ifdef X
#define EMPTY
#endif
