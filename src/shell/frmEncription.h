#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Ruravod Database", the only window of koneksi: after the tool's own login it stores the
// point-of-sale database login (server, user, password, database) in section db of setting.ini,
// each value enciphered with the installation key, for Kavra Client to read.
class frmEncription : public QDialog
{
    Q_OBJECT
public:
    explicit frmEncription(QWidget* parent = nullptr);

    QLabel* Label1;

    QGroupBox* Frame2;
    QLabel* lblUser2;
    QLineEdit* txtUser2;
    QLabel* lblPass2;
    QLineEdit* txtPass2;
    QPushButton* cmdLogin;
    QPushButton* cmdBatal;

    QGroupBox* Frame1;
    QLabel* lblServer;
    QLineEdit* txtServer;
    QLabel* LblUser;
    QLineEdit* txtUser;
    QLabel* lblPass;
    QLineEdit* txtPass;
    QLabel* lblDB;
    QLineEdit* txtDB;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

    // Hidden: nothing in the window shows them.
    QPushButton* cmdLoad;
    QPushButton* cmdTest;
    QPushButton* Command1;

    void cmdLogin_Click();
    void cmdBatal_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdLoad_Click();
    void cmdTest_Click();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createLoginFrame();
    void createSettingsFrame();
    void createHiddenButtons();
    bool refuseEmpty(QLineEdit* box, const QString& message);
    bool refuseTooLong();
    QString confirmationText() const;
    bool saveDbSettings();
    void clearSettingsFields();
    void clearSecrets();
};
