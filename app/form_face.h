#pragma once

#include <cstdint>
#include <string>

#include "app/form_state.h"
#include "graph/canvas.h"

namespace kinji {

// What the window needs from the toolkit that shows it, beyond showing its controls.
class TFormFace {
  public:
    // The graph area's drawing surface and its current size in pixels.
    virtual Canvas& ZahyouCanvas() = 0;
    virtual std::int32_t ZahyouWidth() const = 0;
    virtual std::int32_t ZahyouHeight() const = 0;
    // Places the screen pointer on a pixel of the graph area, where the system lets a program.
    virtual void PlacePointer(std::int32_t x, std::int32_t y) = 0;
    // Shows what the graph area's canvas holds now.
    virtual void ShowPicture() = 0;
    // The canvas's bitmap, for a face that copies it to the screen; empty where the face's own
    // widget paints the canvas.
    virtual TPictureRecord Picture() const { return {}; }
    // Shows a failure's text in a modal error box, over what the failed command drew.
    virtual void ShowFailure(const std::string& text) = 0;
    // Closes the window, which ends the program.
    virtual void Close() = 0;

  protected:
    ~TFormFace() = default;
};

}  // namespace kinji
