// A made-up product table for the manual generator's test: a tab with two sheets, a list bar
// with a sub-sheet on the second, and controls on no sheet.
#include "framework/control_table.h"

extern const ControlTable kTinyManualTable;

static const ControlRow kRows[] = {
    {10, CK_TAB, "Basic\nMore", {200, 10, 120, 90}},
    {1, CK_SLIDER, "Radius", {}, {10, 0}},
    {2, CK_COMBOBOX, "Off\n-----\nLow\nHigh", {}, {10, 0}},
    {3, CK_GROUPBOX, "Group", {}, {10, 0}},              // no hover help: never listed
    {11, CK_LISTBAR, "Tone\nColour", {}, {10, 1}},
    {4, CK_CHECKBOX, "&Warm", {}, {11, 1}},              // on sheet 1 of 11, which lies on sheet 1 of 10
    {5, CK_SLIDER, "Amount", {}, {10, 1}},               // no help text: left out
    {6, CK_BUTTON, "Reset"},
    {7, CK_IMAGE, ""},
    {8, CK_SLIDER, "Low Sat.", {}, {10, 0}},            // a caption with a full stop names its help
    {9, CK_BUTTON, "Go", {}, {10, 0}},                  // a sentence before the colon: no term
};
const ControlTable kTinyManualTable = MakeControlTable(kRows);
