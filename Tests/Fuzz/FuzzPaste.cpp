// Pasting what another program put on the clipboard, and dropping what another program drags
// onto the map. The first byte of an input picks the flavour, the second the kind of paste or
// where the drop goes; the rest is the flavour's bytes, offered alone. A paste or a drop that
// went in must undo, redo, lay out and write a map that reads back with full schema checking.
#include "FuzzTargets.h"

#include "CString.h"
#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCommandProcessor.h"
#include "CktCopyCommand.h"
#include "CktDataSource.h"
#include "CktDesktopPasteboard.h"
#include "CktDocument.h"
#include "CktDragView.h"
#include "CktFileNameBlock.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktRedoCommand.h"
#include "CktRelationship.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUndoCommand.h"
#include "CktVersionInfo.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "MapDocuments.h"
#include "RecordingHostView.h"
#include "TestImages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace TlFuzz {
namespace {

// What the input's first byte picks: a flavour and the desktop target it is read from, as
// another program offers it (none: the program's own flavour under its own name). File names
// are only parsed: pasting them opens files.
struct PasteFlavour {
    const char* type;
    const char* target;
};
const PasteFlavour PasteFlavours[] = {
    {CktDataSource::InternalClipName, nullptr},   {CktDataSource::RtfName, "text/rtf"},
    {CktPasteboard::TypeString, "UTF8_STRING"},   {CktPasteboard::TypeString, "STRING"},
    {CktDataSource::UrlWName, "text/x-moz-url"},  {CktPasteboard::TypeUrl, "text/uri-list"},
    {CktDataSource::UrlName, nullptr},            {CktDataSource::PngName, "image/png"},
    {CktPasteboard::TypeTiff, "image/tiff"},      {CktPasteboard::TypePdf, "application/pdf"},
    {CktDataSource::FileNameWName, nullptr}};
constexpr size_t PasteFlavourCount = sizeof(PasteFlavours) / sizeof(PasteFlavours[0]);
constexpr uint32_t PasteKindCount = CktPasteCommand::kPasteAsBackground + 1;

CktDocument* PasteMakeDocument()
{
    CktDocument* document = TestSupport::MakeApplicationMapDocument(nullptr);
    document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(document->GetDefaultStyleGroupProperty()->Clone()));
    return document;
}

// A document shown in a map view, with a central topic, "A" (with "A1") and "B".
class PasteSetting {
public:
    explicit PasteSetting(CktHostView* host = nullptr) : m_document(PasteMakeDocument())
    {
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), host, 0, false);
        m_document->AddView(m_controller.get());
        m_document->SetActiveView(m_controller.get());
        m_controller->Initialize();
        CktTopic* central = m_document->GetCentralTopic();
        central->GetTextProperty()->SetPlainText(CString(u"Central"));
        m_target = Add(central, u"A");
        Add(m_target, u"A1");
        Add(central, u"B");
        m_controller->Layout();
        CktPasteboard::InstallGeneral(&m_pasteboard);
    }
    ~PasteSetting()
    {
        CktPasteboard::InstallGeneral(nullptr);
        m_document->RemoveView(m_controller.get());
        m_controller.reset();
        m_document.reset();
    }
    PasteSetting(const PasteSetting&) = delete;
    PasteSetting& operator=(const PasteSetting&) = delete;

    static CktTopic* Add(CktTopic* parent, const char16_t* text)
    {
        CktTopic* topic = parent->AddSubTopic(nullptr);
        topic->GetTextProperty()->SetPlainText(CString(text));
        return topic;
    }
    size_t UndoCount() { return m_document->GetCommandProcessor()->GetUndoStack().GetCount(); }

    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMacMapViewController> m_controller;
    CktMemoryPasteboard m_pasteboard;
    CktTopic* m_target = nullptr;
};

