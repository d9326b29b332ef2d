#pragma once

// The functions the page's script calls, the browser edition's whole interface: one per kind of
// user action, passing it to the control it is named for, and the queries for what to show
// afterwards. Controls are named as in the window's layout ("ButtonByouga", "EditOne", ...); a
// name of no control of the kind the action is for does nothing. The build exports exactly the
// functions declared here.

#include <cstdint>

extern "C" {

// Makes the window at a device pixel ratio and runs its start-up; first of all.
void KinjiStart(double ratio);
// Reaches the picture a lesson link's text names (the address after "#"), after the start-up.
void KinjiOpenLesson(const char* text);
// Draws the picture again at another device pixel ratio.
void KinjiSetRatio(double ratio);

// The window's layout as JSON (form_state.h); needs no window.
const char* KinjiLayout();
// What the controls show now, and the failures to show since the last call, as JSON.
const char* KinjiState();
// The graph area's pixels, bytes R, G, B, A row after row, and their size.
const std::uint8_t* KinjiPixels();
std::int32_t KinjiPixelWidth();
std::int32_t KinjiPixelHeight();
// The part of them that may have changed since the last call: left, top, width and height in
// device pixels, a width of 0 for none. The page copies only that to its canvas.
const std::int32_t* KinjiTakeChanged();

// Works out ahead, while the page waits for the user, the values and pixels of the curve that 描く
// would draw next, so that the press only strokes them.
void KinjiPrepare();

// The user's actions.
void KinjiClick(const char* button);
// Text typed into a field or into the function list.
void KinjiType(const char* field, const char* text);
// The focus has moved to the control of that name.
void KinjiFocus(const char* control);
// An entry picked from the function list's drop-down, and a step through the list by its keys.
void KinjiPick(int index);
void KinjiStepList(int delta);
// A step of the spin control.
void KinjiStep(int delta);
// A move of the pointer over the graph area. Returns whether it showed a failure: else it
// changed nothing the page shows but the picture, and the page need not ask for the state.
bool KinjiPointerMove(std::int32_t x, std::int32_t y);
void KinjiPointerDown();
// A key on the graph area, by the browser's name of it ("ArrowLeft", "Enter", " ", ...). Returns
// whether the area took it, which it does only while the origin follows the pointer.
bool KinjiKeyDown(const char* key, bool shift);

}  // extern "C"
