#pragma once

#include <QString>

// The koneksi tool's own login: a name and a salted, iterated hash of the password, kept in the
// registry store (subkey "koneksi" of ClientRegistryKey). The password itself is never stored.
namespace ToolLogin {

// true when both match exactly (letter case counts). Nothing provisioned: never.
bool check(const QString& name, const QString& password);

// Provisioning. false when name or password is empty or the store cannot be written.
bool store(const QString& name, const QString& password, int iterations = 0);

} // namespace ToolLogin