// The same map in a view of its own, with a relationship from A to B and a boundary round B:
// what the pointer can be over when a drag from another program ends.
class DropSetting {
public:
    DropSetting() : m_setting(&m_host)
    {
        CktDocument* document = m_setting.m_document.get();
        CktTopic* central = document->GetCentralTopic();
        CktTopic* b = central->GetSubTopics()->GetTail();
        m_relationship = document->GetMap()->AddRelationship(m_setting.m_target, b, nullptr);
        m_boundary = b->GetBoundaryProperty()->AddBoundary(nullptr);
        m_host.m_visible = CktFloatRect(-400.0f, -300.0f, 800.0f, 600.0f);
        m_setting.m_controller->Layout();
    }

    // The places a drop is tried at: over A and its four drop zones, beside B, over the central
    // topic, the relationship and the boundary's edge, and on the background.
    static constexpr uint32_t PlaceCount = 10;
    CktFloatPoint Place(uint32_t place)
    {
        CktMacMapViewController* controller = m_setting.m_controller.get();
        CktTopic* a = m_setting.m_target;
        const CktFloatRect inner = CktAppDataModelUtilities::GetTopicInnerRect(*controller->GetTopicViewCache(a));
        const auto in = [](const CktFloatRect& r, float fx, float fy) {
            return CktFloatPoint{r.x + fx * r.width, r.y + fy * r.height};
        };
        CktTopic* central = m_setting.m_document->GetCentralTopic();
        switch (place) {
        case 0:
            return controller->GetObjectCenter(a);
        case 1:
            return in(inner, 0.05f, 0.5f);
        case 2:
            return in(inner, 0.5f, 0.05f);
        case 3:
            return in(inner, 0.95f, 0.5f);
        case 4:
            return in(inner, 0.5f, 0.95f);
        case 5:
            return in(controller->GetObjectBounds(central->GetSubTopics()->GetTail()), 0.9f, 0.5f);
        case 6:
            return controller->GetObjectCenter(central);
        case 7:
            return controller->GetObjectCenter(m_relationship);
        case 8:
            return in(controller->GetObjectBounds(m_boundary), 0.02f, 0.5f);
        default:
            return in(controller->GetObjectBounds(central), -2.0f, 3.0f);
        }
    }

    ThoughtLoomTest::CktRecordingHostView m_host;
    PasteSetting m_setting;
    CktRelationship* m_relationship = nullptr;
    CktBoundary* m_boundary = nullptr;
};

// The map's XML reads back into a new document with full checking.
bool PasteMapReadsBack(CktDocument* document)
{
    const CString xml = document->GetMap()->WriteToXmlString(false, nullptr);
    std::unique_ptr<CktDocument> other(PasteMakeDocument());
    CktXmlElement* read = nullptr;
    try {
        read = CktXmlElement::ReadFromXmlString(other->GetContext(), xml, SchemaValidationFullChecking, nullptr);
    } catch (...) {
        read = nullptr;
    }
    const bool isMap = read != nullptr && read->IsKindOf(&CktMap::classCktMap);
    if (read != nullptr)
        read->Delete();
    return isMap;
}

// What went in undoes and redoes, with a layout after each step, into a map that opens again.
bool UndoRedoReadBack(PasteSetting& setting)
{
    setting.m_controller->Layout();
    CktUndoCommand undo(setting.m_document.get());
    CktCommand::Process(&undo);
    setting.m_controller->Layout();
    CktRedoCommand redo(setting.m_document.get());
    CktCommand::Process(&redo);
    setting.m_controller->Layout();
    if (!PasteMapReadsBack(setting.m_document.get()))
        __builtin_trap();  // nothing inserted may make a map that does not open again
    return true;
}

// The flavour the input's first byte picks, and the bytes after the second as the program reads
// them from the desktop. When there is nothing to insert, accepted tells whether the input was
// taken whole (a file-name block is only parsed: inserting file names opens files).
struct Offered {
    const char* type = nullptr;
    std::vector<unsigned char> bytes;
    bool insert = false;
    bool accepted = false;
};

