#pragma once
// Auto Pos: gives the process-data entries of a slave that have no place in
// the gateway's exchange array a place after everything already placed, so
// that no two entries of one direction share a bit. The master dialog's
// button works on one slave and one direction; qx4k90-cli auto-pos on every
// enabled slave. A cell that holds text is never changed.

#include "ethercat/master/EtherCATSlaves.h"

#include <QString>
#include <vector>

namespace qx {

// Positions 0 to 1999: the bytes of the exchange array a PD entry may name.
inline constexpr int Exchange_Array_Bytes = 2000;

struct Auto_Pos_Result {
    int filled = 0; // entries that got a Position, a Start Bit or both
    int left = 0;   // entries left without a Position: the array had no room
    // The lowest and highest place (byte * 8 + bit) given, -1 when none.
    int first_place = -1, last_place = -1;
    QString error; // why entries were left empty; empty when all found room

    bool Changed() const { return filled > 0; }
};

// Fills the empty Position and Start Bit cells of the input (or output)
// entries of slave slaveIndex (from 0), device PDOs first, then slot PDOs, as
// the grid lists them. The next free place is after the end of the highest
// placed entry of that direction over all enabled slaves (and this one);
// entries of 8 bits or more start on a byte, shorter ones are packed bit by
// bit within a byte. An entry with a Position but no Start Bit gets the
// lowest bit of its byte where it fits beside the others. Whatever found room
// stays filled when the array runs out; the error then says how many did not.
Auto_Pos_Result Auto_Pos(TDevList &slaves, int slaveIndex, bool input);

struct Auto_Pos_Step {
    int slave = 0; // from 0
    QString device_name;
    bool input = true;
    Auto_Pos_Result result;
};

// Auto_Pos on every enabled slave in list order, inputs and outputs. Returns
// the steps that filled something or ran out of room.
std::vector<Auto_Pos_Step> Auto_Pos_All(TDevList &slaves);

struct Auto_Pos_Project_Result {
    std::vector<Auto_Pos_Step> steps;
    QString error;        // empty when it succeeded
    bool written = false; // false also when there was nothing to fill
};

// qx4k90-cli auto-pos: loads the project's EtherCAT_Master.xml (refusing,
// with every reason, when a slave in it could not be built and the save would
// lose it), runs Auto_Pos_All and writes the file when anything was filled.
// When some entries find no room nothing is written: the steps say which.
Auto_Pos_Project_Result Auto_Pos_Project(const QString &projectFolder);

// "12.3": a place as the grid's Position and Start Bit give it.
QString Place_Text(int place);

} // namespace qx
