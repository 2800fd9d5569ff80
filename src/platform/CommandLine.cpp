/*
 * Looks up an option's value in an argument list, the first match winning.
 */
#include "platform/CommandLine.h"

namespace CommandLine {

QString optionValue(const QStringList& arguments, const QString& name)
{
    const QString withEquals = name + QLatin1Char('=');
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A name standing last has no value: it falls through and the search ends empty.
        if (argument == name && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (argument.startsWith(withEquals))
            return argument.mid(withEquals.size());
    }
    return QString();
}

} // namespace CommandLine
