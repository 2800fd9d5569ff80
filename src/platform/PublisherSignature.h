#pragma once

#include <QString>

struct PublisherSignatureResult {
    bool valid = false;
    QString reason;
};

// OpenSSL check of a detached CMS signature (DER) over a file: valid signature, chain to one
// of the PEM certificates in trustAnchorFile, signer common name equal to publisher.
PublisherSignatureResult verifyDetachedCmsSignature(const QString& file, const QString& signatureFile,
                                                    const QString& trustAnchorFile, const QString& publisher);
