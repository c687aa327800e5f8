#pragma once
// Editing which of a slave's own PDOs are assigned and what they hold, as the
// PDO mapping dialog does. The edits go to the working state on the ESI PDOs
// (App_PDO_Map_Select, App_Rem, List_AppAddPDO); Commit_Mapping makes them the
// slave's mapping and rebuilds its device process data.
//
// PDOs are numbered from 0 as the mapping grid lists them: the device's
// TxPDOs in file order, then its RxPDOs.

#include "ethercat/slave/ESI_File.h"

#include <QStringList>
#include <vector>

namespace qx {

int Mapping_Pdo_Count(const TESI_File &slave);
// The PDO with that number, or nullptr; *input tells a TxPDO from an RxPDO.
TPdo *Mapping_Pdo(TESI_File &slave, int number, bool *input = nullptr);
const TPdo *Mapping_Pdo(const TESI_File &slave, int number, bool *input = nullptr);

// The working state takes the stored mapping, before every opening.
void Begin_Mapping(TESI_File &slave);

// Selected ("Y"/"N"), Name, "Input"/"Output", Editable ("False" for a fixed PDO).
QStringList Mapping_Pdo_Row(const TPdo &pdo, bool input);
// The PDO's working entries: its ESI entries not removed, then the added
// objects; each Name, Index, SubIndex, BitLen, Data Type.
std::vector<QStringList> Mapping_Entry_Rows(const TPdo &pdo);
// Add and Remove act on PDOs that are not fixed.
inline bool Mapping_Editable(const TPdo &pdo) { return !pdo.GetFixed(); }

// Assigns the PDO unless another assigned PDO of its direction excludes it
// (returns 5728) or maps one of its ESI entries (5729), the numbers of the
// texts to show; 0 when it is assigned.
int Select_Pdo(TESI_File &slave, int number);
// Unassigns the PDO and returns it to its ESI entries.
void Deselect_Pdo(TESI_File &slave, int number);

// The mappable objects of the PDO's direction that no ESI entry of an
// assigned PDO of that direction maps; none when the PDO is not assigned or
// is fixed. Objects the user already added stay offered.
std::vector<const TPDOMapVar *> Add_Candidates(const TESI_File &slave, int number);
// Appends a candidate to the PDO's added objects (not for a fixed or unassigned PDO).
bool Add_Entry(TESI_File &slave, int number, const TPDOMapVar *item);
// Removes the entry at row (from 0) of Mapping_Entry_Rows: an ESI entry is
// left out unless it is fixed, an added object is dropped. False when nothing
// changed.
bool Remove_Entry(TESI_File &slave, int number, int row);

// After OK: the working state becomes the stored mapping; when it differs,
// the device PDO lists are rebuilt (their positions start empty; slot PDOs
// stay). True when the mapping changed.
bool Commit_Mapping(TESI_File &slave);

// The mapping dialog's selection without a window: assigns each PDO given by
// its index (in order, with Select_Pdo's rules) on top of the stored mapping
// and commits. False, with *error naming the PDO and the fault, leaves the
// slave as it was.
bool Assign_Pdos(TESI_File &slave, const std::vector<int> &indexes, QString *error);

} // namespace qx
