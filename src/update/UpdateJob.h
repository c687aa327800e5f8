#pragma once
// The update job: what the external updater is told to load into the device,
// written as Ethernet_Update.xml into the program folder, where the updater
// (which lives there too) looks for it.

#include <QByteArray>
#include <QString>

namespace qx::update {

// What the list of the update dialog offers, by index.
enum Update_Option : int { Firmware_And_Configuration = 0, Firmware_Only = 1, Configuration_Only = 2 };
inline constexpr int Update_Option_Count = 3;

inline constexpr const char *Update_Job_File = "Ethernet_Update.xml";
#if defined(Q_OS_WIN)
inline constexpr const char *Updater_File = "Ethernet_Update.exe";
#else
inline constexpr const char *Updater_File = "Ethernet_Update";
#endif
// The site name the job's title starts with; the main window's title starts
// with the same one.
inline constexpr const char *Job_Title_Site = "www.quorvix.com";

struct TUpdate_Job {
    QString ip_address; // the four octet texts joined with ".", as typed
    int option_index = Firmware_And_Configuration;
    bool read_back = true;
    QString program_folder; // holds MASTER/Sim4K90.sim, the updater and the job file
    QString project_folder; // holds bin/bank1.bin and bin/bank2.bin
};

QString Update_Job_Path(const QString &programFolder);
QString Updater_Path(const QString &programFolder);

// The whole job file; an index outside the list selects no operation.
QByteArray Update_Job_Document(const TUpdate_Job &job);
// Replaces the job file in the program folder; false with *error naming the file.
bool Write_Update_Job(const TUpdate_Job &job, QString *error);

} // namespace qx::update
