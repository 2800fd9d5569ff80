#pragma once

#include <QDialog>
#include <QPointer>

class MyButton;
class QLabel;
class QLineEdit;

// "Kavra Client-Setting": changes the gateway address (registry cKey HostName and HostPort) once
// the reset password provisioned in cKey PwdResetDB is given. The main window's menu opens it
// modally for the key keyRuravodKavraGateway, which no menu item carries.
class frmSettingHost : public QDialog
{
    Q_OBJECT
public:
    // mainWindow: the window it is placed from and enables again when it closes.
    explicit frmSettingHost(QWidget* mainWindow = nullptr);

    // Opens the window modally, as the menu does.
    static void showModal(QWidget* mainWindow);

    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* txtHostName;
    QLabel* Label3;
    QLineEdit* txtHostPort;
    QLabel* Label5;
    QLineEdit* txtPassword;
    MyButton* cmdUbahSetting;
    MyButton* cmdBatal;
    QLabel* lblcopy;

    void cmdUbahSetting_Click();
    void cmdBatal_Click();

private:
    void createControls();
    void Form_Load();
    void changeHostSettings();
    bool refuseEmptyBox(QLineEdit* box, const QString& message);
    // Tells the message and puts the focus on the box when its text is not usable.
    bool refuseUnusableBox(QLineEdit* box, bool usable, const QString& message);
    void enableMainWindow();

    QPointer<QWidget> m_mainWindow;
};
