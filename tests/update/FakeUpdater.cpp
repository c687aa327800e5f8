// Stands in for the external updater in the update tests: records beside
// itself that it ran, its arguments and the job file it found there, and ends
// with the code written in exit_code.txt (0 without it).
#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDir here(QCoreApplication::applicationDirPath());
    QByteArray record = "arguments: " + app.arguments().mid(1).join(u' ').toUtf8() + "\n";
    QFile job(here.filePath("Ethernet_Update.xml"));
    record += job.open(QIODevice::ReadOnly) ? "job:\n" + job.readAll() : QByteArray("no job\n");
    QFile out(here.filePath("updater_ran.txt"));
    if (!out.open(QIODevice::WriteOnly) || out.write(record) != record.size()) return 99;
    QFile code(here.filePath("exit_code.txt"));
    return code.open(QIODevice::ReadOnly) ? code.readAll().trimmed().toInt() : 0;
}
