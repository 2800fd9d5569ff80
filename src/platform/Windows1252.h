#pragma once

#include <QByteArray>
#include <QString>

// The ANSI code page of the files and printers the program talks to. Every conversion between
// text and ANSI bytes goes through these two functions (one table, in Windows1252.cpp).
namespace Windows1252 {

// Characters outside Windows-1252 become '?', as the Windows conversion does by default.
QByteArray encode(const QString& text);
// Writes the bytes of the text at `out` (room for one byte per UTF-16 unit) and returns the end.
char* encodeInto(QStringView text, char* out);
QString decode(const QByteArray& bytes);

} // namespace Windows1252
