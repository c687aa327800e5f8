/*
 * Splits a dotted IPv4 text by cutting at the first remaining dot three times, trimming each
 * piece, and keeping what is left as the fourth part. Each part is then checked as an octet with
 * the program's integer rule.
 */
#include "common/Ipv4Text.h"

#include "common/IntegerText.h"

namespace qx {
namespace {

// Trims blanks and control characters from both ends.
QString Trim_Controls(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32) ++b;
    while (e > b && text[e - 1].unicode() <= 32) --e;
    return text.mid(b, e - b);
}

bool Cut_Part(QString &rest, QString &part)
{
    const qsizetype dot = rest.indexOf(u'.');
    if (dot < 0) return false;
    part = Trim_Controls(rest.left(dot));
    rest = Trim_Controls(rest.mid(dot + 1));
    return true;
}

bool Is_Octet(const QString &part)
{
    // 1000 lies outside 0..255, so an unreadable part fails; "0x1F" or "+1" pass, and a fourth
    // part holding another dot fails.
    const int value = StrToIntDef(part, 1000);
    return value >= 0 && value <= 255;
}

} // namespace

bool Split_Ipv4_Text(const QString &text, QString &part1, QString &part2, QString &part3, QString &part4)
{
    QString rest = Trim_Controls(text);
    if (!Cut_Part(rest, part1) || !Cut_Part(rest, part2) || !Cut_Part(rest, part3)) return false;
    part4 = rest;
    return Is_Octet(part1) && Is_Octet(part2) && Is_Octet(part3) && Is_Octet(part4);
}

} // namespace qx
