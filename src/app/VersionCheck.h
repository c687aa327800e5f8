#pragma once
// Asking the maker's server for the newest version of this software: the
// request bytes, reading the reply, and the comparison with our own version.
// The connection itself lives with the windows (Qt Network).

#include <QByteArray>
#include <QString>

namespace qx {

// Where the version service lives.
inline constexpr const char *Version_Host = "www.quorvix.com";
inline constexpr quint16 Version_Port = 80;
inline constexpr const char *Version_Path = "/home/download/GetversionSW.asp?nomesw=QX4K90";
inline constexpr const char *Version_Accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// The check blocks the window; a silent server may not hold it longer.
inline constexpr int Version_Timeout_Ms = 10000;
// The answer is a few bytes; anything far larger is not a version.
inline constexpr qsizetype Max_Version_Reply_Bytes = 64 * 1024;

// The HTTP/1.0 GET the check sends (no cookies).
QByteArray Version_Request(const QString &host);

// The body of a complete HTTP reply with a 2xx status; empty for anything
// else (no status line, an error status, a body shorter than its length).
QString Version_Reply_Body(const QByteArray &reply);

// True once the reply holds its head and all the body its Content-Length
// names: a server that keeps the connection open need not be waited for.
bool Version_Reply_Complete(const QByteArray &reply);

// "VER. 1.002" -> 1002: the text after the first blank (all of it without
// one), trimmed; its 1st, 3rd, 4th and 5th characters as a decimal number;
// -1 when that is not possible.
int Version_Number(const QString &text);

// True when the server's answer names a version above ownVersion.
bool Is_Newer_Version(const QString &answer, const QString &ownVersion);

} // namespace qx
