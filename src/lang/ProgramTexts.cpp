/*
 * Builds the shared table with the English defaults on first call and returns it.
 */
#include "lang/ProgramTexts.h"

namespace qx {

TText_Table &Texts()
{
    static TText_Table table = [] {
        TText_Table t;
        t.Build_Default_Texts();
        return t;
    }();
    return table;
}

} // namespace qx
