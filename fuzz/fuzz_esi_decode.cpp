// Vendor ESI files: decoding, then for the first and the last device the
// preparation, a slot change and a mapping change as the dialogs make them.
// Beyond running without a fault: a change applied once is not applied again.

#include "FuzzCheck.h"

#include "ethercat/slave/PdoMappingEditing.h"
#include "ethercat/slave/SlotEditing.h"
#include "ethercat/slave/UESI_File_Decode.h"

#include <QTemporaryDir>

using namespace qx;

namespace {

// Info-reference files are looked for below this empty folder: none is found.
const QString &Origin()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + u'/';
    return path;
}

// The first instance takes the last module offered to it, the last instance
// is emptied; the copy goes in only when the slots dialog's check passes.
void Change_Slots(TESI_File &esi)
{
    TSlot_Work work = Copy_Slot_List(esi);
    const int count = work.Instance_Count();
    if (count == 0) return;
    const std::vector<TModuleForSlot> offered = Modules_For_Slot(esi, work, 0);
    if (!offered.empty()) QX_FUZZ_CHECK(Select_Module(work, 0, offered.back()), "an offered module is placed");
    if (count > 1) QX_FUZZ_CHECK(Clear_Slot(work, count - 1), "an instance is emptied");
    if (!Check_Conf(work).ok()) return;
    Apply_Slots(esi, work);
    QX_FUZZ_CHECK(!Apply_Slots(esi, Copy_Slot_List(esi)), "the slots as they are change nothing");
}

// The first PDO switched over, an offered object added and the first entry
// removed, as the mapping dialog does.
void Change_Mapping(TESI_File &esi)
{
    Begin_Mapping(esi);
    const int count = Mapping_Pdo_Count(esi);
    if (count == 0) return;
    const TPdo *pdo = Mapping_Pdo(esi, 0);
    QX_FUZZ_CHECK(pdo != nullptr, "a counted PDO is there");
    if (Mapping_Pdo_Row(*pdo, true).value(0) == QLatin1String("Y"))
        Deselect_Pdo(esi, 0);
    else
        Select_Pdo(esi, 0);
    const std::vector<const TPDOMapVar *> offered = Add_Candidates(esi, 0);
    if (!offered.empty()) Add_Entry(esi, 0, offered.front());
    Mapping_Entry_Rows(*pdo);
    Remove_Entry(esi, 0, 0);
    Select_Pdo(esi, count - 1);
    Commit_Mapping(esi);
    Begin_Mapping(esi);
    QX_FUZZ_CHECK(!Commit_Mapping(esi), "the mapping as it is changes nothing");
}

void Try_Device(TESI_File &esi, int device)
{
    esi.DeviceIndex = device;
    esi.PrepareDevice();
    esi.GetPDInputEntryNum(true);
    esi.GetPDOutputEntryNum(true);
    Change_Slots(esi);
    Change_Mapping(esi);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content = fuzz::Bytes(data, size);
    TESI_File esi;
    QString error;
    if (!esi.Decode_ESI_Content(QStringLiteral("Fuzz.xml"), content, Origin(), &error)) {
        QX_FUZZ_CHECK(!error.isEmpty(), "a refused file says why");
        return 0;
    }
    const int devices = int(esi.Devices().size());
    if (devices == 0) return 0;
    Try_Device(esi, 0);
    if (devices == 1) return 0;
    TESI_File again;
    QX_FUZZ_CHECK(again.Decode_ESI_Content(QStringLiteral("Fuzz.xml"), content, Origin(), &error), "a file decodes twice", error);
    QX_FUZZ_CHECK(int(again.Devices().size()) == devices, "a file decodes twice to the same devices");
    Try_Device(again, devices - 1);
    return 0;
}
