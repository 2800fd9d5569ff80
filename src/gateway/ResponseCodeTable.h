#pragma once

#include <QList>
#include <QString>

#include <initializer_list>

// How a listed response code ends a gateway method's run; each method's table says which class a
// code has (the collective inquiry: S, Q, D, U; the collective payment: S, F, U; the top-up family:
// S, A, B and the silent D).
enum class ResponseClass {
    Success,       // S
    QuickNotice,   // Q: a notice that confirms itself after 2 s
    Detail,        // D: the gateway's display lines, or a notice after the inquiry time-out
    FailureNotice, // F: "<text> Transaksi Gagal", confirmed after 2 s
    Undefined,     // U: "Kode error tidak terdefinisi", waits for the operator
    RetryLater,    // A: a failure the operator may try again later
    NotRepeatable, // B: a failure that cannot be repeated
    Silent,        // D of the top-up family: the run ends without a word and leaves its log row
};

struct ResponseCodeEntry
{
    int code = 0;
    QString text;
    ResponseClass responseClass = ResponseClass::Undefined;
};

// A method's response-code table: the codes it lists, their texts and classes.
class ResponseCodeTable
{
public:
    ResponseCodeTable(std::initializer_list<ResponseCodeEntry> entries);

    // The entry of a listed code; nullptr for a code the table does not list.
    const ResponseCodeEntry* find(int code) const;
    QList<ResponseCodeEntry> entries() const { return m_entries; }

private:
    QList<ResponseCodeEntry> m_entries;
};
