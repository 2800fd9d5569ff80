/*
 * Checks that a file carries a detached CMS signature that chains to a given anchor certificate
 * and was made by the named publisher. Signature, anchors and content are loaded in turn, and each
 * failure returns its own reason. The signer's name is compared only after the cryptographic check
 * has succeeded, since before that it proves nothing. OpenSSL objects are held by owning pointers,
 * so each early return frees them.
 */
#include "platform/PublisherSignature.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>

namespace {

// The free function is part of the type, so the pointers need no deleter argument. It must return
// void, which BIO_free_all does and BIO_free does not.
template <typename T, void (*Free)(T*)>
struct OpenSslDeleter {
    void operator()(T* object) const { Free(object); }
};
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter<BIO, BIO_free_all>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, OpenSslDeleter<CMS_ContentInfo, CMS_ContentInfo_free>>;
using StorePtr = std::unique_ptr<X509_STORE, OpenSslDeleter<X509_STORE, X509_STORE_free>>;

// Frees the list but not its certificates, which still belong to the CMS structure. A real
// function is needed because a template argument cannot be a macro.
void freeCertificateStack(STACK_OF(X509)* certificates)
{
    sk_X509_free(certificates);
}
using CertificateStackPtr = std::unique_ptr<STACK_OF(X509), OpenSslDeleter<STACK_OF(X509), freeCertificateStack>>;

// Takes the oldest queued error, usually the nearest to the cause, and drops the rest so they do
// not turn up in a later call.
QString lastOpenSslError()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return QString();
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

PublisherSignatureResult refused(const QString& reason)
{
    return PublisherSignatureResult{false, reason};
}

BioPtr openFile(const QString& path)
{
    return BioPtr(BIO_new_file(QFile::encodeName(path).constData(), "rb"));
}

CmsPtr readSignature(const QString& signatureFile)
{
    BioPtr input = openFile(signatureFile);
    if (!input)
        return nullptr;
    // Reads the binary DER form; PEM text gives null.
    return CmsPtr(d2i_CMS_bio(input.get(), nullptr));
}

StorePtr readTrustAnchors(const QString& trustAnchorFile)
{
    StorePtr store(X509_STORE_new());
    if (!store)
        return nullptr;
    BioPtr input = openFile(trustAnchorFile);
    if (!input)
        return nullptr;
    int count = 0;
    while (X509* certificate = PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store.get(), certificate);
        // The store holds its own reference, so the one from reading is released here.
        X509_free(certificate);
        ++count;
    }
    ERR_clear_error(); // the end of the file reads as an error
    // An empty store could confirm no signer; refusing it here gives the caller a clearer reason
    // than a failed verification.
    if (count == 0)
        return nullptr;
    // The anchor decides; the e-mail purpose that CMS checks by default does not apply to programs.
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    return store;
}

// Returns the first common name of the subject, or an empty string when there is none or it cannot
// be converted.
QString commonName(X509* certificate)
{
    const X509_NAME* subject = X509_get_subject_name(certificate);
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return QString();
    const ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* utf8 = nullptr;
    // Certificates may store names in several encodings; converting to UTF-8 makes them
    // comparable. OpenSSL allocates the buffer, so it is freed once the QString has its copy.
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0)
        return QString();
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return name;
}

} // namespace

PublisherSignatureResult verifyDetachedCmsSignature(const QString& file, const QString& signatureFile,
                                                    const QString& trustAnchorFile, const QString& publisher)
{
    ERR_clear_error();
    // commonName() returns an empty string for a certificate without a name, which would match an
    // empty publisher, so that case must stop here.
    if (publisher.isEmpty())
        return refused(QStringLiteral("no update publisher is configured"));
    CmsPtr cms = readSignature(signatureFile);
    if (!cms)
        return refused(QStringLiteral("the signature file %1 is missing or unreadable").arg(signatureFile));
    StorePtr store = readTrustAnchors(trustAnchorFile);
    if (!store)
        return refused(QStringLiteral("the trust anchor %1 is missing or holds no certificate").arg(trustAnchorFile));
    BioPtr content = openFile(file);
    if (!content)
        return refused(QStringLiteral("the file %1 cannot be read").arg(file));

    // No extra certificates are passed, so the signer's must come with the signature. CMS_BINARY
    // keeps line ends from being translated, which would change the digest. Only a result of 1
    // means success.
    if (CMS_verify(cms.get(), nullptr, store.get(), content.get(), nullptr, CMS_BINARY | CMS_DETACHED) != 1)
        return refused(QStringLiteral("the signature is not valid: %1").arg(lastOpenSslError()));

    // The signer list is filled in by the successful verification, so this call cannot move above
    // it.
    CertificateStackPtr signers(CMS_get0_signers(cms.get()));
    if (!signers || sk_X509_num(signers.get()) == 0)
        return refused(QStringLiteral("the signature names no signer"));
    // Every signer must bear the publisher's name exactly, including letter case; one other name
    // refuses the file.
    for (int i = 0; i < sk_X509_num(signers.get()); ++i) {
        const QString signer = commonName(sk_X509_value(signers.get(), i));
        if (signer != publisher)
            return refused(QStringLiteral("the file is signed by \"%1\", not by \"%2\"").arg(signer, publisher));
    }
    return PublisherSignatureResult{true, QString()};
}
