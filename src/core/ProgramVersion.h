#pragma once

#include <QString>

// The program's major, minor and revision numbers.
inline constexpr int ProgramMajor = 1;
inline constexpr int ProgramMinor = 2;
inline constexpr int ProgramRevision = 9;

// The version numbers joined by separator ("1 . 2 . 9" for " . ").
QString programVersionText(const QString& separator);

// The numbers joined by "." ("1.2.9"), as every gateway request carries it in its member Version.
QString programVersionNumbers();
