/*
 * Deletes a slave or swaps it with a neighbour by 0-based position in the ordered list. Each
 * operation checks the position first and, when it cannot act, returns false and leaves the list
 * as it was.
 */
#include "ethercat/master/EtherCATSlaves.h"

#include <utility>

namespace qx {
namespace {

// A negative i is refused before the cast to size_t, where it would otherwise wrap to a huge
// index.
bool Valid(const TDevList &slaves, int i) { return i >= 0 && std::size_t(i) < slaves.size(); }

} // namespace

bool Remove_Slave(TDevList &slaves, int i)
{
    if (!Valid(slaves, i)) return false;
    slaves.erase(slaves.begin() + i);
    return true;
}

bool Move_Slave_Up(TDevList &slaves, int i)
{
    if (!Valid(slaves, i) || i == 0) return false;
    std::swap(slaves[std::size_t(i)], slaves[std::size_t(i - 1)]);
    return true;
}

bool Move_Slave_Down(TDevList &slaves, int i)
{
    if (!Valid(slaves, i) || std::size_t(i) + 1 == slaves.size()) return false;
    std::swap(slaves[std::size_t(i)], slaves[std::size_t(i + 1)]);
    return true;
}

} // namespace qx
