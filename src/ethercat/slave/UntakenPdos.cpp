#include "ethercat/slave/UntakenPdos.h"

#include <QSet>

#include <map>
#include <utility>

namespace qx {
namespace {

bool Has_Entries(const TPdo_Head &pdo) { return pdo.HasEntries; }
bool Has_Entries(const TModulePdo &pdo) { return !pdo.EntryList.empty(); }

// The indices of the PDOs a slave's mapping assigns.
template <typename Pdo> QSet<QString> Assigned(const std::vector<Pdo> &pdos)
{
    QSet<QString> assigned;
    for (const Pdo &pdo : pdos)
        if (pdo.PDO_Map_Select) assigned.insert(pdo.Index_);
    return assigned;
}

// PDO indices by kind ("TxPDO", "RxPDO") and sync manager, in file order.
class Untaken {
public:
    enum Kind { TxPDO, RxPDO };

    // The preparation takes TxPDOs of sync manager "3" and RxPDOs of "2", by exact text.
    // The assigned PDOs count as taken.
    template <typename Pdo>
    void Add(const std::vector<Pdo> &pdos, Kind kind, const QSet<QString> &assigned = {})
    {
        const QLatin1StringView taken = kind == TxPDO ? QLatin1StringView("3") : QLatin1StringView("2");
        for (const Pdo &pdo : pdos)
            if (!pdo.Sm.isEmpty() && pdo.Sm != taken && Has_Entries(pdo) && !assigned.contains(pdo.Index_))
                m_groups[{kind, pdo.Sm}].append(pdo.Index_);
    }

    bool Empty() const { return m_groups.empty(); }

    // "TxPDOs #x1A00, #x1A01 on sync manager 0; RxPDO #x1600 on sync manager 1"
    QString Text() const
    {
        QStringList parts;
        for (const auto &[key, indices] : m_groups)
            parts.append(QStringLiteral("%1%2 %3 on sync manager %4")
                             .arg(key.first == TxPDO ? QStringLiteral("TxPDO") : QStringLiteral("RxPDO"),
                                  indices.size() == 1 ? QString() : QStringLiteral("s"),
                                  indices.join(QStringLiteral(", ")), key.second));
        return parts.join(QStringLiteral("; "));
    }

private:
    // TxPDOs before RxPDOs, sync managers in text order.
    std::map<std::pair<Kind, QString>, QStringList> m_groups;
};

const QString Taken_Rule = QStringLiteral("the process data are taken from TxPDOs of sync manager 3 (inputs) and "
                                          "RxPDOs of sync manager 2 (outputs) only");

QStringList Device_Warnings(const TESI_File &esi, int device, bool assignedTaken)
{
    const std::vector<TDevice> &devices = esi.Devices();
    if (device < 0 || std::size_t(device) >= devices.size()) return {};
    // The heads tell what the body would, so listing a file reads no body.
    const TDevice &d = devices[std::size_t(device)];
    Untaken untaken;
    // A prepared slave has its body: its mapping says what it assigned.
    const TDevice *body = assignedTaken ? esi.Device() : nullptr;
    untaken.Add(d.TxPdo_Heads, Untaken::TxPDO, body ? Assigned(body->TxPdo_List) : QSet<QString>());
    untaken.Add(d.RxPdo_Heads, Untaken::RxPDO, body ? Assigned(body->RxPdo_List) : QSet<QString>());
    if (untaken.Empty()) return {};
    return {QStringLiteral("device %1 \"%2\": %3; %4, so the slave starts without them (select them in the PDO "
                           "mapping to use them)")
                .arg(device)
                .arg(d.Name, untaken.Text(), Taken_Rule)};
}

} // namespace

QStringList Untaken_Pdo_Warnings(const TESI_File &esi, int device) { return Device_Warnings(esi, device, false); }

QStringList Untaken_Pdo_Warnings(const TESI_File &slave)
{
    QStringList warnings = Device_Warnings(slave, slave.DeviceIndex, true);
    QSet<QString> seen;
    for (const TSlot_Def &slot : slave.Slots_List) {
        for (const TModuleForSlot &instance : slot.Select_Module) {
            if (instance.ModuleIdent.isEmpty() || seen.contains(instance.ModuleIdent)) continue;
            seen.insert(instance.ModuleIdent);
            const TModule *module = slave.GetModuleByModuleIdent(instance.ModuleIdent);
            if (!module) continue;
            Untaken untaken;
            untaken.Add(module->ModuleTxPdo_List, Untaken::TxPDO);
            untaken.Add(module->ModuleRxPdo_List, Untaken::RxPDO);
            if (untaken.Empty()) continue;
            warnings.append(QStringLiteral("module \"%1\" (%2) in the slots: %3; %4, so the slave gets no process "
                                           "data from them")
                                .arg(module->Name, instance.ModuleIdent, untaken.Text(), Taken_Rule));
        }
    }
    return warnings;
}

} // namespace qx
