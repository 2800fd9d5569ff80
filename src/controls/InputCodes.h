#pragma once

#include <Qt>

// Mouse buttons and shift keys as the controls' events number them: buttons left 1, right 2,
// middle 4; shift keys Shift 1, Ctrl 2, Alt 4.
namespace InputCodes {
short buttonCode(Qt::MouseButton button);
short heldButtonsCode(Qt::MouseButtons buttons);
short shiftCode(Qt::KeyboardModifiers modifiers);
} // namespace InputCodes
