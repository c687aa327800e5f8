// Decode + prepare of ESI files against a bare pugixml parse of the same files:
// the largest corpus file, the whole corpus, and a generated file of about
// 30 MB (corpus devices repeated under one Devices element).
//
// Times are taken in one child process that alternates parse and decode, so
// both run with the same warm heap and the same load on the machine; each is
// the best of several rounds. Peak memory comes from separate fresh children
// (one run each): the child's peak resident set (VmHWM) less an idle child's.

#include "ethercat/slave/UESI_File_Decode.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Mode { Idle, Parse, Decode, Alternate };

void Bare_Parse(const QString &path)
{
    pugi::xml_document doc;
    doc.load_file(QFile::encodeName(path).constData(), pugi::parse_default);
}

void Decode_And_Prepare(const QString &path)
{
    qx::TESI_File esi;
    if (!esi.DecodeESI(path, QFileInfo(path).absolutePath() + u'/')) return;
    for (std::size_t d = 0; d < esi.Devices().size(); ++d) {
        esi.DeviceIndex = int(d);
        esi.PrepareDevice();
    }
}

double Run_Once(Mode mode, const QStringList &files)
{
    QElapsedTimer t;
    t.start();
    for (const QString &f : files) {
        if (mode == Mode::Parse) Bare_Parse(f);
        if (mode == Mode::Decode) Decode_And_Prepare(f);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

struct Figures {
    double parseMs = 0;  // best round
    double decodeMs = 0; // best round
    double peakMB = 0;   // child's peak resident set
};

// Runs this program again as a fresh child and reads its best times and
// peak memory from a pipe.
Figures Measure(Mode mode, const QStringList &files, int runs)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::vector<std::string> args{"/proc/self/exe", "--child", std::to_string(int(mode)), std::to_string(runs),
                                  std::to_string(fds[1])};
    for (const QString &f : files) args.push_back(QFile::encodeName(f).toStdString());
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return {};
    }
    double got[3] = {-1, -1, 0};
    if (read(fds[0], got, sizeof got) != sizeof got) got[0] = got[1] = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return Figures{got[0], got[1], got[2] / 1024.0};
}

// The peak resident set of this process image (VmHWM). The kernel's rusage
// maximum is kept across exec and would include the parent's.
long Peak_Resident_KB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

int Child(int argc, char **argv)
{
    const Mode mode = Mode(std::atoi(argv[2]));
    const int runs = std::atoi(argv[3]);
    const int fd = std::atoi(argv[4]);
    QStringList files;
    for (int i = 5; i < argc; ++i) files << QFile::decodeName(argv[i]);
    double best[2] = {0, 0};
    const auto keep = [](double &b, double ms, int round) { b = round == 0 ? ms : std::min(b, ms); };
    for (int i = 0; i < runs && mode != Mode::Idle; ++i) {
        if (mode != Mode::Decode) keep(best[0], Run_Once(Mode::Parse, files), i);
        if (mode != Mode::Parse) keep(best[1], Run_Once(Mode::Decode, files), i);
    }
    const double got[3] = {best[0], best[1], double(Peak_Resident_KB())};
    return write(fd, got, sizeof got) == sizeof got ? 0 : 1;
}

qint64 Total_Size(const QStringList &files)
{
    qint64 n = 0;
    for (const QString &f : files) n += QFileInfo(f).size();
    return n;
}

void Report(const char *name, const QStringList &files, int runs)
{
    const Figures idle = Measure(Mode::Idle, files, 0);
    const Figures parse = Measure(Mode::Parse, files, 1);
    const Figures decode = Measure(Mode::Decode, files, 1);
    const Figures times = Measure(Mode::Alternate, files, runs);
    const double parseMB = parse.peakMB - idle.peakMB, decodeMB = decode.peakMB - idle.peakMB;
    std::printf("%-34s %5lld %8.2f | %9.1f %9.1f %6.2fx | %9.1f %9.1f %6.2fx\n", name, (long long)files.size(),
                double(Total_Size(files)) / 1e6, times.parseMs, times.decodeMs, times.decodeMs / times.parseMs, parseMB, decodeMB,
                decodeMB / parseMB);
    std::fflush(stdout);
}

// Every corpus device (and module) written out again, repeated until the file reaches targetBytes.
bool Generate(const QStringList &corpus, const QString &out, qint64 targetBytes)
{
    std::vector<std::string> devices, modules;
    for (const QString &f : corpus) {
        pugi::xml_document doc;
        if (!doc.load_file(QFile::encodeName(f).constData())) continue;
        const pugi::xml_node desc = doc.child("EtherCATInfo").child("Descriptions");
        for (pugi::xml_node d : desc.child("Devices").children("Device")) {
            std::ostringstream s;
            d.print(s, "", pugi::format_raw);
            devices.push_back(s.str());
        }
        for (pugi::xml_node m : desc.child("Modules").children("Module")) {
            std::ostringstream s;
            m.print(s, "", pugi::format_raw);
            modules.push_back(s.str());
        }
    }
    if (devices.empty()) return false;
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EtherCATInfo Version=\"1.6\"><Vendor><Id>2</Id>"
               "<Name>Generated</Name></Vendor><Descriptions><Devices>\n");
    for (std::size_t i = 0; file.size() < targetBytes; i = (i + 1) % devices.size())
        file.write(devices[i].data(), qint64(devices[i].size()));
    file.write("</Devices><Modules>\n");
    for (const std::string &m : modules) file.write(m.data(), qint64(m.size()));
    file.write("</Modules></Descriptions></EtherCATInfo>\n");
    return file.error() == QFile::NoError;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);
    const QString corpusDir = QStringLiteral(QX_ESI_CORPUS);
    QStringList corpus;
    QDirIterator it(corpusDir, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) corpus << it.next();
    corpus.sort();
    if (corpus.isEmpty()) {
        std::fprintf(stderr, "bench_esi_decode: no ESI corpus at %s\n", qPrintable(corpusDir));
        return 1;
    }
    QString largest = corpus.first();
    for (const QString &f : corpus)
        if (QFileInfo(f).size() > QFileInfo(largest).size()) largest = f;

    // "--keep-generated PATH" leaves the generated file there, for profiling.
    QTemporaryDir tmp;
    const bool keep = argc >= 3 && std::strcmp(argv[1], "--keep-generated") == 0;
    const QString generated = keep ? QFile::decodeName(argv[2]) : tmp.filePath(QStringLiteral("generated_30MB.xml"));
    if (!Generate(corpus, generated, 30LL * 1000 * 1000)) {
        std::fprintf(stderr, "bench_esi_decode: cannot write %s\n", qPrintable(generated));
        return 1;
    }

    std::printf("decode = DecodeESI + PrepareDevice on every device; parse = pugixml load_file, parse_default\n"
                "times: best round, parse and decode alternating in one process; memory: one run in a fresh process\n");
    std::printf("%-34s %5s %8s | %9s %9s %7s | %9s %9s %7s\n", "case", "files", "MB", "parse ms", "decode ms",
                "ratio", "parse MB", "decode MB", "ratio");
    const QString largestName = QStringLiteral("largest: ") + QFileInfo(largest).fileName();
    Report(qPrintable(largestName), {largest}, 20);
    Report("whole corpus", corpus, 10);
    Report("generated file", {generated}, 5);
    return 0;
}
