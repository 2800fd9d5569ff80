#pragma once

#include "crypto/BlowfishTables.h"
#include "crypto/basUnsignedWord.h"

#include <QByteArray>

// The Blowfish block cipher on the program's one BlowfishTables.

constexpr int blowfishBlockSize = 8;
constexpr int blowfishMaxKeyBytes = 56;

BlowfishWord blowfishF(BlowfishWord x);
void blowfishEncipher(BlowfishWord& left, BlowfishWord& right);
void blowfishDecipher(BlowfishWord& left, BlowfishWord& right);

// Reloads the initial tables and mixes in the first keyLength bytes of key (keyLength >= 1).
void blowfishKeySchedule(const QByteArray& key, int keyLength);

// Sets a key of 1 to 56 bytes and answers true; any other length changes nothing and answers false.
// The tables of the last few keys set here are kept in memory, found by a salted digest of the key
// (the key itself is not kept): a key set again gets them without its schedule.
bool setBlowfishKey(const QByteArray& key);
// The same with nothing of the key kept: its schedule is made afresh, and what the tables then hold
// is the caller's to wipe.
bool setBlowfishKeyUnkept(const QByteArray& key);
// Overwrites tables (the program's own, or a copy of them) with zeros.
void wipeBlowfishTables(BlowfishTables& tables);

// One 8-byte block, left word from bytes 0 to 3 and right word from bytes 4 to 7, big-endian.
void encryptBlock(unsigned char* block);
void decryptBlock(unsigned char* block);
