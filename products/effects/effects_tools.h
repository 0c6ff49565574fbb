// The preview tools of the effects products and the buttons that show them: the five tool
// buttons of the top bar (hand 340, eyedropper 341, cross 342, brush 343, split-line drag 344)
// and the small tool-option buttons on the effect sheets, each showing its "_on" bitmap while
// its tool and target are the active ones. The values of 341, 342 and 343 are the
// eyedropper's target (EyedropperTarget), the cross tool's target (CrossTarget) and the
// brush's mode (BrushMode, 1 eraser, 2 brush).
#pragma once
#include "products/effects/window/effects_window_ids.h"   // the tools and their buttons

// The tool in use on the preview (ActiveTool).
extern int gActiveTool;

// The bitmap of the hand (340) or eyedropper (341) button for a state (0 off, 1 on, 2 grey)
// and a variant (0 or 1): index state + 3 x variant of the button's names. Any other button,
// or an index without a name, sets nothing. 1 when a bitmap was set.
int SetHandEyedropperIcons(int button, int state, int variant);
// The bitmaps of the twelve tool-option buttons by the active tool and its targets, then the
// buttons repainted.
void UpdateToolIcons();
// The bitmap name that a tool-option button shows now (the rules of UpdateToolIcons), null
// for a control that is no tool-option button.
const char *ToolOptionBitmap(int button);
