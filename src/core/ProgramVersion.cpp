#include "ProgramVersion.h"

QString programVersionNumbers()
{
    return QStringLiteral("1.2.9");
}
