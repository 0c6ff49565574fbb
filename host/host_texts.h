// The host's own interface texts and messages in English and German (and Dutch for the colour
// correction product, whose interface also speaks it), and the language they are shown in.
#pragma once

enum {
    HOST_TEXT_COUNT = 88,
    HOST_MESSAGE_COUNT = 18,
};

// Interface text n in the interface language; "Not Available" outside the table.
const char *GetHostText(int n);
// Message or help text n in the interface language; "Not Available" outside the table.
const char *GetHostMessage(int n);
// 1 when the interface speaks German: the language combo of the 400-slot products on its
// German row, or the language a 256-slot product handed over with SetHostLanguage.
int IsGermanInterface();
// The interface language of a 256-slot product (1 German, 2 Dutch, anything else English).
void SetHostLanguage(int language);
// "Not enough memory to process the image." in an error box.
void ShowOutOfMemory();
