// Decoding ESI files against a bare pugixml parse of the same files: the
// largest corpus file, the whole corpus, and a generated file of about 30 MB
// (corpus devices repeated under one Devices element). Three kinds of work:
// full = decode and prepare every device (the reference), list = decode and
// read the device list, one = list and prepare the middle device.
//
// Times are taken in one child process that alternates parse and work, so
// both run with the same warm heap and the same load on the machine; each is
// the best of several rounds. Peak memory comes from separate fresh children
// (one run each): the child's peak resident set (VmHWM) less an idle child's.
//
// The whole-process figures run qx4k90-cli esi on a file and on a tiny file:
// the difference is what the command spends on the file, shown over the same
// difference for a process that only parses the file.

#include "ethercat/slave/UESI_File_Decode.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>
#include <fcntl.h>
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

enum class Mode { Idle, Parse, Full, List, One };

const char *Mode_Name(Mode mode)
{
    switch (mode) {
    case Mode::Full: return "full";
    case Mode::List: return "list";
    case Mode::One: return "one";
    default: return "";
    }
}

void Bare_Parse(const QString &path)
{
    pugi::xml_document doc;
    doc.load_file(QFile::encodeName(path).constData(), pugi::parse_default);
}

bool Decode(const QString &path, qx::TESI_File &esi)
{
    return esi.DecodeESI(path, QFileInfo(path).absolutePath() + u'/');
}

void Decode_And_Prepare(const QString &path)
{
    qx::TESI_File esi;
    if (!Decode(path, esi)) return;
    for (std::size_t d = 0; d < esi.Devices().size(); ++d) {
        esi.DeviceIndex = int(d);
        esi.PrepareDevice();
    }
}

// What the device selection reads: every device's name, type, product code and revision.
qsizetype List(const qx::TESI_File &esi)
{
    qsizetype n = 0;
    for (const qx::TDevice &d : esi.Devices())
        n += d.Name.size() + d.DeviceType.DevType.size() + d.DeviceType.ProductCode.size() +
             d.DeviceType.RevisionNo.size();
    return n;
}

int Middle_Device(const qx::TESI_File &esi) { return int(esi.Devices().size() / 2); }

void Work(Mode mode, const QString &path)
{
    if (mode == Mode::Parse) return Bare_Parse(path);
    if (mode == Mode::Full) return Decode_And_Prepare(path);
    qx::TESI_File esi;
    if (!Decode(path, esi) || List(esi) < 0 || mode != Mode::One) return;
    esi.DeviceIndex = Middle_Device(esi);
    esi.PrepareDevice();
}

double Run_Once(Mode mode, const QStringList &files)
{
    QElapsedTimer t;
    t.start();
    for (const QString &f : files) Work(mode, f);
    return double(t.nsecsElapsed()) / 1e6;
}

struct Figures {
    double parseMs = 0;  // best round
    double decodeMs = 0; // best round
    double peakMB = 0;   // child's peak resident set
};

