#pragma once

#include <QString>

class QWidget;

// The common save dialog: the operator picks a file name to write. A test installs its own with
// setInstance.
struct SaveFileRequest
{
    // Filter pairs in the Windows form: "Description (*.ext)|*.ext|Other (*.x)|*.x".
    QString filter;
    QWidget* owner = nullptr;
    // false: the name is taken as typed, and an existing file is replaced without asking.
    bool askBeforeReplacing = false;
};

class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;

    // The chosen file's path, or "" when the dialog was cancelled.
    static QString ask(const SaveFileRequest& request);

    // nullptr restores the real dialog. The caller keeps ownership; returns the one installed before.
    static SaveFileDialog* setInstance(SaveFileDialog* dialog);

    // "A (*.a)|*.a|B (*.b)|*.b" as Qt's "A (*.a);;B (*.b)".
    static QString qtFilter(const QString& windowsFilter);

protected:
    virtual QString askFileName(const SaveFileRequest& request) = 0;
};
