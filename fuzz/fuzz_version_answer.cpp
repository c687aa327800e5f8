// The version server's answer: whatever arrives, the reply is read without a
// fault, a version is a four-digit number or none, a reply complete by its
// Content-Length has the same body whatever follows it, and padding around the
// answer does not change whether it is newer.

#include "FuzzCheck.h"

#include "app/VersionCheck.h"
#include "common/ProductInfo.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply = fuzz::Bytes(data, size);
    const QString body = Version_Reply_Body(reply);
    QX_FUZZ_CHECK(body.size() <= reply.size(), "a body is never longer than the reply");

    const bool complete = Version_Reply_Complete(reply);
    if (complete) {
        // Bytes after a complete reply (a server that keeps talking) change nothing.
        QX_FUZZ_CHECK(Version_Reply_Body(reply + "\r\n\r\nHTTP/1.0 500 X\r\n\r\n9.999") == body,
              "a complete reply keeps its body whatever follows", QString::fromUtf8(reply.toPercentEncoding()));
    }

    const int number = Version_Number(body);
    QX_FUZZ_CHECK(number >= -1 && number <= 9999, "a version number has four digits", QString::number(number));
    // Line ends and padding around the answer change nothing, and a newer
    // version is never older the other way round.
    const QString own = QString::fromLatin1(Software_Version);
    const bool newer = Is_Newer_Version(body, own);
    QX_FUZZ_CHECK(Is_Newer_Version(QStringLiteral(" \r\n") + body + QStringLiteral("\r\n\t"), own) == newer,
          "padding around the answer changes nothing", body);
    if (newer) QX_FUZZ_CHECK(!Is_Newer_Version(own, body), "a newer version is not also older", body);
    // The raw bytes as an answer too: the parsers meet every text, not only bodies.
    const QString raw = QString::fromUtf8(reply);
    const int rawNumber = Version_Number(raw);
    QX_FUZZ_CHECK(rawNumber >= -1 && rawNumber <= 9999, "a version number has four digits", raw);
    Is_Newer_Version(raw, own);
    return 0;
}
