#pragma once
// Every window applies its texts in Set_Lang; Change_Language calls them all
// in one fixed order of the windows' names, whatever order they register in.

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
