// Expands dictionary objects through their data types: the mappable objects
// and the CoE objects of a slave. Vendor files may contain types that refer
// to themselves through their sub-items; such a type is skipped where met
// again, and arrays never exceed what a CoE sub-index can address.

#include "common/IntegerText.h"
#include "ethercat/slave/ESI_File.h"
#include "ethercat/slave/SlaveConvert.h"

#include <algorithm>

namespace qx {

namespace esi {

// Expanding data types of one dictionary. A vendor file may nest types
// without end: through a cycle, through a chain deeper than any real type, or
// by multiplying at every level. The walk stops expanding there instead of
// exhausting the stack, the memory or the user's patience; real dictionaries
// stay far below.
struct TypeWalk {
    static constexpr std::size_t Deepest = 32;          // types open at once
    static constexpr std::int64_t Most_Steps = Type_Walk_Most_Steps; // types entered, sub-items visited and rows given

    explicit TypeWalk(const TDictionary &d) : dict(d) {}
    const TDictionary &dict;
    std::vector<const TDicDataType *> open; // being expanded, outermost first: met again is a cycle
    std::int64_t steps = 0;

    const TDicDataType *Find(const QString &name) const { return dict.GetDataType(name); }

    // t may be expanded here: it is not open already, the walk is not too deep
    // and has steps left.
    bool May_Enter(const TDicDataType *t)
    {
        if (steps >= Most_Steps || open.size() >= Deepest) return false;
        if (std::find(open.begin(), open.end(), t) != open.end()) return false;
        ++steps;
        return true;
    }

    // One more step (a sub-item visited, a row given) may be taken.
    bool Step() { return Take(1) == 1; }

    // How many of wanted rows may still be given (taken at once).
    std::int64_t Take(std::int64_t wanted)
    {
        const std::int64_t n = std::clamp<std::int64_t>(Most_Steps - steps, 0, wanted);
        steps += n;
        return n;
    }
};

// The name of a mappable object: the object's name, then the names of the
// sub-items on the way down, joined by '\\'. Most sub-items map nothing, so
// the text is joined only for those that do.
struct MapName {
    const QString &last;
    const MapName *outer = nullptr;

    QString Text() const;
};
} // namespace esi


namespace {

constexpr std::int64_t Max_Array_Elements = 256;

// Element k (from 0) of an array has sub-index LBound + k. Only the elements a
// CoE sub-index can address (0..255) are taken, so never more than 256.
struct ArraySpan {
    std::int64_t lbound = 0;
    std::int64_t firstK = 0;
    std::int64_t endK = 0;

