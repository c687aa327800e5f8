/*
 * Reads a command's arguments in one pass over the list and fills a Cli_Args. Read_All tries each
 * argument in a fixed order: the "--" end marker, --device, --slot, the command's flags, its value
 * options (spaced or with '='), unknown dash options, and finally plain arguments up to the count
 * of plainNames. Each reader writes into the same Cli_Args and reports a fault through Fault,
 * which stores the words in *fault and returns false so a reader can return its result directly.
 * Both public Read_Args overloads forward to Read_All, and Project_Dir_Arg builds on them for
 * commands whose only argument is a project folder.
 */
#include "cli/CliArgs.h"

#include "cli/CliCommand.h"
#include "common/IntegerText.h"
#include "common/PathFaults.h"

#include <QDir>

namespace qx::cli {
namespace {

// Stores why in *fault and returns false, so callers can write "return Fault(...)".
bool Fault(QString *fault, const QString &why)
{
    *fault = why;
    return false;
}

bool Read_Device(const QString &text, Cli_Args &out, QString *fault)
{
    const auto n = Parse_Integer_Text(text);
    // A negative number is refused, and 0 names the first device; a second --device overwrites the
    // first.
    if (!n || *n < 0)
        return Fault(fault, QStringLiteral("--device: '%1' is not a device number (0 for the first)").arg(text));
    out.device = *n;
    return true;
}

bool Read_Slot(const QString &text, Cli_Args &out, QString *fault)
{
    // For "3=EL1008", eq is 1, so the row is 3 and the module is "EL1008". Text without '=' is
    // refused by eq < 0, whatever its empty prefix parses to. "3=" is refused because eq + 1
    // equals the size.
    const qsizetype eq = text.indexOf(u'=');
    const auto row = Parse_Integer_Text(QStringView(text).left(eq < 0 ? 0 : eq));
    if (eq < 0 || !row || *row < 1 || eq + 1 == text.size())
        return Fault(fault, QStringLiteral("--slot: '%1' is not N=MODULE (N the slot row from 1, MODULE its "
                                           "identifier or name)")
                                .arg(text));
    // Each --slot appends, so the same row may be given more than once.
    out.slot_args.push_back({*row, text.mid(eq + 1)});
    return true;
}

bool Read_Value(const QString &name, const QString &value, Cli_Args &out, QString *fault)
{
    // A value option given a second time is refused rather than overwritten.
    if (out.values.contains(name)) return Fault(fault, QStringLiteral("%1 given twice").arg(name));
    out.values.insert(name, value);
    return true;
}

// The value option a reads as "--name=VALUE", or an empty name.
QString Value_Option_With_Value(const QString &a, const Cli_Options &options)
{
    for (const QString &name : options.values)
        if (a.startsWith(name + u'=')) return name;
    return QString();
}

bool Read_All(const QStringList &args, const QStringList &plainNames, bool takesDevice, bool takesSlots,
              const Cli_Options &named, Cli_Args &out, QString *fault)
{
    const QString device = QStringLiteral("--device");
    const QString slot = QStringLiteral("--slot");
    // Once "--" is seen, every later argument is plain, even one starting with '-'.
    bool options = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && takesDevice && a == device) {
            // The value is the next argument; advancing i keeps it from being read again as an
            // argument of its own.
            if (++i >= args.size()) return Fault(fault, QStringLiteral("--device needs a device number"));
            if (!Read_Device(args[i], out, fault)) return false;
        } else if (options && takesDevice && a.startsWith(device + u'=')) {
            if (!Read_Device(a.mid(device.size() + 1), out, fault)) return false;
        } else if (options && takesSlots && a == slot) {
            if (++i >= args.size()) return Fault(fault, QStringLiteral("--slot needs N=MODULE"));
            if (!Read_Slot(args[i], out, fault)) return false;
        } else if (options && takesSlots && a.startsWith(slot + u'=')) {
            if (!Read_Slot(a.mid(slot.size() + 1), out, fault)) return false;
        } else if (options && named.flags.contains(a)) {
            // A flag given twice is kept once.
            if (!out.flags.contains(a)) out.flags.append(a);
        } else if (options && named.values.contains(a)) {
            if (++i >= args.size()) return Fault(fault, QStringLiteral("%1 needs a value").arg(a));
            if (!Read_Value(a, args[i], out, fault)) return false;
        } else if (const QString name = options ? Value_Option_With_Value(a, named) : QString(); !name.isEmpty()) {
            if (!Read_Value(name, a.mid(name.size() + 1), out, fault)) return false;
        } else if (options && a.startsWith(u'-') && a.size() > 1) {
            return Fault(fault, QStringLiteral("unknown option '%1'").arg(a));
        } else if (out.plain.size() < plainNames.size()) {
            out.plain.append(a);
        } else {
            return Fault(fault, QStringLiteral("unexpected argument '%1'").arg(a));
        }
    }
    // With plainNames {PROJECT_DIR, ESI_FILE} and one plain argument, this gives "missing
    // ESI_FILE"; with none, "missing PROJECT_DIR and ESI_FILE".
    if (out.plain.size() < plainNames.size())
        return Fault(fault, QStringLiteral("missing %1").arg(plainNames.mid(out.plain.size()).join(QStringLiteral(" and "))));
    return true;
}

} // namespace

bool Read_Args(const QStringList &args, const QStringList &plainNames, bool takesDevice, Cli_Args &out,
               QString *fault, bool takesSlots, const Cli_Options &options)
{
    return Read_All(args, plainNames, takesDevice, takesSlots, options, out, fault);
}

bool Read_Args(const QStringList &args, const QStringList &plainNames, const Cli_Options &options, Cli_Args &out,
               QString *fault)
{
    // This overload takes neither --device nor --slot.
    return Read_All(args, plainNames, false, false, options, out, fault);
}

int Project_Dir_Arg(const Command &command, const QStringList &args, QString &project)
{
    Cli_Args read;
    QString fault;
    // A fault in the arguments exits through Usage_Error, which returns 2.
    if (!Read_Args(args, {QStringLiteral("PROJECT_DIR")}, false, read, &fault)) return Usage_Error(command, fault);
    project = read.plain[0];
    // A non-empty reason means the path is not a usable folder; it is reported with exit code 1.
    if (const QString why = Not_A_Folder_Reason(project); !why.isEmpty()) {
        Err(QStringLiteral("%1: project %2").arg(QDir::toNativeSeparators(project), why));
        return 1;
    }
    return 0;
}

} // namespace qx::cli
