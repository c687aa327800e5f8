#pragma once
// Every window applies its texts in Set_Lang; Change_Language calls them all
// in one fixed order of the windows' names, whatever order they register in.

#include <QList>

class QAbstractButton;

namespace qx {

class ILang_Window {
public:
    virtual ~ILang_Window() = default;
    virtual void Set_Lang() = 0;
};

void Register_Lang_Window(ILang_Window *window);
void Unregister_Lang_Window(ILang_Window *window);
void Change_Language();

// A button's caption is text n and its hint text n + 1, as the dialogs number them.
void Set_Caption_And_Hint(QAbstractButton *button, int n);

} // namespace qx
