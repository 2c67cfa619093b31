// Pasting what another program put on the clipboard. The first byte of an input picks the
// flavour, the second the kind of paste; the rest is the flavour's bytes, offered on the general
// pasteboard alone. A paste that went in must undo, redo, lay out and write a map that reads
// back with full schema checking.
#include "FuzzTargets.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundaryProperty.h"
#include "CktCommandProcessor.h"
#include "CktCopyCommand.h"
#include "CktDataSource.h"
#include "CktDesktopPasteboard.h"
#include "CktDocument.h"
#include "CktFileNameBlock.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktRedoCommand.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUndoCommand.h"
#include "CktVersionInfo.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "MapDocuments.h"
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
    PasteSetting() : m_document(PasteMakeDocument())
    {
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), nullptr, 0, false);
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
    if (size < 2)
        return false;
    const PasteFlavour& flavour = PasteFlavours[data[0] % PasteFlavourCount];
    const uint32_t kind = data[1] % PasteKindCount;
    std::vector<unsigned char> bytes(data + 2, data + size);
    if (flavour.type == CktDataSource::FileNameWName) {
        std::vector<CString> names;
        return CktFileNameBlock::Parse(bytes, names);
    }
    if (flavour.target != nullptr && !CktDesktopPasteboard::ConvertRead(flavour.type, flavour.target, bytes))
        return false;

    PasteSetting setting;
    setting.m_pasteboard.Write({{flavour.type, std::move(bytes), {}}});
    CktPasteCommand paste(setting.m_document.get(), kind, 0, nullptr, setting.m_target, nullptr, nullptr, true, true, true,
                          true);
    if (!paste.CanExecute())
        return false;
    const size_t before = setting.UndoCount();
    CktCommand::ProcessInDocument(&paste);
    if (setting.UndoCount() == before)
        return false;
    setting.m_controller->Layout();
    CktUndoCommand undo(setting.m_document.get());
    CktCommand::Process(&undo);
    setting.m_controller->Layout();
    CktRedoCommand redo(setting.m_document.get());
    CktCommand::Process(&redo);
    setting.m_controller->Layout();
    if (!PasteMapReadsBack(setting.m_document.get()))
        __builtin_trap();  // a paste must never make a map that does not open again
    return true;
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

}  // namespace TlFuzz

#ifdef TL_FUZZER
#include <sanitizer/lsan_interface.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The application's start and the first document, which binds the schema types, make what
    // lives as long as the service and is given back when it goes down at exit. The leak check
    // after an input does not find the markers of the types through the type maps, and would
    // report them: made here, out of its sight.
    __lsan_disable();
    TlFuzz::PasteStartApplication();
    delete TlFuzz::PasteMakeDocument();
    __lsan_enable();
    return 0;
}
TL_FUZZ_ENTRY_POINT(TlFuzz::PasteClip)
#endif