// Runs this program again as a fresh child and reads its best times and
// peak memory from a pipe. alternate: rounds of a parse and the work, else
// the work once.
Figures Measure(Mode mode, bool alternate, const QStringList &files, int runs)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::vector<std::string> args{"/proc/self/exe", "--child", std::to_string(int(mode)), std::to_string(runs),
                                  std::to_string(fds[1]), alternate ? "1" : "0"};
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
    const bool alternate = std::atoi(argv[5]) != 0;
    QStringList files;
    for (int i = 6; i < argc; ++i) files << QFile::decodeName(argv[i]);
    double best[2] = {0, 0};
    const auto keep = [](double &b, double ms, int round) { b = round == 0 ? ms : std::min(b, ms); };
    for (int i = 0; i < runs && mode != Mode::Idle; ++i) {
        if (alternate) keep(best[0], Run_Once(Mode::Parse, files), i);
        keep(best[1], Run_Once(mode, files), i);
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

void Report(const QString &name, const QStringList &files, int runs, std::initializer_list<Mode> modes)
{
    const Figures idle = Measure(Mode::Idle, false, files, 0);
    const Figures parse = Measure(Mode::Parse, false, files, 1);
    const double parseMB = parse.peakMB - idle.peakMB;
    for (const Mode mode : modes) {
        const Figures work = Measure(mode, false, files, 1);
        const Figures times = Measure(mode, true, files, runs);
        const double workMB = work.peakMB - idle.peakMB;
        const QString label = name + QStringLiteral(" / ") + QLatin1String(Mode_Name(mode));
        std::printf("%-40s %5lld %8.2f | %9.1f %9.1f %6.2fx | %9.1f %9.1f %6.2fx\n", qPrintable(label),
                    (long long)files.size(), double(Total_Size(files)) / 1e6, times.parseMs, times.decodeMs,
                    times.decodeMs / times.parseMs, parseMB, workMB, workMB / parseMB);
        std::fflush(stdout);
    }
}

// Best wall time of runs of a program, in milliseconds, its output thrown away.
double Process_Ms(std::vector<std::string> args, int runs)
{
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        QElapsedTimer t;
        t.start();
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (!failed) waitpid(pid, &status, 0);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        best = i == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// What a process spends on file beyond what it spends on tiny.
double Extra_Ms(std::vector<std::string> args, const std::string &file, const std::string &tiny, int runs)
{
    const auto with = [&](const std::string &f) {
        std::vector<std::string> a = args;
        std::replace(a.begin(), a.end(), std::string("FILE"), f);
        return Process_Ms(a, runs);
    };
    return with(file) - with(tiny);
}

// qx4k90-cli esi FILE and esi FILE --device N, less the same on a tiny file,
// over a bare parse of FILE in a process of its own, less the same on the tiny file.
void Report_Cli(const QString &name, const QString &file, const QString &tiny, int runs)
{
    const std::string path = QFile::encodeName(file).toStdString(), small = QFile::encodeName(tiny).toStdString();
    qx::TESI_File esi;
    if (!Decode(file, esi)) return;
    const int middle = Middle_Device(esi);
    const double parse = Extra_Ms({"/proc/self/exe", "--parse", "FILE"}, path, small, runs);
    const double list = Extra_Ms({QX_CLI_PATH, "esi", "FILE"}, path, small, runs);
    const double one = Process_Ms({QX_CLI_PATH, "esi", path, "--device", std::to_string(middle)}, runs) -
                       Process_Ms({QX_CLI_PATH, "esi", small, "--device", "0"}, runs);
    std::printf("%-40s %9.1f | %9.1f %6.2fx | %9.1f %6.2fx  (device %d: %s)\n", qPrintable(name), parse, list,
                list / parse, one, one / parse, middle, qPrintable(esi.Devices()[std::size_t(middle)].Name));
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
    if (argc == 3 && std::strcmp(argv[1], "--parse") == 0) {
        Bare_Parse(QFile::decodeName(argv[2]));
        return 0;
    }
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

    std::printf("full = DecodeESI + PrepareDevice on every device (reference); list = DecodeESI + the device list;\n"
                "one = list + PrepareDevice of the middle device; parse = pugixml load_file, parse_default\n"
                "times: best round, parse and work alternating in one process; memory: one run in a fresh process\n");
    std::printf("%-40s %5s %8s | %9s %9s %7s | %9s %9s %7s\n", "case / work", "files", "MB", "parse ms", "work ms",
                "ratio", "parse MB", "work MB", "ratio");
    const QString largestName = QStringLiteral("largest: ") + QFileInfo(largest).fileName();
    Report(largestName, {largest}, 20, {Mode::Full, Mode::List, Mode::One});
    Report(QStringLiteral("whole corpus"), corpus, 10, {Mode::Full});
    Report(QStringLiteral("generated file"), {generated}, 5, {Mode::Full, Mode::List, Mode::One});

    // The command's own start and the output of one small device.
    const QString tiny = tmp.filePath(QStringLiteral("tiny.xml"));
    QFile tinyFile(tiny);
    if (!tinyFile.open(QIODevice::WriteOnly) ||
        tinyFile.write("<?xml version=\"1.0\"?>\n<EtherCATInfo><Vendor><Id>1</Id><Name>Tiny</Name></Vendor>"
                       "<Descriptions><Devices><Device><Type ProductCode=\"#x1\" RevisionNo=\"#x1\">T</Type>"
                       "<Name>Tiny</Name></Device></Devices></Descriptions></EtherCATInfo>\n") < 0)
        return 1;
    tinyFile.close();
    std::printf("\nwhole process: qx4k90-cli esi FILE [--device N] less the same on a one-device file, over a process "
                "that parses FILE (pugixml, parse_default) less the same on that file\n");
    std::printf("%-40s %9s | %9s %7s | %9s %7s\n", "file", "parse ms", "esi ms", "ratio", "device ms", "ratio");
    Report_Cli(largestName, largest, tiny, 10);
    Report_Cli(QStringLiteral("generated file"), generated, tiny, 5);
    return 0;
}
