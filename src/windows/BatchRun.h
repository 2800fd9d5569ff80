#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One batch run of a window that pays bills from a work list ("Cek Tagihan", "Bayar"), whichever
// window drives it with its own steps per customer: one run at a time, the window's inputs held for
// the whole run, the fixed copy of the work list walked customer by customer, the run's end when a
// step asks for it or the window was closed meanwhile, and the PIN kept for the run only.
class BatchRun
{
public:
    // Rows beyond this stop the copy with the run-time error for an index out of range (9).
    static constexpr int MaxWorkList = 1000;

    struct Hooks
    {
        std::function<void(bool)> setInputsEnabled; // every input that could start, change or close a run
        std::function<bool()> otherRunOpen;         // another call of the window refuses the start
        std::function<bool()> stopRequested;        // asked after each customer: "Batal", a refused key, ...
    };

    // `pin` is the window's PIN of the run (its exchange's), forgotten at the run's end.
    BatchRun(Hooks hooks, QString& pin);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // false (nothing changed) while a run is under way or another call of the window is open.
    bool begin();
    // Forgets the PIN and gives the inputs back, unless the window was closed during the run.
    void end();
    bool running() const { return m_running; }

    // A failure path closed the window while the run was in it: the run ends at its next step and
    // no step touches the window's controls any more.
    void markWindowClosed() { m_windowClosed = true; }
    bool windowClosed() const { return m_windowClosed; }
    bool stopped() const;

    // The run's fixed copy of the work list: each row's customer id and, when given, its total.
    // Throws KavraError 9 beyond MaxWorkList rows; false when there is none.
    bool copyWorkList(const QList<QStringList>& rows);
    // Walks the copy: `oneCustomer` for position 1 to count(), ending early when stopped() (false)
    // or when a step called endWalk() (true: the run's closing steps follow as after the last one).
    bool walk(const std::function<void()>& oneCustomer);
    void endWalk() { m_walkEnded = true; }

    int count() const { return int(m_customerIds.size()); }
    qint16 position() const { return m_position; }
    const QString& customerId() const { return m_customerIds.at(m_position - 1); }
    const QString& listedTotal() const { return m_totals.at(m_position - 1); }

    void forgetPin();

    // The cleaning step of an inquiry answer kept by a run: apostrophes and double quotes made
    // grave accents. Throws KavraError 9 beyond 1000 characters.
    static QString quotesToGrave(const QString& text);

private:
    Hooks m_hooks;
    QString& m_pin;
    bool m_running = false;
    bool m_windowClosed = false;
    QStringList m_customerIds;
    QStringList m_totals;
    qint16 m_position = 0;
    bool m_walkEnded = false;
};
