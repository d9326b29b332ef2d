/*
 * Looks up a control's state by exact name, returning the first match or null.
 */
#include "app/form_state.h"

namespace kinji {

const TControlState* TFormState::Control(std::string_view name) const {
    for (const TControlState& control : Controls) {
        if (control.Name == name) return &control;
    }
    return nullptr;
}

}  // namespace kinji
