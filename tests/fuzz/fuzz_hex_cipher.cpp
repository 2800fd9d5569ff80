// Hex texts read back through the field cipher, as stored keys, PINs and settings are.
#include "crypto/CbcText.h"
#include "FuzzInput.h"
#include "crypto/basBlowfish.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    static const bool keyed = setBlowfishKey(QByteArrayLiteral("0123456789ABCDEF"));
    (void)keyed;
    decipherHexToBytes(fuzzText(data, size));
    decipherHexToBytes(encipherBytesToHex(fuzzBytes(data, size)));
    return 0;
}
