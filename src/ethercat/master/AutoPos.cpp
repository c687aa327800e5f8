#include "ethercat/master/AutoPos.h"

#include "common/IntegerText.h"
#include "common/PathFaults.h"
#include "ethercat/master/EtherCATMasterFile.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace qx {
namespace {

constexpr int Array_Bits = Exchange_Array_Bytes * 8;

// Bits [start, end) of the exchange array.
struct Span {
    int start = 0, end = 0;
    bool Overlaps(const Span &o) const { return start < o.end && o.start < end; }
};

// The validation reads the cells this way, so a place Auto Pos gives passes it.
int Number(const QString &text) { return StrToIntDef(text, -1); }
bool Is_Empty(const QString &cell) { return cell.trimmed().isEmpty(); }
// Anything longer than the array fits nowhere; the bound keeps the sums in range.
int Length(const TPD_Entry_Def &e) { return std::clamp(Number(e.Bit_Len), 0, Array_Bits + 1); }
bool Is_Byte(int position) { return position >= 0 && position < Exchange_Array_Bytes; }

template <typename Slave, typename Visit>
void For_Each_Entry(Slave &slave, bool input, Visit visit)
{
    for (auto *list : input ? std::array{&slave.PD_In_List, &slave.PD_In_Slot_List}
                            : std::array{&slave.PD_Out_List, &slave.PD_Out_Slot_List})
        for (auto &pd : *list)
            for (auto &e : pd.Entry_List) visit(e);
}

// Where an entry lies when its Position names a byte; a Start Bit that is
// empty or not a bit reads as 0, as the image reads it.
std::optional<Span> Placed(const TPD_Entry_Def &e)
{
    const int position = Number(e.Position);
    if (!Is_Byte(position)) return std::nullopt;
    int bit = Number(e.StartBit);
    if (bit < 0 || bit > 7) bit = 0;
    const int start = position * 8 + bit;
    return Span{start, start + Length(e)};
}

// The places taken in one direction: every placed entry of the other enabled
// slaves, and those of the slave itself whose Start Bit is set too.
std::vector<Span> Taken(const TDevList &slaves, std::size_t self, bool input)
{
    std::vector<Span> taken;
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        if (i != self && !slaves[i]->Enable) continue;
        For_Each_Entry(std::as_const(*slaves[i]), input, [&](const TPD_Entry_Def &e) {
            if (i == self && Is_Empty(e.StartBit)) return;
            if (const auto span = Placed(e)) taken.push_back(*span);
        });
    }
    return taken;
}

class Filler {
public:
    explicit Filler(std::vector<Span> taken) : m_taken(std::move(taken)) {}

    // An entry the user gave a byte but no bit: the lowest bit of that byte
    // where it lies beside the others (bit 0 for 8 bits or more).
    void Fill_Start_Bit(TPD_Entry_Def &e)
    {
        const int position = Number(e.Position), length = Length(e);
        int bit = 0;
        if (Is_Byte(position) && length < 8) {
            for (int b = 0; b + length <= 8; ++b) {
                const Span at{position * 8 + b, position * 8 + b + length};
                if (std::none_of(m_taken.begin(), m_taken.end(), [&](const Span &t) { return t.Overlaps(at); })) {
                    bit = b;
                    break;
                }
            }
        }
        e.StartBit = QString::number(bit);
        if (Is_Byte(position)) Note(Span{position * 8 + bit, position * 8 + bit + length});
        ++m_result.filled;
    }

    // The place after everything taken; false when the array has no room left.
    bool Fill_Position(TPD_Entry_Def &e)
    {
        if (!m_cursor) {
            m_cursor = 0;
            for (const Span &t : m_taken) m_cursor = std::max(*m_cursor, t.end);
        }
        const int length = Length(e);
        int start = *m_cursor;
        const int wanted = Is_Empty(e.StartBit) ? -1 : Number(e.StartBit);
        if (wanted >= 0 && wanted <= 7)
            start = (start - wanted + 7) / 8 * 8 + wanted; // the first such bit at or after the cursor
        else if (length >= 8 || start % 8 + length > 8)
            start = (start + 7) / 8 * 8;
        if (start / 8 >= Exchange_Array_Bytes || start + length > Array_Bits) return false;
        e.Position = QString::number(start / 8);
        if (Is_Empty(e.StartBit)) e.StartBit = QString::number(start % 8);
        *m_cursor = start + length;
        Note(Span{start, start + length});
        ++m_result.filled;
        return true;
    }

