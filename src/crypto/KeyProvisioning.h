#pragma once

// Adds the key options of kavra-provision and their step:
//   --installation-key HEX    installation key (registry id\gen_id)
//   --terminal-key HEX        terminal key (registry cKey\Key, stored enciphered with the
//                             installation key)
//   --pin PIN | --pin -       the stored PIN of tblPIN, enciphered with the installation key;
//                             "-" reads it from the first line of standard input
//   --koneksi-user NAME, --koneksi-password TEXT
//                             the koneksi tool's login (the password kept as a salted hash)
// Values that exist are kept unless --force is given. No PIN, key or password is ever printed.
void addKeyProvisioning();
