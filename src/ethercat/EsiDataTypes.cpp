// Expands dictionary objects through their data types: the mappable objects
// and the CoE objects of a slave. Vendor files may contain types that refer
// to themselves through their sub-items; such a type is skipped where met
// again, and arrays never exceed what a CoE sub-index can address.

#include "common/IntegerText.h"
#include "ethercat/ESI_File.h"

#include <algorithm>

namespace qx {

namespace {

// Sub-index 0 is taken by the element count, so 255 elements is the most an array can address.
constexpr std::int32_t Max_Array_Elements = 255;

struct ArraySpan {
    std::int32_t first = 0;
    std::int32_t count = 0;
};

// First sub-index and element count, limited to sub-indices 0..255 and 255 elements.
ArraySpan Array_Span(const TArrayInfo &info)
{
    ArraySpan s;
    s.first = StrToIntDef(info.LBound, 0);
    const std::int32_t elements = StrToIntDef(info.Elements, 0);
    // An unparsable LBound counts as 0. A start outside 0..255, or no elements, gives an empty
    // span.
    if (s.first < 0 || s.first > 255 || elements <= 0) return {s.first, 0};
    // LBound 1 with 300 elements gives min(300, 255, 255) = 255, covering sub-indices 1..255.
    // LBound 250 with 10 elements gives 6, covering 250..255.
    s.count = std::min({elements, Max_Array_Elements, 256 - s.first});
    return s;
}

// The open list holds the types whose sub-items are being expanded right now; a type found there
// is being reached through itself.
bool Is_Open(const std::vector<const TDicDataType *> &open, const TDicDataType *t)
{
    return std::find(open.begin(), open.end(), t) != open.end();
}

std::unique_ptr<TPDOMapVar> Map_Var(const QString &Name, const QString &Index, const QString &SubIndex,
                                    const QString &DataType, const QString &BitSize)
{
    return std::make_unique<TPDOMapVar>(TPDOMapVar{Name, Index, SubIndex, DataType, BitSize});
}

} // namespace

void TESI_File::SalvaListePDOMapping(const QString &Name, const QString &Index, const QString &SubInd,
                                     const QString &DataType, const QString &FlagPDO)
{
    const TDevice *dev = Device();
    if (!dev || dev->Profile_List.empty()) return;
    // Only the first profile's dictionary is used, and each call starts with an empty open list.
    TypeWalk walk{dev->Profile_List.front().Dictionary, {}};
    Add_Mappable(walk, Name, Index, SubInd, DataType, FlagPDO);
}

void TESI_File::Add_Mappable(TypeWalk &walk, const QString &Name, const QString &Index, const QString &SubInd,
                             const QString &DataType, const QString &FlagPDO)
{
    const TDicDataType *t = walk.dict.GetDataType(DataType);
    // An unknown type, or one already open higher up the walk, adds nothing.
    if (!t || Is_Open(walk.open, t)) return;
    // A flag with T adds to the input list and one with R to the output list; "TR" adds to both,
    // and a flag with neither adds to neither.
    const bool toIn = FlagPDO.contains(u'T', Qt::CaseInsensitive);
    const bool toOut = FlagPDO.contains(u'R', Qt::CaseInsensitive);

    // A type with no base type, array, sub-items or enumeration is a leaf and becomes one entry
    // with its own bit size.
    if (t->BaseType.isEmpty() && t->ArrayInfoList.empty() && t->SubItemList.empty() && t->EnumInfoList.empty()) {
        if (toIn) List_In_Elemnts_PDO.push_back(Map_Var(Name, Index, SubInd, DataType, t->BitSize));
        if (toOut) List_Out_Elemnts_PDO.push_back(Map_Var(Name, Index, SubInd, DataType, t->BitSize));
        return;
    }
    // Sub-items are checked before arrays, so a type with both is expanded through its sub-items
    // only.
    if (!t->SubItemList.empty()) {
        walk.open.push_back(t);
        for (const TSubItem &s : t->SubItemList) {
            // Names nest with a backslash: "Outputs" and sub-item "Speed" give "Outputs\Speed". A
            // sub-item with no name keeps the parent's name, and an empty flag or sub-index is
            // inherited from the parent.
            const QString name = s.Name.isEmpty() ? Name : Name + u'\\' + s.Name;
            const QString &flag = s.Flags.PdoMapping.isEmpty() ? FlagPDO : s.Flags.PdoMapping;
            const QString &sub = s.SubIdx.isEmpty() ? SubInd : s.SubIdx;
            Add_Mappable(walk, name, Index, sub, s.SIType, flag);
        }
        // Popping here cuts only recursion through the type itself; the same type may still be
        // expanded in a sibling branch.
        walk.open.pop_back();
        return;
    }
    // Arrays map only with a direction flag. Each element is named Name_<sub-index>, so LBound 1
    // gives "Name_1" at sub-index 1. An unknown base type leaves the bit size empty.
    if (!t->ArrayInfoList.empty() && (toIn || toOut)) {
        const TDicDataType *b = walk.dict.GetDataType(t->BaseType);
        const QString bitSize = b ? b->BitSize : QString();
        const ArraySpan span = Array_Span(t->ArrayInfoList.front());
        for (std::int32_t k = 0; k < span.count; ++k) {
            const QString c = QString::number(span.first + k);
            const QString name = Name + u'_' + c;
            if (toIn) List_In_Elemnts_PDO.push_back(Map_Var(name, Index, c, t->BaseType, bitSize));
            if (toOut) List_Out_Elemnts_PDO.push_back(Map_Var(name, Index, c, t->BaseType, bitSize));
        }
    }
    // Enumerations and plain renames of another type map nothing.
}

void TESI_File::Prepare_COE_Objects()
{
    // The list is rebuilt from scratch, each dictionary object starting at sub-index 0 and bit
    // offset 0.
    COE_Objects_List.clear();
    const TDevice *dev = Device();
    if (!dev || dev->Profile_List.empty()) return;
    const TProfile &profile = dev->Profile_List.front();
    TypeWalk walk{profile.Dictionary, {}};
    const QString zero = QStringLiteral("0");
    for (const TDicObject &o : profile.Dictionary.Objects_List) {
        const TDicDataType *t = profile.Dictionary.GetDataType(o.Type_);
        // Objects whose type is missing from the dictionary are skipped.
        if (t) Add_COE_Objects(walk, *t, o.Index_, zero, o.Name, o.BitSize, zero, o.Flags.Access);
    }
}

// Unlike Prepare_COE_Objects, this does not clear the list; it appends the objects of one data
// type using a fresh walk.
void TESI_File::Prepare_COE_Objects_DataType(const TProfile &app_Profile, const TDicDataType &app_DataType,
                                             const QString &Index_, const QString &SubIndex, const QString &Name,
                                             const QString &BitSize, const QString &BitOffset,
                                             const QString &Access)
{
    TypeWalk walk{app_Profile.Dictionary, {}};
    Add_COE_Objects(walk, app_DataType, Index_, SubIndex, Name, BitSize, BitOffset, Access);
}

void TESI_File::Add_COE_Objects(TypeWalk &walk, const TDicDataType &t, const QString &Index_,
                                const QString &SubIndex, const QString &Name, const QString &BitSize,
                                const QString &BitOffset, const QString &Access)
{
    if (Is_Open(walk.open, &t)) return;
    auto add = [&](const QString &sub, const QString &type, const QString &bitLength, const QString &bitOffset) {
        TCOE_Object &o = COE_Objects_List.emplace_back();
        o.Index_ = Index_;
        o.SubIndex = sub;
        o.Name = Name;
        o.Type_ = type;
        o.BitLength = bitLength;
        o.BitOffset = bitOffset;
        o.Access = Access;
    };

    if (!t.ArrayInfoList.empty()) {
        // An array whose element type is unknown offers nothing.
        const TDicDataType *b = walk.dict.GetDataType(t.BaseType);
        if (!b) return;
        // Element offsets count up from the given offset by the element's bit size, or 8 when that
        // size is unparsable. With offset 16, 16-bit elements and LBound 1, elements 1, 2 and 3
        // sit at 16, 32 and 48.
        std::int64_t bit = StrToIntDef(BitOffset, 0);
        const std::int64_t step = StrToIntDef(b->BitSize, 8);
        const ArraySpan span = Array_Span(t.ArrayInfoList.front());
        for (std::int32_t k = 0; k < span.count; ++k, bit += step)
            add(QString::number(span.first + k), t.BaseType, b->BitSize, QString::number(bit));
        return;
    }
    // Each sub-item passes its own sub-index, name, bit size, offset and access, not the parent's;
    // a sub-item whose type is unknown is skipped.
    if (!t.SubItemList.empty()) {
        walk.open.push_back(&t);
        for (const TSubItem &s : t.SubItemList) {
            const TDicDataType *st = walk.dict.GetDataType(s.SIType);
            if (st) Add_COE_Objects(walk, *st, Index_, s.SubIdx, s.Name, s.BitSize, s.BitOffs, s.Flags.Access);
        }
        walk.open.pop_back();
        return;
    }
    // A plain type gets sub-index "0" when none is given, and its own bit size takes precedence
    // over the caller's.
    if (t.EnumInfoList.empty()) {
        add(SubIndex.isEmpty() ? QStringLiteral("0") : SubIndex, t.Name, t.BitSize.isEmpty() ? BitSize : t.BitSize,
            BitOffset);
        return;
    }
    // An enumeration is listed once under its base type, with the sub-index as given, even when
    // empty.
    add(SubIndex, t.BaseType, t.BitSize, BitOffset);
}

} // namespace qx
