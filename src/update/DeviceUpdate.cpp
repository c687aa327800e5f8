/*
 * Runs the presence test, maps its verdict to a stage and stops unless the device answered. Then
 * it calls remember, writes the job file and starts the updater. Either step may be left empty,
 * and is then skipped.
 */
#include "update/DeviceUpdate.h"

namespace qx::update {

TUpdate_Outcome Run_Device_Update(const TUpdate_Job &job, IIcmp_Echo &echo, IPresence_Clock &clock,
                                  const TUpdate_Steps &steps)
{
    TUpdate_Outcome r;
    r.presence = Presence_Test(job.ip_address, echo, clock);
    switch (r.presence.Verdict()) {
    case Presence_Verdict::Not_Found: r.stage = Update_Stage::Not_Found; return r;
    case Presence_Verdict::Error:
        r.stage = Update_Stage::Bad_Address;
        r.error = r.presence.error;
        return r;
    case Presence_Verdict::Found: break;
    }
    // Remember runs before the job is written, so the choice is kept even if writing fails.
    if (steps.remember) steps.remember();
    if (!Write_Update_Job(job, &r.error)) {
        r.stage = Update_Stage::Job_Not_Written;
        return r;
    }
    if (steps.run_updater) steps.run_updater(Updater_Path(job.program_folder));
    // This stage is reported even when no run_updater step was given.
    r.stage = Update_Stage::Updater_Ran;
    return r;
}

} // namespace qx::update
