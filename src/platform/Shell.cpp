/*
 * Passes requests to open an address, start a program or check a signature to the current Shell
 * object. The static functions go through instance, which returns the installed shell or a
 * built-in one, and then call its virtual functions. The built-in versions use Qt's desktop
 * services and process start, and verifyDetachedCmsSignature.
 */
#include "platform/Shell.h"

#include "platform/PublisherSignature.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

Shell*& installed()
{
    static Shell* shell = nullptr;
    return shell;
}

} // namespace

bool Shell::openAddress(const QString& address)
{
    return instance().open(address);
}

bool Shell::startProgram(const QString& program, const QStringList& arguments)
{
    return instance().start(program, arguments);
}

Shell::SignatureCheck Shell::verifyPublisherSignature(const QString& file, const QString& signatureFile,
                                                      const QString& trustAnchorFile, const QString& publisher)
{
    return instance().verify(file, signatureFile, trustAnchorFile, publisher);
}

Shell* Shell::setInstance(Shell* shell)
{
    Shell* previous = installed();
    installed() = shell;
    return previous;
}

Shell& Shell::instance()
{
    static Shell real;
    return installed() ? *installed() : real;
}

bool Shell::open(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

bool Shell::start(const QString& program, const QStringList& arguments)
{
    const QFileInfo info(program);
    const QString folder = info.isAbsolute() ? info.absolutePath() : QString();
    // A program given by its full path runs in its own folder: /opt/tool/run starts in /opt/tool.
    // For any other name the folder is empty, and the new process inherits the current one.
    return QProcess::startDetached(program, arguments, folder);
}

Shell::SignatureCheck Shell::verify(const QString& file, const QString& signatureFile, const QString& trustAnchorFile,
                                    const QString& publisher)
{
    const PublisherSignatureResult result = verifyDetachedCmsSignature(file, signatureFile, trustAnchorFile, publisher);
    return SignatureCheck{result.valid, result.reason};
}
