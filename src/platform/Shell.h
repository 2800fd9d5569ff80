#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The desktop shell: open an address in the default browser, start a program, and check that a
// downloaded program carries a valid signature of the expected publisher before it is started.
// Routines call the static functions; a test installs RecordingShell with setInstance.
class Shell
{
public:
    struct SignatureCheck {
        bool valid = false;
        QString reason; // why the check failed, for the operator and the error log
    };

    virtual ~Shell() = default;

    // true when the shell accepted the address.
    static bool openAddress(const QString& address);
    // Starts program detached with normal focus; false when it could not be started.
    static bool startProgram(const QString& program, const QStringList& arguments = {});
    // Verifies the detached CMS signature signatureFile over file: the signature must be valid, its
    // certificate chain must lead to a certificate of trustAnchorFile (PEM) and the signer's
    // common name must equal publisher exactly.
    static SignatureCheck verifyPublisherSignature(const QString& file, const QString& signatureFile,
                                                   const QString& trustAnchorFile, const QString& publisher);

    // nullptr restores the real shell. The caller keeps ownership. Returns the one installed before.
    static Shell* setInstance(Shell* shell);
    static Shell& instance();

protected:
    virtual bool open(const QString& address);
    virtual bool start(const QString& program, const QStringList& arguments);
    virtual SignatureCheck verify(const QString& file, const QString& signatureFile, const QString& trustAnchorFile,
                                  const QString& publisher);
};

