#pragma once

#include <QPointer>
#include <QWidget>

class MyButton;
class QLabel;
class QLineEdit;
class frmPINRequestPayment;

// "Validasi Pembelian Token Prepaid": asks for the PIN of a token purchase and hands it to the
// purchase panel it is given. Nothing in the program shows it.
class frmKonfirmasiPrepaid : public QWidget
{
    Q_OBJECT
public:
    frmKonfirmasiPrepaid(frmPINRequestPayment* panel, QWidget* parent = nullptr);
    ~frmKonfirmasiPrepaid() override;

    QLabel* lblInfo1;
    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* txtPIN;
    MyButton* cmdOK;
    MyButton* cmdBatal;
    QLabel* lblInfo2;

    void cmdOK_Click();
    void cmdBatal_Click();

    // The one open window (nullptr when none): the purchase closes it on its ways out.
    static frmKonfirmasiPrepaid* openWindow();
    static void closeOpenWindow();

private:
    QPointer<frmPINRequestPayment> m_panel;
};
