#pragma once

#include <QLocale>

// Makes Indonesian the default locale for the scope of a test, the locale of the shops where "."
// groups thousands and "," marks decimals, so a text that follows the locale shows it.
//     IndonesianLocale locale;
//     ASSERT_EQ(QLocale().toString(1234567), "1.234.567");
class IndonesianLocale
{
public:
    IndonesianLocale() { QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia)); }
    ~IndonesianLocale() { QLocale::setDefault(m_previous); }
    IndonesianLocale(const IndonesianLocale&) = delete;
    IndonesianLocale& operator=(const IndonesianLocale&) = delete;

private:
    QLocale m_previous;
};
