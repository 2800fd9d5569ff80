#include "Shell.h"

#include "PublisherSignature.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

Shell*& installed()
{
    static Shell* implementation = nullptr;
    return implementation;
}

} // namespace

bool Shell::openAddress(const QString& address)
{
    return instance()->openAddressImpl(address);
}

bool Shell::startProgram(const QString& program, const QStringList& arguments)
{
    return instance()->startProgramImpl(program, arguments);
}

Shell::SignatureCheck Shell::verifyPublisherSignature(const QString& file, const QString& signatureFile,
                                                      const QString& trustAnchorFile, const QString& publisher)
{
    return instance()->verifyPublisherSignatureImpl(file, signatureFile, trustAnchorFile, publisher);
}

Shell* Shell::instance()
{
    static Shell real;
    return installed() ? installed() : &real;
}

void Shell::setInstance(Shell* implementation)
{
    installed() = implementation;
}

bool Shell::openAddressImpl(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address));
}

bool Shell::startProgramImpl(const QString& program, const QStringList& arguments)
{
    const QFileInfo info(program);
    const QString folder = info.isAbsolute() ? info.absolutePath() : QString();
    return QProcess::startDetached(program, arguments, folder);
}

Shell::SignatureCheck Shell::verifyPublisherSignatureImpl(const QString& file, const QString& signatureFile,
                                                          const QString& trustAnchorFile, const QString& publisher)
{
    const PublisherSignatureResult result = verifyDetachedCmsSignature(file, signatureFile, trustAnchorFile, publisher);
    return SignatureCheck{result.valid, result.reason};
}
