#pragma once

#include <QList>
#include <QString>

#include <array>

// How one parser cuts a gateway text into lines. Positions count from 0.
struct LineSplit
{
    int sourceOffset = 0;       // characters of the text that are skipped
    int firstSeparatorFrom = 0; // separators are looked for from this character of what is left
    QChar separator = u'|';
    bool appendSeparator = false; // one separator added at the end, so the last piece is a line too
    bool trimLaterLines = false;  // every line after the first is trimmed
    int valueLines = 0;           // lines 0 to valueLines - 1 give their values ("label:value")
    QString graveCharacters = QStringLiteral("'"); // made grave accents in cleanLineValues
    bool dropLastCharacter = false; // the text's last character is no part of any line

    // The postpaid electricity split of an inquiry's ResponseData: the text from its third
    // character (S); the first "|" is looked for from S's fifth character; line 0 is S before it,
    // unchanged; every later line is the text between two "|", trimmed. Every ":" of lines 0 to 5
    // (but one in a line's last place) starts a value that runs to the end of its line.
    static const LineSplit postpaidElectricity;
    // The display split: lines between "|" untrimmed; text after the last "|" is no line.
    static const LineSplit display;
};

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

    // Cuts a gateway text into messageLines by the parser's settings (LineSplit) and, for the lines
    // the settings name, takes their values. Lines start empty at every split, and the values at
    // every split that takes values (a display split keeps the values an earlier one took). Returns
    // the lines as the response window shows them, each followed by CR LF.
    QString split(const QString& text, const LineSplit& settings);

    // Value n of cleanLineValues, "" when there is none.
    QString cleanValue(int index) const;

    // Each of the characters (an apostrophe unless told) of a text made a grave accent.
    static QString withGraveAccents(const QString& text, QStringView characters = u"'");

private:
    void clearLines();
    void keepLine(int index, const QString& line);
    void takeLineValues(const LineSplit& settings);
};
