#pragma once

#include <QList>
#include <QString>

#include <array>

// The gateway's display lines ("|" between them) split into one shared record: up to 26 lines and,
// for lines of a label, a colon and a value, the list of their values. One instance for the run.
// A text over the limits fails with KavraError 9 (subscript out of range) at the first character or
// line beyond them; the lines closed before stay filled.
struct GatewayMessageLines
{
    static constexpr int maxLines = 26;
    static constexpr int maxTextChars = 1000;
    static constexpr int maxValues = 1001;

    std::array<QString, maxLines> messageLines;
    QList<QString> lineValues;      // values of the postpaid electricity lines 0 to 5, from 0
    QList<QString> cleanLineValues; // the same, each apostrophe made a grave accent

    static GatewayMessageLines& instance();
    static void reset();

    // The collective postpaid electricity split of an inquiry's ResponseData: the text from its
    // third character (S); the first "|" is looked for from S's fifth character; line 0 is S before
    // it, unchanged; every later line is the text between two "|", trimmed.
    void splitKolektifPln(const QString& responseData);
    // Every ":" of lines 0 to 5 (but one in a line's last place) starts a value that runs to the
    // end of its line.
    void takeLineValues();
    // The display split: lines between "|" untrimmed, each followed by CR LF in the joined text
    // that is returned. Text after the last "|" is no line.
    QString displaySplit(const QString& text);

    // Value n of cleanLineValues, "" when there is none.
    QString cleanValue(int index) const;

    // Each apostrophe of a text made a grave accent.
    static QString withGraveAccents(const QString& text);

private:
    void clearLines();
    void keepLine(int index, const QString& line);
};
