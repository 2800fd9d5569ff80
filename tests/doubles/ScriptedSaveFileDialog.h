#pragma once

#include "platform/SaveFileDialog.h"

#include <QStringList>

// The save dialog as a test answers it, installed for the object's life. The operator picks
// nextFileName ("" cancels); the default suffix is added as the real dialog adds it. When that
// file exists the dialog asks whether to replace it (recorded in replaceQuestions) and the
// operator answers replaceExisting; a No is followed by a cancel.
class ScriptedSaveFileDialog : public SaveFileDialog
{
public:
    ScriptedSaveFileDialog();
    ~ScriptedSaveFileDialog() override;
    ScriptedSaveFileDialog(const ScriptedSaveFileDialog&) = delete;
    ScriptedSaveFileDialog& operator=(const ScriptedSaveFileDialog&) = delete;

    QString nextFileName;
    bool replaceExisting = true;

    int asked = 0;
    SaveFileRequest lastRequest;
    QString filterSeen;
    QStringList replaceQuestions; // the existing files the dialog asked about, in order

protected:
    QString askFileName(const SaveFileRequest& request) override;

private:
    SaveFileDialog* m_previous = nullptr;
};