    std::int64_t Count() const { return endK - firstK; }
};

ArraySpan Array_Span(const TArrayInfo &info)
{
    ArraySpan s;
    s.lbound = StrToIntDef(info.LBound, 0);
    s.firstK = std::max<std::int64_t>(0, -s.lbound);
    const std::int64_t elements = StrToIntDef(info.Elements, 0);
    s.endK = std::min({elements, 256 - s.lbound, s.firstK + Max_Array_Elements});
    if (s.endK < s.firstK) s.endK = s.firstK;
    return s;
}

// Which process-data directions a PdoMapping flag allows: 'T' (either case) to the
// inputs, 'R' to the outputs. Flags are a character or two, so one pass over them
// beats two case-insensitive searches.
struct Directions {
    bool toIn = false;
    bool toOut = false;
};

Directions Mapping_Directions(const QString &flag)
{
    Directions d;
    for (QChar ch : flag) {
        const char16_t u = ch.unicode();
        d.toIn = d.toIn || u == u'T' || u == u't';
        d.toOut = d.toOut || u == u'R' || u == u'r';
    }
    return d;
}

std::unique_ptr<TPDOMapVar> Map_Var(const QString &Name, const QString &Index, const QString &SubIndex,
                                    const QString &DataType, const QString &BitSize)
{
    return std::make_unique<TPDOMapVar>(TPDOMapVar{Name, Index, SubIndex, DataType, BitSize});
}

} // namespace

QString esi::MapName::Text() const
{
    if (!outer) return last;
    qsizetype size = -1;
    for (const MapName *n = this; n; n = n->outer) size += n->last.size() + 1;
    QString text(size, Qt::Uninitialized);
    QChar *end = text.data() + size;
    for (const MapName *n = this; n; n = n->outer) {
        end = std::copy_backward(n->last.cbegin(), n->last.cend(), end);
        if (n->outer) *--end = u'\\';
    }
    return text;
}

void TESI_File::SalvaListePDOMapping(const QString &Name, const QString &Index, const QString &SubInd,
                                     const QString &DataType, const QString &FlagPDO)
{
    const TDevice *dev = Device();
    if (!dev || dev->Profile_List.empty()) return;
    esi::TypeWalk walk(dev->Profile_List.front().Dictionary);
    Add_Mappable(walk, esi::MapName{Name}, Index, SubInd, DataType, FlagPDO);
}

void TESI_File::Prepare_Mappable_Objects()
{
    List_In_Elemnts_PDO.clear();
    List_Out_Elemnts_PDO.clear();
    const TDevice *dev = Device();
    if (!dev || dev->Profile_List.empty()) return;
    // One walk for the whole dictionary, so type look-ups are shared.
    esi::TypeWalk walk(dev->Profile_List.front().Dictionary);
    const QString zero = Decimal_Text(0);
    for (const TDicObject &o : walk.dict.Objects_List)
        Add_Mappable(walk, esi::MapName{o.Name}, o.Index_, zero, o.Type_, o.Flags.PdoMapping);
}

void TESI_File::Add_Mappable(esi::TypeWalk &walk, const esi::MapName &Name, const QString &Index,
                             const QString &SubInd, const QString &DataType, const QString &FlagPDO)
{
    const TDicDataType *t = walk.Find(DataType);
    if (!t || !walk.May_Enter(t)) return;

    if (t->BaseType.isEmpty() && t->ArrayInfoList.empty() && t->SubItemList.empty() && t->EnumInfoList.empty()) {
        const auto [toIn, toOut] = Mapping_Directions(FlagPDO);
        if ((!toIn && !toOut) || !walk.Step()) return;
        const QString name = Name.Text();
        if (toIn) List_In_Elemnts_PDO.push_back(Map_Var(name, Index, SubInd, DataType, t->BitSize));
        if (toOut) List_Out_Elemnts_PDO.push_back(Map_Var(name, Index, SubInd, DataType, t->BitSize));
        return;
    }
    if (!t->SubItemList.empty()) {
        walk.open.push_back(t);
        for (const TSubItem &s : t->SubItemList) {
            if (!walk.Step()) break;
            const esi::MapName inner{s.Name, &Name};
            const QString &flag = s.Flags.PdoMapping.isEmpty() ? FlagPDO : s.Flags.PdoMapping;
            const QString &sub = s.SubIdx.isEmpty() ? SubInd : s.SubIdx;
            Add_Mappable(walk, s.Name.isEmpty() ? Name : inner, Index, sub, s.SIType, flag);
        }
        walk.open.pop_back();
        return;
    }
    const auto [toIn, toOut] = Mapping_Directions(FlagPDO);
    if (!t->ArrayInfoList.empty() && (toIn || toOut)) {
        const TDicDataType *b = walk.Find(t->BaseType);
        const QString bitSize = b ? b->BitSize : QString();
        const ArraySpan span = Array_Span(t->ArrayInfoList.front());
        const QString base = Name.Text();
        QString spare;
        const std::int64_t endK = span.firstK + walk.Take(span.Count());
        for (std::int64_t k = span.firstK; k < endK; ++k) {
            const QString &c = Decimal_Text(span.lbound + k, spare);
            const QString name = base + u'_' + c;
            if (toIn) List_In_Elemnts_PDO.push_back(Map_Var(name, Index, c, t->BaseType, bitSize));
            if (toOut) List_Out_Elemnts_PDO.push_back(Map_Var(name, Index, c, t->BaseType, bitSize));
        }
    }
    // Enumerations and plain renames of another type map nothing.
}

namespace {

// The CoE objects of one object or sub-item. Run twice: once counting (Emit
// false) so the list is allocated once, then appending.
struct CoeArgs {
    const QString &Index_, &SubIndex, &Name, &BitSize, &BitOffset, &Access;
};

template <bool Emit>
void Walk_COE(esi::TypeWalk &walk, const TDicDataType &t, const CoeArgs &a, std::vector<TCOE_Object> &out,
              std::size_t &count)
{
    if (!walk.May_Enter(&t)) return;
    auto add = [&](const QString &sub, const QString &type, const QString &bitLength, const QString &bitOffset) {
        if (!walk.Step()) return;
        ++count;
        // Built whole from copies, then moved in: assigning to the fields of an empty object costs a library
        // call each. Braces, as not every compiler builds an aggregate from emplace_back's arguments; every
        // field is named (the user's ones empty), as the warnings ask.
        if constexpr (Emit)
            out.push_back(TCOE_Object{false, a.Index_, sub, a.Name, type, bitLength, bitOffset, a.Access, {}, {}, {},
                                      {}, {}, false, false, false, {}, {}});
    };

    if (!t.ArrayInfoList.empty()) {
        // An array whose element type is unknown offers nothing.
        const TDicDataType *b = walk.Find(t.BaseType);
        if (!b) return;
        const ArraySpan span = Array_Span(t.ArrayInfoList.front());
        const std::int64_t rows = walk.Take(span.Count());
        if constexpr (!Emit) {
            count += std::size_t(rows);
        } else {
            const std::int64_t step = StrToIntDef(b->BitSize, 8);
            std::int64_t bit = StrToIntDef(a.BitOffset, 0) + span.firstK * step;
            QString spareSub, spareBit;
            for (std::int64_t k = span.firstK; k < span.firstK + rows; ++k, bit += step)
                add(Decimal_Text(span.lbound + k, spareSub), t.BaseType, b->BitSize, Decimal_Text(bit, spareBit));
        }
        return;
    }
    if (!t.SubItemList.empty()) {
        walk.open.push_back(&t);
        for (const TSubItem &s : t.SubItemList) {
            if (!walk.Step()) break;
            const TDicDataType *st = walk.Find(s.SIType);
            if (st)
                Walk_COE<Emit>(walk, *st, CoeArgs{a.Index_, s.SubIdx, s.Name, s.BitSize, s.BitOffs, s.Flags.Access},
                               out, count);
        }
        walk.open.pop_back();
        return;
    }
    if (t.EnumInfoList.empty()) {
        QString spare;
        add(a.SubIndex.isEmpty() ? Decimal_Text(0, spare) : a.SubIndex, t.Name,
            t.BitSize.isEmpty() ? a.BitSize : t.BitSize, a.BitOffset);
        return;
    }
    add(a.SubIndex, t.BaseType, t.BitSize, a.BitOffset);
}

template <bool Emit>
std::size_t Walk_Dictionary(esi::TypeWalk &walk, std::vector<TCOE_Object> &out)
{
    const TDictionary &dict = walk.dict;
    const QString zero = Decimal_Text(0);
    std::size_t count = 0;
    walk.steps = 0; // the counting and the appending pass see the same rows
    for (const TDicObject &o : dict.Objects_List) {
        const TDicDataType *t = walk.Find(o.Type_);
        if (t) Walk_COE<Emit>(walk, *t, CoeArgs{o.Index_, zero, o.Name, o.BitSize, zero, o.Flags.Access}, out, count);
    }
    return count;
}

} // namespace

void TESI_File::Prepare_COE_Objects()
{
    COE_Objects_List.clear();
    const TDevice *dev = Device();
    if (!dev || dev->Profile_List.empty()) return;
    esi::TypeWalk walk(dev->Profile_List.front().Dictionary);
    COE_Objects_List.reserve(Walk_Dictionary<false>(walk, COE_Objects_List));
    Walk_Dictionary<true>(walk, COE_Objects_List);
}

void TESI_File::Prepare_COE_Objects_DataType(const TProfile &app_Profile, const TDicDataType &app_DataType,
                                             const QString &Index_, const QString &SubIndex, const QString &Name,
                                             const QString &BitSize, const QString &BitOffset,
                                             const QString &Access)
{
    esi::TypeWalk walk(app_Profile.Dictionary);
    std::size_t count = 0;
    Walk_COE<true>(walk, app_DataType, CoeArgs{Index_, SubIndex, Name, BitSize, BitOffset, Access},
                   COE_Objects_List, count);
}

} // namespace qx
