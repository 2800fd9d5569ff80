#include "DialogTimers.h"

#include "Dialogs.h"
#include "Settings.h"
#include "TextNumbers.h"

void maskPinInputBox()
{
    Dialogs::armPinMask();
}

void autoConfirmMessageBox(int delayMs)
{
    Dialogs::armAutoConfirm(delayMs);
}

int inquiryNoticeDelayMs(int factorMs)
{
    return roundToInt32(numericValue(readInquiryTimeout()) * factorMs);
}
