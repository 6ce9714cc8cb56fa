// Resource numbers, shared by the resource script and the code; plain
// macros, since the resource compiler reads this file too.
#pragma once

#define IDI_KAVRO 1
#define IDI_BAR_CHART 2
#define IDI_ABOUT 3
#define IDI_CHIP_PICTURE 4

// Each picture at its size, and at twice it (the next number).
#define IDB_BACKGROUND 101
#define IDB_BACKGROUND_2X 102
#define IDB_LOGO 103
#define IDB_LOGO_2X 104
#define IDB_PROCESSOR_CARD 105
#define IDB_PROCESSOR_CARD_2X 106
#define IDB_CHART 107
#define IDB_CHART_2X 108
