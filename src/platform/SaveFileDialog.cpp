/*
 * Asks the operator for a file name to write, through the installed dialog or else Qt's own.
 * SaveFileDialog::ask chooses between them on each call, so setInstance takes effect from the next
 * request. The Qt dialog gets its filter through qtFilter.
 */
#include "platform/SaveFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {

class QtSaveFileDialog : public SaveFileDialog
{
protected:
    // The dialog's own question before an existing file is given back is on by default and stays on.
    QString askFileName(const SaveFileRequest& request) override
    {
        QFileDialog dialog(request.owner, request.title, request.fileName, qtFilter(request.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.defaultSuffix);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles().value(0);
    }
};

SaveFileDialog*& installed()
{
    static SaveFileDialog* dialog = nullptr;
    return dialog;
}

} // namespace

QString SaveFileDialog::ask(const SaveFileRequest& request)
{
    static QtSaveFileDialog real;
    SaveFileDialog* dialog = installed() ? installed() : &real;
    return dialog->askFileName(request);
}

SaveFileDialog* SaveFileDialog::setInstance(SaveFileDialog* dialog)
{
    SaveFileDialog* before = installed();
    installed() = dialog;
    return before;
}

QString SaveFileDialog::qtFilter(const QString& windowsFilter)
{
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList descriptions;
    // Even parts are descriptions, odd ones bare patterns. Qt reads the pattern from the
    // parentheses, so "PDF files (*.pdf)|*.pdf" splits in two and only part 0, "PDF files
    // (*.pdf)", is kept.
    for (int i = 0; i < parts.size(); i += 2)
        descriptions << parts.at(i);
    return descriptions.join(QStringLiteral(";;"));
}
