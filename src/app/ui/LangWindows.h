#pragma once
// Every window applies its texts in Set_Lang; Change_Language calls them all
// in the order the windows register (their creation order).

#include <QList>

namespace qx {

class ILang_Window {
public:
    virtual ~ILang_Window() = default;
    virtual void Set_Lang() = 0;
};

void Register_Lang_Window(ILang_Window *window);
void Unregister_Lang_Window(ILang_Window *window);
void Change_Language();

} // namespace qx
