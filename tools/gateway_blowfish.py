"""Blowfish in CBC mode over text fields, as the gateway deciphers the client's request members.

Written from the published cipher alone (the initial tables are computed from the digits of pi), so
that it checks the client's own cipher independently: zero initialisation vector, a padding of n
bytes of value n (always at least one byte), Windows-1252 text, upper-case hexadecimal cipher text.
"""

_TABLE_WORDS = 18 + 4 * 256


def _pi_fraction_words(count):
    """The first `count` 32-bit words of the fractional part of pi (Machin's formula, big integers)."""
    guard = 64
    bits = count * 32 + guard
    one = 1 << bits

    def arctan_inverse(x):
        total = term = one // x
        x_squared = x * x
        n = 1
        sign = -1
        while term:
            term //= x_squared
            total += sign * (term // (2 * n + 1))
            sign = -sign
            n += 1
        return total

    pi = 16 * arctan_inverse(5) - 4 * arctan_inverse(239)
    fraction = (pi - 3 * one) >> guard
    return [(fraction >> (32 * (count - 1 - i))) & 0xFFFFFFFF for i in range(count)]


_INITIAL = _pi_fraction_words(_TABLE_WORDS)
_MASK = 0xFFFFFFFF


class Blowfish:
    def __init__(self, key):
        if not 1 <= len(key) <= 56:
            raise ValueError("a Blowfish key has 1 to 56 bytes")
        self.p = list(_INITIAL[:18])
        self.s = [list(_INITIAL[18 + 256 * i:18 + 256 * (i + 1)]) for i in range(4)]
        for i in range(18):
            word = 0
            for j in range(4):
                word = (word << 8) | key[(4 * i + j) % len(key)]
            self.p[i] ^= word
        left = right = 0
        for i in range(0, 18, 2):
            left, right = self._encipher(left, right)
            self.p[i], self.p[i + 1] = left, right
        for box in self.s:
            for i in range(0, 256, 2):
                left, right = self._encipher(left, right)
                box[i], box[i + 1] = left, right

    def _f(self, x):
        s = self.s
        return ((((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) & _MASK) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF]) & _MASK

    def _encipher(self, left, right):
        for i in range(16):
            left ^= self.p[i]
            right ^= self._f(left)
            left, right = right, left
        left, right = right, left
        return left ^ self.p[17], right ^ self.p[16]

    def _decipher(self, left, right):
        for i in range(17, 1, -1):
            left ^= self.p[i]
            right ^= self._f(left)
            left, right = right, left
        left, right = right, left
        return left ^ self.p[0], right ^ self.p[1]

    def encrypt_block(self, block):
        left, right = self._encipher(int.from_bytes(block[:4], "big"), int.from_bytes(block[4:], "big"))
        return left.to_bytes(4, "big") + right.to_bytes(4, "big")

    def decrypt_block(self, block):
        left, right = self._decipher(int.from_bytes(block[:4], "big"), int.from_bytes(block[4:], "big"))
        return left.to_bytes(4, "big") + right.to_bytes(4, "big")


def encrypt_text(key_hex, text):
    cipher = Blowfish(bytes.fromhex(_even(key_hex)))
    data = text.encode("cp1252", errors="replace")
    pad = 8 - len(data) % 8
    data += bytes([pad]) * pad
    previous = bytes(8)
    out = bytearray()
    for i in range(0, len(data), 8):
        block = cipher.encrypt_block(bytes(a ^ b for a, b in zip(data[i:i + 8], previous)))
        out += block
        previous = block
    return out.hex().upper()


def decrypt_text(key_hex, cipher_hex):
    """The plain text of an enciphered member, or None when it is no cipher text of this key."""
    try:
        data = bytes.fromhex(_even(cipher_hex))
    except ValueError:
        return None
    if len(data) < 8 or len(data) % 8:
        return None
    cipher = Blowfish(bytes.fromhex(_even(key_hex)))
    previous = bytes(8)
    out = bytearray()
    for i in range(0, len(data), 8):
        block = data[i:i + 8]
        out += bytes(a ^ b for a, b in zip(cipher.decrypt_block(block), previous))
        previous = block
    pad = out[-1]
    if not 1 <= pad <= 8 or out[-pad:] != bytes([pad]) * pad:
        return None
    return bytes(out[:-pad]).decode("cp1252", errors="replace")


def _even(hex_text):
    hex_text = hex_text.strip()
    return "0" + hex_text if len(hex_text) % 2 else hex_text


if __name__ == "__main__":
    # The published test vectors (key, plain, cipher), then a round trip.
    vectors = [
        ("0000000000000000", "0000000000000000", "4EF997456198DD78"),
        ("FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"),
        ("0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"),
        ("FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"),
    ]
    assert _INITIAL[0] == 0x243F6A88 and _INITIAL[1] == 0x85A308D3 and _INITIAL[-1] == 0x3AC372E6
    for key, plain, expected in vectors:
        got = Blowfish(bytes.fromhex(key)).encrypt_block(bytes.fromhex(plain)).hex().upper()
        assert got == expected, (key, got, expected)
    assert decrypt_text("0123456789ABCDEF", encrypt_text("0123456789ABCDEF", "PIN 1234")) == "PIN 1234"
    assert len(encrypt_text("0123456789ABCDEF", "")) == 16
    print("blowfish ok")
