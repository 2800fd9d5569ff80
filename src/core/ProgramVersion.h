#pragma once

#include <QString>

// The program's major, minor and revision numbers joined by "." ("1.2.9"), as every gateway request
// carries it in its member Version.
QString programVersionNumbers();
