#include "app/ui/LangWindows.h"

namespace qx {
namespace {
QList<ILang_Window *> &Windows()
{
    static QList<ILang_Window *> windows;
    return windows;
}
} // namespace

void Register_Lang_Window(ILang_Window *window) { Windows().append(window); }
void Unregister_Lang_Window(ILang_Window *window) { Windows().removeAll(window); }

void Change_Language()
{
    for (ILang_Window *w : Windows()) w->Set_Lang();
}

} // namespace qx
