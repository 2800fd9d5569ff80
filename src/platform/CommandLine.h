#pragma once

#include <QString>
#include <QStringList>

namespace CommandLine {

// The value of "--name VALUE" or "--name=VALUE" in the arguments; "" when absent.
QString optionValue(const QStringList& arguments, const QString& name);

} // namespace CommandLine
