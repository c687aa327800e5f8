// The English defaults ship as one embedded .lng file, read by the same
// reader as any language file, so translators see exactly what the program carries.
#include "lang/LngEncoding.h"
#include "lang/TextTable.h"

#include <QFile>
#include <QtGlobal>

static void Init_Lang_Resource()
{
    // The core is a static library: its resources register only when referenced.
    Q_INIT_RESOURCE(lang);
}

namespace qx {

static QString Read_Default_Lng()
{
    Init_Lang_Resource();
    QFile file(QStringLiteral(":/lang/English_default.lng"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical("qx4k90: built-in English texts are missing; texts stay blank");
        return {};
    }
    return Decode_Lng_Bytes(file.readAll()); // as any language file: its mark is no text
}

void TText_Table::Build_Default_Texts()
{
    static const TText_Table defaults = [] {
        TText_Table t;
        t.Apply_Language_Text(Read_Default_Lng());
        return t;
    }();
    Entries = defaults.Entries;
}

} // namespace qx
