#pragma once

#include <QString>

// What the child tells the parent, one line each on standard output, and the one place where it
// stops to be killed.
//
// Lines: "BOX <text>" for every message box and "INPUT <prompt>" for every input box (line breaks
// written as "\n"), "RECEIPT <n>" when the n-th receipt has drawn its first text, "HELD <place>"
// when the child stops, "DONE" when every action ran.
//
// The place to stop is given as "box:<part of the text>#<n>" (the n-th box whose text holds that
// part, before it is answered), "receipt#<n>" (the n-th receipt, after its first text) or
// "trace#<n>" (the n-th store of the trace number, once the registry file holds it). Stopped,
// the child waits on standard input; it ends when that closes, unless the parent kills it first.
namespace ChildSignals {

void setHoldPlace(const QString& place);
void say(const QString& kind, const QString& text = QString());
void passBox(const QString& kind, const QString& text);
void passReceiptText();
void passTraceNumberStored();

} // namespace ChildSignals
