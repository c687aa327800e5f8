/*
 * Edits a slave's PDO assignment and mapping through working fields kept beside the stored ones in
 * each PDO. Mapping numbers index the TxPDOs (inputs) first, then the RxPDOs (outputs).
 * Begin_Mapping copies the stored state into the working fields, and the select, deselect, add and
 * remove calls change only those. Commit_Mapping writes them back and rebuilds the slave's PDO
 * element lists when anything differs. Assign_Pdos runs this whole sequence for a list of PDO
 * indexes.
 */
#include "ethercat/slave/PdoMappingEditing.h"

#include "common/IntegerText.h"
#include "ethercat/slave/SlaveConvert.h"
#include "lang/ProgramTexts.h"

#include <algorithm>

namespace qx {

namespace {

// The PDOs of one direction as one list, TxPDOs and RxPDOs alike.
template <class Pdo>
std::vector<const TPdo *> As_Pdos(const std::vector<Pdo> &list)
{
    std::vector<const TPdo *> pdos;
    pdos.reserve(list.size());
    for (const Pdo &p : list) pdos.push_back(&p);
    return pdos;
}

// Inputs are TxPDOs and outputs RxPDOs; a slave without a device gives none.
std::vector<const TPdo *> Same_Direction(const TESI_File &slave, bool input)
{
    const TDevice *dev = slave.Device();
    if (!dev) return {};
    return input ? As_Pdos(dev->TxPdo_List) : As_Pdos(dev->RxPdo_List);
}

// True when any entry of p shares index and subindex with an entry that other still maps in its
// working state. p's own App_Rem flags are not consulted.
bool Maps_Entry_Of(const TPdo &other, const TPdo &p)
{
    for (const TEntry &mine : p.EntryList)
        for (const TEntry &e : other.EntryList)
            if (!e.App_Rem && e.Index_ == mine.Index_ && e.SubIndex == mine.SubIndex) return true;
    return false;
}

bool Changed(const TPdo &p)
{
    // A change in assignment, in the added list or in any entry's removed flag counts as a change.
    if (p.App_PDO_Map_Select != p.PDO_Map_Select || p.List_AppAddPDO != p.List_AddPDO) return true;
    return std::any_of(p.EntryList.begin(), p.EntryList.end(), [](const TEntry &e) { return e.App_Rem != e.Removed; });
}

// Makes the working state of p the stored one; true when it differed.
bool Commit(TPdo &p)
{
    const bool changed = Changed(p);
    p.PDO_Map_Select = p.App_PDO_Map_Select;
    for (TEntry &e : p.EntryList) e.Removed = e.App_Rem;
    p.List_AddPDO = p.List_AppAddPDO;
    // The working added list is cleared after it is copied, so a later Changed compares against an
    // empty list until Begin_Mapping fills it again.
    p.List_AppAddPDO.clear();
    return changed;
}

// The mapping number of the PDO with that index, or -1.
int Mapping_Number_Of_Index(const TESI_File &slave, int index)
{
    // Compares the parsed hex Index_ with index; an unreadable Index_ becomes -1 and so matches
    // only an index of -1.
    for (int k = 0, n = Mapping_Pdo_Count(slave); k < n; ++k)
        if (Hex_Fixed_Int(Mapping_Pdo(slave, k)->Index_, -1) == index) return k;
    return -1;
}

QString Pdo_Name(int index) { return QStringLiteral("PDO ") + Index_Text(index); }

} // namespace

int Mapping_Pdo_Count(const TESI_File &slave)
{
    const TDevice *dev = slave.Device();
    return dev ? int(dev->TxPdo_List.size() + dev->RxPdo_List.size()) : 0;
}

const TPdo *Mapping_Pdo(const TESI_File &slave, int number, bool *input)
{
    const TDevice *dev = slave.Device();
    if (!dev || number < 0) return nullptr;
    const std::size_t n = std::size_t(number);
    const std::size_t tx = dev->TxPdo_List.size();
    // *input is set whenever a device exists and number is non-negative, even when number lies
    // past both lists.
    if (input) *input = n < tx;
    if (n < tx) return &dev->TxPdo_List[n];
    // n - tx cannot wrap here, since n is at least tx.
    if (n - tx < dev->RxPdo_List.size()) return &dev->RxPdo_List[n - tx];
    return nullptr;
}

TPdo *Mapping_Pdo(TESI_File &slave, int number, bool *input)
{
    return const_cast<TPdo *>(Mapping_Pdo(std::as_const(slave), number, input));
}

void Begin_Mapping(TESI_File &slave)
{
    for (int k = 0, n = Mapping_Pdo_Count(slave); k < n; ++k) {
        TPdo &p = *Mapping_Pdo(slave, k);
        p.App_PDO_Map_Select = p.PDO_Map_Select;
        for (TEntry &e : p.EntryList) e.App_Rem = e.Removed;
        p.List_AppAddPDO = p.List_AddPDO;
    }
}

QStringList Mapping_Pdo_Row(const TPdo &pdo, bool input)
{
    // Columns are: assigned as Y or N, name, direction, and editable, which is True when the PDO
    // is not fixed.
    return {pdo.App_PDO_Map_Select ? QStringLiteral("Y") : QStringLiteral("N"), pdo.Name,
            input ? QStringLiteral("Input") : QStringLiteral("Output"),
            pdo.GetFixed() ? QStringLiteral("False") : QStringLiteral("True")};
}

std::vector<QStringList> Mapping_Entry_Rows(const TPdo &pdo)
{
    std::vector<QStringList> rows;
    // Removed entries are hidden, and added items follow the remaining ESI entries. Remove_Entry
    // relies on this row order.
    for (const TEntry &e : pdo.EntryList)
        if (!e.App_Rem) rows.push_back({e.Name, e.Index_, e.SubIndex, e.BitLen, e.DataType.DataType});
    for (const TPDOMapVar *v : pdo.List_AppAddPDO)
        rows.push_back({v->Name, v->Index_, v->SubIndex, v->BitSize, v->DataType});
    return rows;
}

int Select_Pdo(TESI_File &slave, int number)
{
    bool input = false;
    TPdo *p = Mapping_Pdo(slave, number, &input);
    if (!p) return 0;
    // Returns 0 once p is assigned; otherwise it returns a text id. 5728 is returned when another
    // assigned PDO excludes p, and that check comes before the overlap check, which returns 5729.
    const std::vector<const TPdo *> others = Same_Direction(slave, input);
    // Only the assigned PDOs' rules count: p's own Exclude list plays no part.
    for (const TPdo *o : others)
        if (o != p && o->App_PDO_Map_Select && o->ExcludeList.contains(p->Index_)) return 5728;
    for (const TPdo *o : others)
        if (o != p && o->App_PDO_Map_Select && Maps_Entry_Of(*o, *p)) return 5729;
    p->App_PDO_Map_Select = true;
    return 0;
}

void Deselect_Pdo(TESI_File &slave, int number)
{
    TPdo *p = Mapping_Pdo(slave, number);
    if (!p) return;
    p->App_PDO_Map_Select = false;
    // Deselecting also restores every ESI entry and drops the added items, so a later select
    // starts from the full ESI entry list.
    for (TEntry &e : p->EntryList) e.App_Rem = false;
    p->List_AppAddPDO.clear();
}

std::vector<const TPDOMapVar *> Add_Candidates(const TESI_File &slave, int number)
{
    bool input = false;
    const TPdo *p = Mapping_Pdo(slave, number, &input);
    // Only an assigned, editable PDO offers candidates.
    if (!p || !p->App_PDO_Map_Select || !Mapping_Editable(*p)) return {};
    std::vector<const TPDOMapVar *> candidates;
    for (const auto &v : input ? slave.List_In_Elemnts_PDO : slave.List_Out_Elemnts_PDO) candidates.push_back(v.get());
    // What an ESI entry of an assigned PDO maps cannot be mapped twice; each
    // entry takes away one candidate, the first that fits.
    for (const TPdo *o : Same_Direction(slave, input)) {
        if (!o->App_PDO_Map_Select) continue;
        for (const TEntry &e : o->EntryList) {
            if (e.App_Rem) continue;
            // Subindexes compare as numbers, with 0 for unreadable text, so "0" and "00" match;
            // indexes compare as text.
            const std::int32_t sub = StrToIntDef(e.SubIndex, 0);
            const auto hit = std::find_if(candidates.begin(), candidates.end(), [&](const TPDOMapVar *v) {
                return v->Index_ == e.Index_ && StrToIntDef(v->SubIndex, 0) == sub;
            });
            if (hit != candidates.end()) candidates.erase(hit);
        }
    }
    return candidates;
}

bool Add_Entry(TESI_File &slave, int number, const TPDOMapVar *item)
{
    TPdo *p = Mapping_Pdo(slave, number);
    if (!p || !item || !p->App_PDO_Map_Select || !Mapping_Editable(*p)) return false;
    p->List_AppAddPDO.push_back(item);
    return true;
}

bool Remove_Entry(TESI_File &slave, int number, int row)
{
    TPdo *p = Mapping_Pdo(slave, number);
    if (!p || row < 0 || !Mapping_Editable(*p)) return false;
    // row counts visible rows: ESI entries not removed first, then added items. With 3 ESI
    // entries, one removed, and 2 added, row 2 leaves shown at 2 and so picks added item 0.
    int shown = 0;
    for (TEntry &e : p->EntryList) {
        if (e.App_Rem) continue;
        if (shown++ != row) continue;
        // A fixed entry cannot be removed.
        if (e.GetFixed()) return false;
        e.App_Rem = true;
        return true;
    }
    const std::size_t added = std::size_t(row - shown);
    if (added >= p->List_AppAddPDO.size()) return false;
    p->List_AppAddPDO.erase(p->List_AppAddPDO.begin() + std::ptrdiff_t(added));
    return true;
}

bool Commit_Mapping(TESI_File &slave)
{
    bool changed = false;
    // Commit is evaluated before the ||, so every PDO is committed even after an earlier one
    // changed.
    for (int k = 0, n = Mapping_Pdo_Count(slave); k < n; ++k) changed = Commit(*Mapping_Pdo(slave, k)) || changed;
    if (changed) {
        // The element lists are rebuilt only when something changed.
        slave.Delete_List_PDO_In();
        slave.Create_List_PDO_In();
        slave.Delete_List_PDO_Out();
        slave.Create_List_PDO_Out();
    }
    return changed;
}

bool Assign_Pdos(TESI_File &slave, const std::vector<int> &indexes, QString *error)
{
    // Starts from the stored mapping, so the given indexes are assigned on top of what is already
    // assigned.
    Begin_Mapping(slave);
    for (const int index : indexes) {
        const int number = Mapping_Number_Of_Index(slave, index);
        // -1 marks an index the device lacks; any other non-zero value is a text id from
        // Select_Pdo.
        const int refused = number < 0 ? -1 : Select_Pdo(slave, number);
        if (refused == 0) continue;
        if (error)
            *error = refused < 0 ? Pdo_Name(index) + QStringLiteral(": the device has no such PDO")
                                 : Pdo_Name(index) + QStringLiteral(": ") + Txt(refused);
        Begin_Mapping(slave); // the working state back to the stored mapping
        // The first refused index ends the run, and nothing is committed, so the stored mapping
        // stays as it was.
        return false;
    }
    // The changed result is not needed, since true is returned either way.
    Commit_Mapping(slave);
    return true;
}

} // namespace qx
