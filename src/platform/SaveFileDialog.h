#pragma once

#include <QString>

class QWidget;

// The filter every export to a spreadsheet or a text file offers, ".xls" first.
inline const QString ExportDialogFilter = QStringLiteral("Microsoft Excel Workbooks (*.xls)|*.xls|Text files (*.txt)|*.txt");

// The common save dialog: the operator picks a file name to write. A test installs its own with
// setInstance (ScriptedSaveFileDialog).
struct SaveFileRequest
{
    // Filter pairs in the Windows form: "Description (*.ext)|*.ext|Other (*.x)|*.x".
    QString filter;
    QWidget* owner = nullptr;
    QString title;         // "" for the dialog's own
    QString fileName;      // the name the dialog suggests
    QString defaultSuffix; // added to a typed name without a dot ("pdf"); "" adds nothing
};

// Every save dialog asks before it gives the name of a file that exists, whether to replace it:
// No leaves the operator in the dialog to choose another name or cancel. The name returned is the
// file to write, its default suffix added.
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
