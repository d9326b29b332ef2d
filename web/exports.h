#pragma once

// The functions the page's script calls, the browser edition's whole interface: one per kind of
// user action, each handed to the window's session (app/form_session.h), and the queries for what
// to show afterwards. Controls are named as in the window's layout ("ButtonByouga", "EditOne",
// ...). A call that names nothing the window has does nothing, and no call throws: whatever the
// program throws is shown as a failure box. A text is a UTF-8 string of any length in the
// module's memory, which the caller allocates and frees; a null text does nothing. The build
// exports exactly the functions declared here, and the page's table of them is made from this
// file.

#include <cstdint>

extern "C" {

// The picture, read in one call. The script reads it by these offsets: Ratio a double at 0, the
// rest 32-bit words from 8.
struct KinjiPictureRecord {
    // Device pixels per window pixel.
    double Ratio;
    // Its size in device pixels.
    std::int32_t Width;
    std::int32_t Height;
    // The part changed since the last call: left, top, width and height, a width of 0 for none.
    std::int32_t Changed[4];
    // Bytes R, G, B, A, row after row.
    const std::uint8_t* Pixels;
};

// The hearing mode's sound, read in one call by these offsets: Frames a 32-bit word at 0, the
// address of the samples at 4 (in the 32-bit module).
struct KinjiSoundRecord {
    // Stereo frames at 48 kHz; 0 for nothing new to play.
    std::int32_t Frames;
    // 16-bit samples, left and right after each other.
    const std::int16_t* Samples;
};

// Makes the window at a device pixel ratio and runs its start-up; first of all. A ratio outside
// the layout's "ratios" makes no window: it returns false, and every call after it does nothing.
bool KinjiStart(double ratio);
// Reaches the picture a lesson link's text names (the address after "#"), after the start-up.
void KinjiOpenLesson(const char* text);
// Draws the picture again at another device pixel ratio; one outside the layout's "ratios" is
// refused.
void KinjiSetRatio(double ratio);

// The window's layout as JSON (form_json.h); needs no window.
const char* KinjiLayout();
// What the controls show now, as JSON; asking changes nothing.
const char* KinjiState();
// What a screen reader is to be told of the actions since the last call, and the failure boxes
// they showed, as JSON.
const char* KinjiTakeActed();
// The picture, the part changed since the last call taken.
const KinjiPictureRecord* KinjiPicture();

// Works out ahead, while the page waits for the user, the values and pixels of the curve that 描く
// would draw next, so that the press only strokes them.
void KinjiPrepare();

// The user's actions.
void KinjiClick(const char* button);
// Text typed, pasted or undone in a field or in the function list: its whole text after.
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
// A key on a control, by the browser's name of it ("ArrowLeft", "Enter", " ", ...). Returns
// whether the control took it: only the graph area does, while the origin follows the pointer.
bool KinjiKeyDown(const char* control, const char* key, bool shift);
// A key of the hearing mode, by the browser's name of it ("h", "V", "7", "ArrowLeft", "Home",
// "Escape", ...), or "Alt+T", which enters and leaves the mode from any control. Returns whether
// the mode took it: Alt+T always, and while the mode lasts every key but Tab.
bool KinjiHearingKey(const char* key, bool shift);
// The sound that the hearing keys since the last call made, the latest one, taken.
const KinjiSoundRecord* KinjiTakeSound();

}  // extern "C"
