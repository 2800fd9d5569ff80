/*
 * Installs itself on construction, restores the previous dialog on destruction, and answers each
 * request from the fields a test has set.
 */
#include "ScriptedSaveFileDialog.h"

#include <QFileInfo>

ScriptedSaveFileDialog::ScriptedSaveFileDialog()
{
    m_previous = SaveFileDialog::setInstance(this);
}

ScriptedSaveFileDialog::~ScriptedSaveFileDialog()
{
    SaveFileDialog::setInstance(m_previous);
}

QString ScriptedSaveFileDialog::askFileName(const SaveFileRequest& request)
{
    ++asked;
    lastRequest = request;
    filterSeen = request.filter;
    QString name = nextFileName;
    if (name.isEmpty())
        return {};
    // Only the last path part is searched for a dot: with suffix csv, out.d/report becomes
    // out.d/report.csv, while report.txt stays. Done before the existence check, which needs the
    // final name.
    if (!request.defaultSuffix.isEmpty() && !QFileInfo(name).fileName().contains(QLatin1Char('.')))
        name += QLatin1Char('.') + request.defaultSuffix;
    if (QFileInfo::exists(name)) {
        replaceQuestions << name;
        if (!replaceExisting)
            return {};
    }
    return name;
}
