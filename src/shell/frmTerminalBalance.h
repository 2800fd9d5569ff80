#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Shows the terminal's deposit as the last balance answer reported it, with the terminal id and
// the present time. Opened modal after a balance inquiry; closed through its close box.
class frmTerminalBalance : public QDialog
{
    Q_OBJECT
public:
    explicit frmTerminalBalance(QWidget* parent = nullptr);

    // Loads a fresh window and shows it modal; the owner is enabled again when it closes.
    static void showModal(QWidget* owner);

    QLabel* Picture1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* txtDate;
    QLineEdit* txtTerminalBalance;
    QLabel* lblcopy;

    // False when the load failed (the error log is written and the window unloads).
    bool loaded() const { return m_loaded; }

private:
    void keepValuesInsideCard(const QString& widestDate);
    void loadWindow();
    bool m_loaded = false;
};
