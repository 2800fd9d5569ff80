#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class MyButton;
class PictureBox;
class QRadioButton;
class QPlainTextEdit;
class QTimer;

// What the window reads and sets of the windows around it, given by the window that opens it. The
// main window's error number and "Batal" flag are read and set whichever window opens it (the
// collective window passes on what the main window gave it); "Batal" also stops a collective run.
// A part left empty does nothing and the error number then reads 0.
struct ResponseInquiryOpener
{
    std::function<int()> mainErrnumber;                  // frmMain1.errnumber: not 0 keeps "Lanjut" off
    std::function<void(bool)> setMainStatusBatalInq;     // frmMain1.statusBatalInq
    std::function<void(bool)> setKolektifStatusBatalInq; // frmData.statusBatalInq, on "Batal" only
};

// "Response Inquiry ( Cek Tagihan )": one bill inquiry's text, the amount to pay and a countdown
// after which the collective run goes on by itself. "Lanjut" goes on after the amount is confirmed,
// "Batal" cancels the run. Made (loaded) per showing and gone (unloaded) when it closes.
class frmResponseInquiry : public QDialog
{
    Q_OBJECT

public:
    // Loads the window: countdown from t_ScreenResi, the amount from GatewayExchange.
    explicit frmResponseInquiry(ResponseInquiryOpener opener, QWidget* owner = nullptr);
    ~frmResponseInquiry() override;

    // How the amount to pay is offered beside the text.
    enum class PaymentValue {
        Locked,   // ticked, its check box disabled, the amount locked
        Emptied,  // the same with the amount emptied: a refused inquiry's display
        Editable, // ticked, its check box enabled, the amount open to the operator
    };

    // Shows the inquiry text with the value as asked, the window modal until it has closed. A
    // caption given replaces the window's own.
    static void showInquiry(const QString& text, const ResponseInquiryOpener& opener, QWidget* owner = nullptr,
        PaymentValue value = PaymentValue::Locked, const QString& caption = QString());
    // From begin to end (a batch run) showInquiry shows one window again and again, each showing
    // looking and behaving as a newly made window would; the window is gone at the end.
    static void beginRunShowings();
    static void endRunShowings();
    // Fills the window before it shows: the text, the value and the caption.
    void prepare(const QString& text, PaymentValue value = PaymentValue::Locked, const QString& caption = QString());

    void setLanjutEnabled(bool enabled);
    // Lets digits, Backspace and Enter through; Enter moves the focus to "Lanjut".
    bool filterAmountKey(int key);

    // Handlers, public so that a test can drive them as the window's events would.
    void cmdLanjut_Click();
    void cmdBatal_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    int countdown() const { return m_countdown; }

    QPlainTextEdit* txtResponseInquiry;
    QCheckBox* ChkNilaiPembayaran;
    QLabel* lblRp;
    QLineEdit* txtNilaiPembayaran;
    QGroupBox* counterFrame;
    QRadioButton* OptStartCounter;
    QRadioButton* OptStopCounter;
    QLineEdit* txtCounter;
    MyButton* cmdLanjut;
    MyButton* cmdBatal;
    QLabel* Label1;
    QLabel* Label2;
    QTimer* Timer1;
    QTimer* Timer2;
    PictureBox* MyButtonDefSkin;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void reload();
    void activate();
    void applyCheckBoxRule();
    void amountKeyEnter();
    void unload();
    void setAmountFromCountdownText();
    void runTrapped(const char* step, const std::function<void()>& body);

    int mainErrnumber() const;
    void setMainStatusBatalInq(bool value) const;

    ResponseInquiryOpener m_opener;
    int m_countdown = 0;
    bool m_activated = false;
};
