/*
 * Joins the compile-time version numbers; the dotted form reuses the general one.
 */
#include "core/ProgramVersion.h"

QString programVersionText(const QString& separator)
{
    return QString::number(ProgramMajor) + separator + QString::number(ProgramMinor) + separator
        + QString::number(ProgramRevision);
}

QString programVersionNumbers()
{
    return programVersionText(QStringLiteral("."));
}
