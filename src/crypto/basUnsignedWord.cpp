/*
 * Converts cipher words to doubles and back.
 */
#include "crypto/basUnsignedWord.h"

#include "core/KavraError.h"

#include <cmath>

double wordToDouble(BlowfishWord word)
{
    return static_cast<double>(word);
}

BlowfishWord doubleToWord(double value)
{
    const double whole = std::nearbyint(value); // halves to the even number
    // Negating the range test makes NaN, which fails both comparisons, throw as well.
    if (!(whole >= 0.0 && whole <= 4294967295.0))
        throw KavraError::overflow(QStringLiteral("basUnsignedWord"));
    return static_cast<BlowfishWord>(whole);
}
