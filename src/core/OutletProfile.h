#pragma once

#include <QString>

// The outlet's name and address as readProfile last delivered them (section [Profile]).
struct OutletProfile
{
    QString outletName;
    QString outletAddress;

    static OutletProfile& instance();
    static void reset();
};
