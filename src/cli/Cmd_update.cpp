// update PROJECT_DIR --ip A.B.C.D: the "Update Device" step without a window,
// for unattended commissioning: images, presence test, job file, updater.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "common/Ipv4Text.h"
#include "common/PathFaults.h"
#include "platform/StartProgram.h" // the limit of the wait
#include "update/DeviceUpdate.h"
#include "update/UpdateImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

using namespace qx;

// Declared ahead of its body so that the Command below can name it as its run function.
int Update_Command(const cli::Command &self, const QStringList &args);

const cli::Command Command_Update{
    QStringLiteral("update"), QStringLiteral("PROJECT_DIR --ip A.B.C.D [--option 0|1|2] [--no-read-back]"),
    QStringLiteral("build and write the images, test that the device answers, write Ethernet_Update.xml beside "
                   "this program and run the updater there (option 0 firmware + configuration, 1 firmware, "
                   "2 configuration)"),
    Update_Command};

// The option names are shared by the option table in Read_Job and by its lookups, so one spelling
// serves both.
const QString Ip_Option = QStringLiteral("--ip");
const QString Option_Option = QStringLiteral("--option");
const QString No_Read_Back = QStringLiteral("--no-read-back");

// The arguments as a job; a fault in words when they do not fit.
bool Read_Job(const QStringList &args, update::TUpdate_Job &job, QString *fault)
{
    cli::Cli_Args read;
    // --ip and --option take a value each; --no-read-back is a flag without one.
    const cli::Cli_Options named{{Ip_Option, Option_Option}, {No_Read_Back}};
    if (!cli::Read_Args(args, {QStringLiteral("PROJECT_DIR")}, named, read, fault))
        return false;
    // Assigned before the presence check, so a missing --ip leaves ip_address empty when the fault
    // is returned.
    job.ip_address = read.values.value(Ip_Option);
    if (!read.values.contains(Ip_Option)) {
        *fault = QStringLiteral("--ip A.B.C.D is required");
        return false;
    }
    QString p1, p2, p3, p4;
    // Only whether the split succeeds counts here; the four parts are dropped and job.ip_address
    // keeps the text as typed.
    if (!Split_Ipv4_Text(job.ip_address, p1, p2, p3, p4)) {
        *fault = QStringLiteral("--ip: '%1' is not an IPv4 address (A.B.C.D, each 0..255)").arg(job.ip_address);
        return false;
    }
    // --option defaults to "0" and is compared as text, so "00" or "+1" is refused before toInt
    // ever sees it.
    const QString option = read.values.value(Option_Option, QStringLiteral("0"));
    const QStringList options{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    if (!options.contains(option)) {
        *fault = QStringLiteral("--option: '%1' is not 0, 1 or 2").arg(option);
        return false;
    }
    job.option_index = option.toInt();
    job.read_back = !read.flags.contains(No_Read_Back);
    // Made absolute here, while the working directory is still the one the user typed the path
    // against.
    job.project_folder = QFileInfo(read.plain[0]).absoluteFilePath();
    // The folder of this executable, where Updater_Path and Update_Job_Path look for the updater
    // and its job file.
    job.program_folder = QCoreApplication::applicationDirPath();
    return true;
}

// Runs the updater and waits as the dialog does, but says how it ended.
// Past the limit the updater is left running, as the dialog leaves it.
bool Run_Updater(const QString &updater)
{
    // Allocated on the heap so that the timeout path can abandon the object without destroying it.
    auto *process = new QProcess;
    process->start(updater, {});
    if (!process->waitForStarted()) {
        cli::Err(QStringLiteral("%1: the updater could not be started: %2")
                     .arg(QDir::toNativeSeparators(updater), process->errorString()));
        delete process;
        return false;
    }
    cli::Out(QStringLiteral("started %1, waiting up to %2 s")
                 .arg(QDir::toNativeSeparators(updater))
                 .arg(Start_Program_Limit_Ms / 1000));
    // The limit is printed in whole seconds by integer division, so a limit of 90500 ms shows as
    // 90 s.
    if (!process->waitForFinished(Start_Program_Limit_Ms)) {
        cli::Err(QStringLiteral("%1: still running after %2 s; left running")
                     .arg(QDir::toNativeSeparators(updater))
                     .arg(Start_Program_Limit_Ms / 1000));
        return false; // the process object is kept: deleting it would end the updater
    }
    // An unattended run must not report a failed update as done.
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    // Read only after the crash check has been made possible; after a crash the exit code carries
    // no meaning, so it is reported only for a normal exit.
    const int code = process->exitCode();
    delete process;
    if (crashed) {
        // A crash goes to standard output as part of the running log and to standard error as the
        // failure.
        cli::Out(QStringLiteral("the updater crashed"));
        cli::Err(QStringLiteral("%1: the updater crashed").arg(QDir::toNativeSeparators(updater)));
        return false;
    }
    cli::Out(QStringLiteral("the updater ended with exit code %1").arg(code));
    if (code == 0) return true;
    cli::Err(QStringLiteral("%1: the updater reported a failure (exit code %2)")
                 .arg(QDir::toNativeSeparators(updater))
                 .arg(code));
    return false;
}

int Update_Command(const cli::Command &self, const QStringList &args)
{
    update::TUpdate_Job job;
    QString fault;
    if (!Read_Job(args, job, &fault)) return cli::Usage_Error(self, fault);
    // The project and the updater are checked before any image is built, so a wrong path costs
    // nothing and writes nothing.
    if (const QString why = Not_A_Folder_Reason(job.project_folder); !why.isEmpty()) {
        cli::Err(QStringLiteral("%1: project %2").arg(QDir::toNativeSeparators(job.project_folder), why));
        return 1;
    }
    const QString updater = update::Updater_Path(job.program_folder);
    if (const QString why = Not_A_File_Reason(updater); !why.isEmpty()) {
        cli::Err(QStringLiteral("%1: updater %2").arg(QDir::toNativeSeparators(updater), why));
        return 1;
    }

    // Image warnings do not stop the run; only an error does, and it stops before the device is
    // tested.
    const update::TImages_Written images = update::Build_And_Write_Images(Project_Files_For(job.project_folder));
    if (!images.ok()) {
        cli::Err(images.error);
        return 1;
    }
    for (const QString &w : images.warnings) cli::Err(QStringLiteral("warning: ") + w);
    cli::Out(QStringLiteral("%1 %2 bytes").arg(images.bank1_path).arg(images.bank1_size));
    cli::Out(QStringLiteral("%1 %2 bytes").arg(images.bank2_path).arg(images.bank2_size));

    // The echo object is owned here and outlives Run_Device_Update, which borrows it by reference.
    const std::unique_ptr<IIcmp_Echo> echo = Make_Icmp_Echo();
    bool updaterEnded = false;
    update::TUpdate_Steps steps;
    // The messages assume the device has answered and the job file exists; the updater's result
    // reaches the exit code only through updaterEnded, captured by reference.
    steps.run_updater = [&job, &updaterEnded](const QString &path) {
        cli::Out(QStringLiteral("%1 answered").arg(job.ip_address));
        const QString jobFile = update::Update_Job_Path(job.program_folder);
        cli::Out(QStringLiteral("%1 written").arg(QDir::toNativeSeparators(jobFile)));
        updaterEnded = Run_Updater(path);
    };
    const update::TUpdate_Outcome outcome = update::Run_Device_Update(job, *echo, update::System_Clock(), steps);
    const update::TPresence_Result &p = outcome.presence;
    // Each stage but Updater_Ran prints its own message and returns 1; Updater_Ran falls through
    // to the updaterEnded check.
    switch (outcome.stage) {
    case update::Update_Stage::Not_Found:
        // For example "3 of 5 echo requests answered, the last one not": earlier replies do not
        // count once the last request goes unanswered.
        cli::Err(QStringLiteral("%1: Device Not Found! (%2 of %3 echo requests answered, the last one not)")
                     .arg(job.ip_address).arg(p.replies).arg(p.attempts));
        return 1;
    case update::Update_Stage::Bad_Address:
        cli::Err(QStringLiteral("%1: Error!!! Check the Ip Address (%2)").arg(job.ip_address, p.error));
        return 1;
    case update::Update_Stage::Job_Not_Written: cli::Err(outcome.error); return 1;
    case update::Update_Stage::Updater_Ran: break;
    }
    // updaterEnded starts false, so if the updater step never ran the command still ends with 1.
    return updaterEnded ? 0 : 1;
}

} // namespace

QX_CLI_COMMAND(Command_Update);
