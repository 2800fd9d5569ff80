#pragma once

// Keys and certificates made with the openssl command for signature tests: one trust anchor, signers
// certified by it, and detached CMS signatures over files.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class SigningFixture
{
public:
    SigningFixture()
    {
        run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Kavra Test Root",
             "-keyout", path("root.key"), "-out", anchorFile(),
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
    }

    QString anchorFile() const { return path("root.pem"); }

    // A signer certified by the root (or self-signed when certifiedByRoot is false).
    void makeSigner(const QString& name, const QString& commonName, bool certifiedByRoot = true)
    {
        if (!certifiedByRoot) {
            run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + commonName,
                 "-keyout", path(name + ".key"), "-out", path(name + ".pem")});
            return;
        }
        run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + commonName, "-keyout", path(name + ".key"),
             "-out", path(name + ".csr")});
        run({"x509", "-req", "-in", path(name + ".csr"), "-CA", anchorFile(), "-CAkey", path("root.key"),
             "-CAcreateserial", "-days", "2", "-out", path(name + ".pem")});
    }

    // Writes a detached DER signature of file by signer to signatureFile.
    void sign(const QString& file, const QString& signer, const QString& signatureFile)
    {
        run({"cms", "-sign", "-binary", "-in", file, "-signer", path(signer + ".pem"), "-inkey",
             path(signer + ".key"), "-outform", "DER", "-out", signatureFile});
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

private:
    void run(const QStringList& arguments)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    }

    QTemporaryDir folder;
};

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
