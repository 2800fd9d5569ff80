#include "SaveFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {

class QtSaveFileDialog : public SaveFileDialog
{
protected:
    QString askFileName(const SaveFileRequest& request) override
    {
        QFileDialog::Options options;
        if (!request.askBeforeReplacing)
            options |= QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(request.owner, QString(), QString(), qtFilter(request.filter), nullptr, options);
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
    for (int i = 0; i < parts.size(); i += 2)
        descriptions << parts.at(i);
    return descriptions.join(QStringLiteral(";;"));
}
