#pragma once

#include <QString>
#include <QStringList>

// One ini file and one current section of it, read and written through the private-profile rules
// (Windows-1252 text, names without regard to case). Nothing in the program creates one.
class CIniManag
{
public:
    // The file that Leggi, LeggiBool, Scrivi, DeleteKey and CancellaSezione use. Setting it: ".ini"
    // is added to a name without any "."; a name without "\" or "/" is put in the program folder;
    // a missing file is created empty (KavraError when it cannot be). A "\" in a path separates
    // folders as "/" does.
    QString Nome() const { return m_nome; }
    void setNome(const QString& valore);

    QString Sezione() const { return m_sezione; }
    void setSezione(const QString& valore) { m_sezione = valore; }

    // The key's value in the current section, at most 254 characters; Default when the file,
    // section or key is missing; empty (nothing read) when chiave is empty.
    QString Leggi(const QString& chiave, const QString& Default) const;
    // False when Leggi gives "0", "Falso" (exactly, letter case counts) or "", else True.
    bool LeggiBool(const QString& chiave, const QString& Default) const;

    // Non-zero when written. A key, value or section holding a line break would write lines that
    // read back as other keys or sections: refused with 0, the file unchanged.
    qint32 Scrivi(const QString& chiave, const QString& valore) const;
    qint32 DeleteKey(const QString& sSection, const QString& sKey) const;
    qint32 CancellaSezione(const QString& sSezione) const;

    // Fills sKey with the key names of that section of IniFile in file order (sKey.at(i - 1) is
    // name i, 1 to iCount) from a list of at most 8192 characters: a name the cut reaches is left
    // out. Always returns false; the outcome is in sKey and iCount.
    bool LeggiSezione(const QString& IniFile, const QString& sNomeSezione, QStringList& sKey, qint32& iCount) const;

private:
    static QString filePath(const QString& name);

    QString m_nome;
    QString m_sezione;
};
