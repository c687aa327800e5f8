#pragma once
// The version check over the network: one HTTP/1.0 GET, waited for on the
// calling thread. Every failure (no connection, an error status, a reply that
// is too large or not HTTP, the time-out) is an empty answer.

#include "app/VersionCheck.h"

namespace qx {

// The reply body of the version service at host:port, or empty.
QString Fetch_Version_Answer(const QString &host, quint16 port, int timeoutMs = Version_Timeout_Ms);

// True when the service at host:port reports a version above our own.
bool Check_For_Newer_Version(const QString &host, quint16 port, int timeoutMs = Version_Timeout_Ms);

// The program's check: the maker's server.
bool Check_For_Newer_Version();

} // namespace qx
