#pragma once
// The "Execute Update Firmware" flow shared by the update dialog and the
// command line: presence test; only when the device answered, remember the
// choice, write the job file and start the updater.

#include "update/PresenceTest.h"
#include "update/UpdateJob.h"

#include <functional>

namespace qx::update {

enum class Update_Stage {
    Not_Found,       // no reply: "Device Not Found!"
    Bad_Address,     // the echo client failed: "Error!!! Check the Ip Address"
    Job_Not_Written, // error names the file
    Updater_Ran,     // the updater was started and waited for
};

struct TUpdate_Outcome {
    Update_Stage stage = Update_Stage::Bad_Address;
    TPresence_Result presence;
    QString error;
};

struct TUpdate_Steps {
    // Called once the device answered, before the job file is written.
    std::function<void()> remember;
    // Starts the updater at this path and waits for it.
    std::function<void(const QString &updaterPath)> run_updater;
};

TUpdate_Outcome Run_Device_Update(const TUpdate_Job &job, IIcmp_Echo &echo, IPresence_Clock &clock,
                                  const TUpdate_Steps &steps);

} // namespace qx::update
