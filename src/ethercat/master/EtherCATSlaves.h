#pragma once
// The configured EtherCAT slaves, in the user's order (the master dialog's
// DevList). The list owns its slaves.

#include "ethercat/slave/ESI_File.h"

#include <memory>
#include <vector>

namespace qx {

using TDevList = std::vector<std::unique_ptr<TESI_File>>;

class TEtherCAT_Slaves {
public:
    TDevList DevList;

    int Count() const { return int(DevList.size()); }
    TESI_File *At(int i) { return Valid(i) ? DevList[std::size_t(i)].get() : nullptr; }
    const TESI_File *At(int i) const { return Valid(i) ? DevList[std::size_t(i)].get() : nullptr; }
    void Append(std::unique_ptr<TESI_File> slave) { DevList.push_back(std::move(slave)); }
    void Clear() { DevList.clear(); }

    // Positions from 0; false (and no change) when i is outside the list or at its end.
    bool Remove(int i);
    bool Move_Up(int i);
    bool Move_Down(int i);

private:
    bool Valid(int i) const { return i >= 0 && i < Count(); }
};

} // namespace qx
