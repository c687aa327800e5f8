#pragma once
// The check the EtherCAT master dialog runs before it saves: node addresses
// and every place in the exchange array of the enabled slaves. Also run by
// the command line on the stored configuration.

#include "ethercat/master/EtherCATSlaves.h"

#include <QString>
#include <QStringList>

namespace qx {

// The largest byte position of the gateway's exchange array.
inline constexpr int Exchange_Array_Last_Position = 1999;

struct Configuration_Fault {
    int text = 0;  // the message's number in the text table; 0: the check passed
    int slave = 0; // the slave's row in the slave grid, from 1
    int row = 0;   // the row in the process-data or CoE grid, from 1 (0 for the node address)
    QString message;
    bool ok() const { return text == 0; }
};

// The node address rule of the check: 0 to 65535.
bool Valid_Node_Address(const QString &text);

// The first violation, slaves in list order, disabled slaves skipped; the
// message as the dialog shows it.
Configuration_Fault Check_Configuration(const TDevList &slaves);

// The stored EtherCAT_Master.xml of a project, as the dialog would find it.
struct Stored_Configuration_Check {
    QString load_error;     // the file could not be read; nothing else was checked
    Configuration_Fault fault; // the dialog's check on the slaves it loads
    QStringList left_out;   // one text per entry the dialog leaves out on load
};
Stored_Configuration_Check Check_Stored_Configuration(const QString &projectFolder);

} // namespace qx
