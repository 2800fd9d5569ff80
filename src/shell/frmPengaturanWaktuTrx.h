#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class MyButton;

// "Pengaturan Waktu Transaksi": the seconds the inquiry response window counts down
// (t_ScreenResi) and the hidden bill-info delay (t_CekInfoTagihan), both registry values of
// subkey "t". Opened modally from the main window's menu.
class frmPengaturanWaktuTrx : public QDialog
{
    Q_OBJECT
public:
    explicit frmPengaturanWaktuTrx(QWidget* parent = nullptr);

    // Opens the window modally, as the menu does.
    static void showModal(QWidget* parent);

    QLabel* Label3;
    QComboBox* cboWaktuScreenResi;
    QLabel* Label4;
    QLabel* Label2;
    QComboBox* cboWaktuCekInfoTagihan;
    QLabel* Label1;
    MyButton* cmdSetBaru;
    MyButton* cmdDefault;
    MyButton* cmdBatal;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* footerBand;
    QLabel* lblCopy;

    void cmdSetBaru_Click();
    void cmdDefault_Click();
    void cmdBatal_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void Form_Activate();
    void placeFooter();
    void guardOneCharacter(QComboBox* box);
    bool filterKeyPress(QEvent* event, QChar lowestDigit);
    void showError(const std::exception& error);
};