Offered ReadOffered(const uint8_t* data, size_t size)
{
    Offered offered;
    if (size < 2)
        return offered;
    const PasteFlavour& flavour = PasteFlavours[data[0] % PasteFlavourCount];
    offered.type = flavour.type;
    offered.bytes.assign(data + 2, data + size);
    if (flavour.type == CktDataSource::FileNameWName) {
        std::vector<CString> names;
        offered.accepted = CktFileNameBlock::Parse(offered.bytes, names);
        return offered;
    }
    offered.insert = flavour.target == nullptr || CktDesktopPasteboard::ConvertRead(flavour.type, flavour.target, offered.bytes);
    return offered;
}

}  // namespace

void PasteStartApplication()
{
    static std::string home = "/tmp/tlfuzzXXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        std::abort();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("TMPDIR", (home + "/tmp").c_str(), 1);
    mkdir((home + "/tmp").c_str(), 0700);
    setenv("LC_ALL", "C", 1);
    CktApplication* application = CktApplication::Instance();
    if (!application->Startup(CktApplication::kRunModeApplication))
        std::abort();
    CktApplication::GetOptions()->InitializeRegistryRoot(CktVersionInfo());
    CktApplication::GetOptions()->Load();
    std::atexit([] {
        CktApplication* running = CktApplication::Instance();
        running->PurgeXml();
        running->Stop(CktApplication::kRunModeApplication);
        // As the test programs do: the markers of the schema types go before the domains.
        CktXmlSchemaTypeRegistry::UninitializeSchemaInternal();
        running->Shutdown(CktApplication::kRunModeApplication);
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
}

bool PasteClip(const uint8_t* data, size_t size)
{
    Offered offered = ReadOffered(data, size);
    if (!offered.insert)
        return offered.accepted;
    const uint32_t kind = data[1] % PasteKindCount;
    PasteSetting setting;
    setting.m_pasteboard.Write({{offered.type, std::move(offered.bytes), {}}});
    CktPasteCommand paste(setting.m_document.get(), kind, 0, nullptr, setting.m_target, nullptr, nullptr, true, true, true,
                          true);
    if (!paste.CanExecute())
        return false;
    const size_t before = setting.UndoCount();
    CktCommand::ProcessInDocument(&paste);
    return setting.UndoCount() != before && UndoRedoReadBack(setting);
}

bool DropClip(const uint8_t* data, size_t size)
{
    Offered offered = ReadOffered(data, size);
    if (!offered.insert)
        return offered.accepted;
    // The second byte: the place, then the keys held (none, Option, Shift), then whether the
    // other program allows a move besides a copy.
    const uint32_t place = data[1] % DropSetting::PlaceCount;
    const uint32_t keys[] = {0, ThoughtLoomTest::CktRecordingHostView::kOption, ThoughtLoomTest::CktRecordingHostView::kShift};
    const uint32_t held = keys[data[1] / DropSetting::PlaceCount % 3];
    const uint32_t allowed = data[1] / (DropSetting::PlaceCount * 3) % 2 == 0
                                 ? uint32_t{CktDragView::kDropEffectCopy}
                                 : uint32_t{CktDragView::kDropEffectCopy | CktDragView::kDropEffectMove};
    DropSetting drop;
    PasteSetting& setting = drop.m_setting;
    setting.m_pasteboard.Write({{offered.type, std::move(offered.bytes), {}}});
    CktDataSource info;
    info.SetPasteboard(&setting.m_pasteboard);
    const CktFloatPoint point = drop.Place(place);
    const size_t before = setting.UndoCount();
    drop.m_host.m_modifiers = held;
    CktMacMapViewController* controller = setting.m_controller.get();
    controller->OnDragEnter(&info, allowed, point.x, point.y);
    controller->OnDragOver(&info, allowed, point.x, point.y);
    const bool dropped = controller->OnDrop(&info, allowed, point.x, point.y);
    drop.m_host.m_modifiers = 0;
    return dropped && setting.UndoCount() != before && UndoRedoReadBack(setting);
}

std::vector<std::pair<std::string, std::vector<unsigned char>>> PasteSeeds()
{
    std::vector<std::pair<std::string, std::vector<unsigned char>>> seeds;
    PasteSetting setting;
    CktTopic* central = setting.m_document->GetCentralTopic();
    CktTopic* branch = PasteSetting::Add(central, u"Branch");
    PasteSetting::Add(PasteSetting::Add(branch, u"one"), u"deeper");
    PasteSetting::Add(branch, u"two");
    branch->GetBoundaryProperty()->AddBoundary(nullptr);
    CktCopyCommand copy(setting.m_document.get(), branch);
    CktCommand::ProcessInDocument(&copy);
    // Each flavour the copy wrote, as the desktop offers it to another program, pasted as
    // sub-topics.
    const std::vector<TlClipboardItem> offered = CktDesktopPasteboard::DesktopItems(setting.m_pasteboard.GetItems());
    for (const TlClipboardItem& item : offered) {
        for (size_t index = 0; index < PasteFlavourCount; ++index) {
            const char* target = PasteFlavours[index].target;
            if (item.target != (target != nullptr ? target : PasteFlavours[index].type))
                continue;
            std::vector<unsigned char> input = {static_cast<unsigned char>(index),
                                                static_cast<unsigned char>(CktPasteCommand::kPasteAsSubTopics)};
            input.insert(input.end(), item.data.begin(), item.data.end());
            std::string name = "copy-" + item.target;
            for (char& c : name)
                c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '-';
            seeds.emplace_back(name, std::move(input));
        }
    }
    const std::string outline = "root\r\n  a b\r\n    deep\r\n  c";
    std::vector<unsigned char> text = {3, CktPasteCommand::kPasteAsSubTopics};
    text.insert(text.end(), outline.begin(), outline.end());
    seeds.emplace_back("outline", std::move(text));
    const std::string url = "# a link\r\nhttps://example.org/a?b=c\r\nfile:///tmp/a%20b.txt\r\n";
    std::vector<unsigned char> link = {5, CktPasteCommand::kPasteHyperlink};
    link.insert(link.end(), url.begin(), url.end());
    seeds.emplace_back("hyperlink", std::move(link));
    std::vector<unsigned char> names = {10, 0};
    const std::vector<unsigned char> block = CktFileNameBlock::Make({CString(u"/tmp/a.png"), CString(u"/tmp/b c.txt")});
    names.insert(names.end(), block.begin(), block.end());
    seeds.emplace_back("file-names", std::move(names));
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 8 * 6; ++i)
        pixels.push_back((i * 0x01020304u) | 0xFF);
    const std::vector<uint8_t> png = TestSupport::MakePng(8, 6, pixels, 144, "seed");
    std::vector<unsigned char> picture = {7, CktPasteCommand::kPasteAsSubTopics};
    picture.insert(picture.end(), png.begin(), png.end());
    seeds.emplace_back("picture", std::move(picture));
    return seeds;
}

std::vector<std::pair<std::string, std::vector<unsigned char>>> DropSeeds()
{
    std::vector<std::pair<std::string, std::vector<unsigned char>>> seeds;
    const std::pair<const char*, unsigned char> places[] = {{"onto-topic", 0}, {"beside-topic", 5}, {"on-relationship", 7}, {"on-background", 9}};
    for (auto& [name, bytes] : PasteSeeds()) {
        if (bytes[0] == 10)
            continue;  // file names: the paste seed has them
        for (const auto& [place, value] : places) {
            std::vector<unsigned char> input = bytes;
            input[1] = value;
            seeds.emplace_back(name + "-" + place, std::move(input));
        }
    }
    return seeds;
}

}  // namespace TlFuzz

#ifdef TL_FUZZER
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TlFuzz::PasteStartApplication();
    return 0;
}
#ifdef TL_FUZZ_DROP
TL_FUZZ_ENTRY_POINT(TlFuzz::DropClip)
#else
TL_FUZZ_ENTRY_POINT(TlFuzz::PasteClip)
#endif
#endif
