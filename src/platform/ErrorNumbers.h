#pragma once

// The run-time error numbers the program raises and the error log shows, named once. KavraError
// and DeviceError carry them: KavraError::TypeMismatch, DeviceError::PrinterError.
struct ErrorNumbers
{
    enum Number : int {
        InvalidProcedureCall = 5,
        Overflow = 6,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        TypeMismatch = 13,
        InternalError = 51,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        DeviceIoError = 57,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        ObjectVariableNotSet = 91,
        InvalidUseOfNull = 94,
        InvalidPicture = 481,
        PrinterError = 482,
        NoCurrentRecord = 3021,
        CancelSelected = 32755, // the file dialog's Cancel
    };
};
