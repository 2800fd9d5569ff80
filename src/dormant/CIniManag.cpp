/*
 * Reads and writes one ini file through PrivateProfile. setNome() picks the file and setSezione()
 * the section that Leggi, LeggiBool and Scrivi work on, so both come before those calls. The two
 * delete methods take their section as an argument, and LeggiSezione takes its file as well.
 */
#include "dormant/CIniManag.h"

#include "core/KavraError.h"
#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The size counts the terminating null, which leaves 254 characters for a value.
constexpr int ValueBufferSize = 255;
constexpr int KeyListBufferSize = 8192;

bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

} // namespace

// The conversion is done at each use, so m_nome, and with it Nome(), keeps the separators it was
// given.
QString CIniManag::filePath(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

void CIniManag::setNome(const QString& valore)
{
    QString path = valore;
    if (!path.contains(QLatin1Char('.')))
        path += QStringLiteral(".ini");
    if (!path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char('/')))
        path = ProgramFolder::filePath(path);
    // The name is stored before the file is created, so it stays set even when the creation below
    // throws.
    m_nome = path;
    const QString file = PrivateProfile::resolve(filePath(path));
    if (QFileInfo::exists(file))
        return;
    QFile created(file);
    // Append mode creates a missing file but cuts nothing off if one has appeared since the check
    // above.
    if (!created.open(QIODevice::Append))
        throw KavraError::fromSystem(KavraError::PathFileAccessError, QStringLiteral("Path/File access error"),
                                     QStringLiteral("CIniManag.Nome"));
}

QString CIniManag::Leggi(const QString& chiave, const QString& Default) const
{
    if (chiave.isEmpty())
        return QString();
    return PrivateProfile::getString(m_sezione, chiave, Default, ValueBufferSize, filePath(m_nome));
}

bool CIniManag::LeggiBool(const QString& chiave, const QString& Default) const
{
    if (chiave.isEmpty())
        return false;
    const QString text = Leggi(chiave, Default);
    return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("Falso"));
}

qint32 CIniManag::Scrivi(const QString& chiave, const QString& valore) const
{
    if (holdsLineBreak(chiave) || holdsLineBreak(valore) || holdsLineBreak(m_sezione))
        return 0;
    return PrivateProfile::writeString(m_sezione, chiave, valore, filePath(m_nome)) ? 1 : 0;
}

qint32 CIniManag::DeleteKey(const QString& sSection, const QString& sKey) const
{
    return PrivateProfile::deleteKey(sSection, sKey, filePath(m_nome)) ? 1 : 0;
}

qint32 CIniManag::CancellaSezione(const QString& sSezione) const
{
    return PrivateProfile::deleteSection(sSezione, filePath(m_nome)) ? 1 : 0;
}

bool CIniManag::LeggiSezione(const QString& IniFile, const QString& sNomeSezione, QStringList& sKey,
                             qint32& iCount) const
{
    const QString list = PrivateProfile::keyNames(sNomeSezione, filePath(IniFile), KeyListBufferSize);
    iCount = 0;
    sKey.clear();
    qsizetype start = 0;
    // Each name ends with a null character: "a", null, "bc", null gives the names "a" and "bc".
    // Text after the last null is not taken, and an empty list leaves iCount at 0.
    for (qsizetype nul = list.indexOf(QChar(0)); nul >= 0; nul = list.indexOf(QChar(0), start)) {
        sKey << list.mid(start, nul - start);
        ++iCount;
        start = nul + 1;
    }
    return false;
}
