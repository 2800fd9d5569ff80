/*
 * Stores the description as UTF-8, which description() decodes back.
 */
#include "platform/DeviceError.h"

DeviceError::DeviceError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
{
}
