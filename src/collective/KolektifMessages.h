#pragma once

#include <QString>

#include <exception>

// The collective window's report of a failure it cannot go on from: "Ruravod dengan server
// mengalami gangguan. Error description : <description>, Silahkan Hubungi Layanan Pelanggan Kavra."
QString connectionFailureText(const std::exception& error);
// That message (information icon), then the error log and its notice.
void reportWithConnectionMessage(const std::exception& error);
