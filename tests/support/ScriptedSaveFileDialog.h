#pragma once

#include "SaveFileDialog.h"

#include <QString>

// The save dialog as a test answers it: the next file name, or "" for a cancel.
class ScriptedSaveFileDialog : public SaveFileDialog
{
public:
    ScriptedSaveFileDialog() { m_previous = SaveFileDialog::setInstance(this); }
    ~ScriptedSaveFileDialog() override { SaveFileDialog::setInstance(m_previous); }
    QString nextFileName;
    int asked = 0;
    QString filterSeen;

protected:
    QString askFileName(const SaveFileRequest& request) override
    {
        ++asked;
        filterSeen = request.filter;
        return nextFileName;
    }

private:
    SaveFileDialog* m_previous = nullptr;
};