    Auto_Pos_Result &Result() { return m_result; }

private:
    void Note(const Span &span)
    {
        m_taken.push_back(span);
        m_result.first_place = m_result.first_place < 0 ? span.start : std::min(m_result.first_place, span.start);
        m_result.last_place = std::max(m_result.last_place, span.start);
    }

    std::vector<Span> m_taken;
    std::optional<int> m_cursor; // found once the bits given to set positions are known
    Auto_Pos_Result m_result;
};

} // namespace

Auto_Pos_Result Auto_Pos(TDevList &slaves, int slaveIndex, bool input)
{
    if (slaveIndex < 0 || std::size_t(slaveIndex) >= slaves.size()) {
        Auto_Pos_Result r;
        r.error = QStringLiteral("no slave %1 (the list holds %2)").arg(slaveIndex + 1).arg(slaves.size());
        return r;
    }
    TESI_File &slave = *slaves[std::size_t(slaveIndex)];
    Filler filler(Taken(slaves, std::size_t(slaveIndex), input));
    // The bits of the bytes the user chose come first: they take no room after the cursor.
    For_Each_Entry(slave, input, [&](TPD_Entry_Def &e) {
        if (!Is_Empty(e.Position) && Is_Empty(e.StartBit)) filler.Fill_Start_Bit(e);
    });
    Auto_Pos_Result &r = filler.Result();
    For_Each_Entry(slave, input, [&](TPD_Entry_Def &e) {
        if (!Is_Empty(e.Position)) return;
        // Once one does not fit, the rest stay empty too, so the order of the grid is kept.
        if (r.left > 0 || !filler.Fill_Position(e)) ++r.left;
    });
    if (r.left > 0)
        r.error = QStringLiteral("slave %1: the exchange array (bytes 0 to %2) has no room for %3 %4 entr%5; "
                                 "they stay without a position")
                      .arg(slaveIndex + 1)
                      .arg(Exchange_Array_Bytes - 1)
                      .arg(r.left)
                      .arg(input ? QStringLiteral("input") : QStringLiteral("output"),
                           r.left == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
    return r;
}

std::vector<Auto_Pos_Step> Auto_Pos_All(TDevList &slaves)
{
    std::vector<Auto_Pos_Step> steps;
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        if (!slaves[i]->Enable) continue;
        for (const bool input : {true, false}) {
            Auto_Pos_Result r = Auto_Pos(slaves, int(i), input);
            if (!r.Changed() && r.error.isEmpty()) continue;
            const TDevice *device = slaves[i]->Device();
            steps.push_back(Auto_Pos_Step{int(i), device ? device->Name : QString(), input, std::move(r)});
        }
    }
    return steps;
}

Auto_Pos_Project_Result Auto_Pos_Project(const QString &projectFolder)
{
    Auto_Pos_Project_Result r;
    TDevList slaves;
    if (!Load_Slaves_For_Change(projectFolder, slaves, &r.error, QStringLiteral("not changed"))) return r;
    const QString configuration = EtherCAT_Master_Path(projectFolder);
    r.steps = Auto_Pos_All(slaves);
    bool filled = false, full = false;
    for (const Auto_Pos_Step &s : r.steps) {
        filled = filled || s.result.Changed();
        full = full || !s.result.error.isEmpty();
    }
    // Half a layout is no layout the engineer asked for.
    if (full)
        r.error = QStringLiteral("%1: not changed").arg(QDir::toNativeSeparators(configuration));
    else if (filled)
        r.written = Save_Configuration(slaves, configuration, &r.error);
    return r;
}

QString Place_Text(int place) { return QStringLiteral("%1.%2").arg(place / 8).arg(place % 8); }

} // namespace qx
