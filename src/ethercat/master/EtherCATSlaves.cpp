#include "ethercat/master/EtherCATSlaves.h"

#include <utility>

namespace qx {

bool TEtherCAT_Slaves::Remove(int i)
{
    if (!Valid(i)) return false;
    DevList.erase(DevList.begin() + i);
    return true;
}

bool TEtherCAT_Slaves::Move_Up(int i)
{
    if (!Valid(i) || i == 0) return false;
    std::swap(DevList[std::size_t(i)], DevList[std::size_t(i - 1)]);
    return true;
}

bool TEtherCAT_Slaves::Move_Down(int i)
{
    if (!Valid(i) || i + 1 == Count()) return false;
    std::swap(DevList[std::size_t(i)], DevList[std::size_t(i + 1)]);
    return true;
}

} // namespace qx
