#pragma once

#include <QString>
#include <QStringList>

// The desktop shell: open an address in the default browser, start a program, and check that a
// downloaded program carries a valid signature of the expected publisher before it is started.
class Shell
{
public:
    struct SignatureCheck {
        bool valid = false;
        QString reason; // why the check failed, for the operator and the error log
    };

    virtual ~Shell() = default;

    static bool openAddress(const QString& address);
    // Starts program detached with normal focus; false when it could not be started.
    static bool startProgram(const QString& program, const QStringList& arguments = {});
    // Verifies the detached CMS signature signatureFile over file: the signature must be valid, its
    // certificate chain must lead to a certificate of trustAnchorFile (PEM) and the signer's
    // common name must equal publisher exactly.
    static SignatureCheck verifyPublisherSignature(const QString& file, const QString& signatureFile,
                                                   const QString& trustAnchorFile, const QString& publisher);

    static Shell* instance();
    // Installs a test implementation; nullptr restores the real one. The caller keeps ownership.
    static void setInstance(Shell* implementation);

protected:
    virtual bool openAddressImpl(const QString& address);
    virtual bool startProgramImpl(const QString& program, const QStringList& arguments);
    virtual SignatureCheck verifyPublisherSignatureImpl(const QString& file, const QString& signatureFile,
                                                        const QString& trustAnchorFile, const QString& publisher);
};
