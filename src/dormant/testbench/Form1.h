#pragma once

#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Form1": the developer's test bench, one button per check (encipher and decipher with the
// installation key, a text search, a print on "LPT1", the point-of-sale connection, the staff row).
// It shows deciphered stored text in clear, so only test programs are built with it.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // How the connection test reaches the point-of-sale database (the shell's link).
    struct PosAccess
    {
        std::function<bool()> openPosDb;
        std::function<QSqlDatabase()> connection;
    };

    explicit Form1(PosAccess pos, QWidget* parent = nullptr);

    QLabel* Label2;
    QLineEdit* txtData;
    QLabel* Label3;
    QLineEdit* txtCipher;
    QLabel* Label4;
    QLineEdit* txtPlain;
    QPushButton* cmdEncrypt;
    QPushButton* cmdDecrypt;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command7;

    void cmdEncrypt_Click();
    void cmdDecrypt_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command7_Click();

private:
    // Each button's check on its own: a failure is logged and told, the program runs on.
    void runCheck(const std::function<void()>& check);

    PosAccess m_pos;
};
