/*
 * Hands every caller the same table set, created at the first call.
 */
#include "crypto/BlowfishTables.h"

BlowfishTables& BlowfishTables::instance()
{
    static BlowfishTables tables;
    return tables;
}
