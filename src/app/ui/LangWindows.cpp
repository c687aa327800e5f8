/*
 * Keeps one program-wide list of the windows that take language texts, sorted by where each
 * window's objectName stands in Lang_Order, so Change_Language calls Set_Lang in that order. The
 * list holds raw pointers, so a window must unregister before it is destroyed.
 */
#include "app/ui/LangWindows.h"

#include "lang/ProgramTexts.h"

#include <QAbstractButton>
#include <QObject>
#include <algorithm>

namespace qx {
namespace {

// Change_Language visits the windows in this order, whatever their creation order.
const char *const Lang_Order[] = {
    "FQuorvixFirmWare", "FNew_Project", "FOpenConf", "FSoftOptions", "FBoot", "FParGen", "FSet_PDO_Access",
    "FSet_SDO_Client_Access", "FSet_SDO_Server_Access", "FEtherCATMaster", "FEtherCATMaster_SelectDev",
    "FEtherCATMaster_Slots", "FEtherCATMaster_PDO_Mapping", "FEtherCATMaster_PDO_Map_Insert"};

int Rank(ILang_Window *window)
{
    const auto *object = dynamic_cast<QObject *>(window);
    const QString name = object ? object->objectName() : QString();
    const auto *end = std::end(Lang_Order);
    const auto *it = std::find_if(std::begin(Lang_Order), end, [&](const char *n) { return name == QLatin1String(n); });
    // A window that is not a QObject, or whose name is not in the table, gets rank 14 (the table
    // size) and so sorts after every listed window.
    return int(it - std::begin(Lang_Order));
}

QList<ILang_Window *> &Windows()
{
    static QList<ILang_Window *> windows;
    return windows;
}

} // namespace

void Register_Lang_Window(ILang_Window *window)
{
    QList<ILang_Window *> &list = Windows();
    // The rank comes from the objectName at the time of registration, so the name must already be
    // set.
    const int rank = Rank(window);
    // New windows go in before the first higher rank, which keeps equal ranks in registration
    // order: with ranks 0, 3, 3, a new 3 goes after both 3s.
    auto pos = std::find_if(list.begin(), list.end(), [&](ILang_Window *w) { return Rank(w) > rank; });
    list.insert(pos, window);
}

void Unregister_Lang_Window(ILang_Window *window) { Windows().removeAll(window); }

void Change_Language()
{
    for (ILang_Window *w : Windows()) w->Set_Lang();
}

void Set_Caption_And_Hint(QAbstractButton *button, int n)
{
    button->setText(Txt(n));
    button->setToolTip(Txt(n + 1));
}

} // namespace qx
