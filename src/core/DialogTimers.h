#pragma once

// Arming calls for the next dialog box (see Dialogs): a PIN box that masks what is typed, and
// payment notices that confirm themselves. Each arming reaches only the box opened right after
// it; arming again before that box opens replaces the first arming.

// The id the original timers shared; kept so logs and tests can name the arming.
inline constexpr int DialogTimerId = 20480;

inline constexpr int PinMaskDelayMs = 10;          // nominal; the mask is on from the first key
inline constexpr int FailureNoticeDelayMs = 2000;  // listed failure codes of inquiry and payment
inline constexpr int CollectiveNoticeFactorMs = 1000;  // [inquiry] timeout x 1000 ms
inline constexpr int HiddenPanelNoticeFactorMs = 5000; // [inquiry] timeout x 5000 ms

// The next input box shows '*' for every character typed; it returns the typed text.
void maskPinInputBox();
// The next message box presses its default button after delayMs (0 or less: at once).
void autoConfirmMessageBox(int delayMs);

// The [inquiry] timeout as milliseconds: its numeric value (a text that is not a number counts as
// 0) times factorMs, rounded half to even to 32 bits. Throws KavraError (Overflow) beyond 32 bits.
int inquiryNoticeDelayMs(int factorMs);
