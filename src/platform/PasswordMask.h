#pragma once

class QLineEdit;

// Masks the box from its first key with one "*" for each character, as the client's PIN and
// password boxes have always shown, whatever the style's own password character.
void maskWithAsterisks(QLineEdit* box);
