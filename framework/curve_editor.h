// The mouse handling of a curve-editor control, in which the user adds, drags and deletes
// the points of a tone curve. The product calls it for the control's mouse events; drawing
// the curve is the product's own.
#pragma once

// Handles one mouse event (EV_MOUSE_ENTER, EV_MOUSE_LEAVE, EV_MOUSE_MOVE) of the curve control:
// curve `curve` of the point array pointSlot with counts[curve] points on 0..range; selected
// is the selected point. A press adds a point (at most 16) or takes the point under the
// pointer, and the drag follows the pointer until the button is released; a point dragged
// past its neighbour or out of the control, or the selected point while Backspace or Delete
// is held, is deleted. readoutControl (when 0 or more) shows the pointer's curve position.
// The preview renders during the drag when liveUpdate is set and Shift is up, or liveUpdate is
// 0 and Shift is down. 1 when the event was used for a press or drag, else 0.
int HandleCurveEditorMouse(int control, int event, int pointSlot, int curve, int *counts, int &selected,
                           int range, int liveUpdate, int readoutControl);
