/*
 * Starts one application for the whole test program in a throwaway home folder, and supplies the
 * recording hosts, event recorder and map helpers that tests build on. A global test environment
 * fills in the home path before the first test and deletes the folder after the last, so the
 * folder helpers give useful paths only between those two points. The hosts and the recorder just
 * append what they are told to public lists, which the tests read afterwards.
 */
#include "ApplicationTestSupport.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktVersionInfo.h"
#include "CktDataModelContextBuilder.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktEvent.h"
#include "CktCommandProcessedEvent.h"
#include "CktEventPublisher.h"
#include "CktGraphicsImage.h"
#include "CktMap.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "MapDocuments.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ThoughtLoomTest {

int CktTestCallback::s_live = 0;

namespace {

// The string is built on first use, so it does not depend on the order of static initialisation.
// It stays empty until the environment's SetUp has run.
std::string& HomeSlot()
{
    static std::string home;
    return home;
}

// The application of the test program, started in a temporary home and shut down at the end.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/tlappXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        HomeSlot() = folder;
        // The variables are set before Startup, so that anything looked up while the application
        // starts already points into the temporary home.
        setenv("HOME", folder, 1);
        setenv("XDG_CONFIG_HOME", (HomeSlot() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (HomeSlot() + "/data").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (HomeSlot() + "/system").c_str(), 1);
        setenv("TMPDIR", (HomeSlot() + "/tmp").c_str(), 1);
        // Only the TMPDIR folder is created here; the config, data and system folders are merely
        // named.
        mkdir((HomeSlot() + "/tmp").c_str(), 0700);
        setenv("LC_ALL", "C", 1);
        setenv("LANGUAGE", "en_US", 1);
        setenv("TZ", "UTC", 1);
        unsetenv("EMAIL");
        ASSERT_TRUE(CktApplication::Instance()->Startup(CktApplication::kRunModeApplication));
        CktApplicationOptions* options = CktApplication::GetOptions();
        options->InitializeRegistryRoot(CktVersionInfo());
        options->Load();
    }

    void TearDown() override
    {
        CktApplication* application = CktApplication::Instance();
        application->PurgeXml();
        application->Stop(CktApplication::kRunModeApplication);
        application->Shutdown(CktApplication::kRunModeApplication);
        // The overload with an error code does not throw, so a folder that cannot be fully deleted
        // does not fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(HomeSlot(), ignored);
    }
};

::testing::Environment* const applicationEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment());

}  // namespace

const std::string& TestHome()
{
    return HomeSlot();
}

std::string MakeTestFolder(const char* name)
{
    // One counter serves all names: asking for "a" and then "b" gives a1 and b2, so a repeated
    // name still gets a new folder.
    static int counter = 0;
    const std::string folder = HomeSlot() + "/" + name + std::to_string(++counter);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string Utf8(const CString& text)
{
    return text.GetUTF8();
}

CObject* CktTestHostDocument::CreateImageObject(const unsigned char* bytes, uint32_t length)
{
    // The length is passed explicitly, so zero bytes inside the image are kept. The bytes are
    // recorded before decoding and stay listed even if that fails.
    m_imageBytes.emplace_back(reinterpret_cast<const char*>(bytes), length);
    if (m_decodePictures) {
        if (CktGraphicsImage* picture = CktGraphicsImage::CreateFromBytes(bytes, length))
            return picture;
    }
    // Reached when decoding is off or gave no picture, so the caller gets an object either way.
    return new CObject();
}

void CktTestHostApplication::ShowExceptionDialog(const CString& caption, const CString& description)
{
    m_dialogs.push_back(Utf8(caption) + ": " + Utf8(description));
}

int32_t CktTestHostApplication::OpenUrl(const CString& url)
{
    m_openedUrls.push_back(Utf8(url));
    return kOpenUrlSucceeded;
}

CktDocument* MakeMapDocument(CktHostDocument* host)
{
    return TestSupport::MakeApplicationMapDocument(host);
}

CktTopic* CentralTopic(CktDocument* document)
{
    return document->GetCentralTopic();
}

std::string Snapshot(CktDocument* document)
{
    CktMap* map = document->GetMap();
    // Taking a snapshot changes the map: a test that wants to look at its change marks must do so
    // first.
    map->ResetDirtyAndGenBitsets();
    return Utf8(map->WriteToXmlString(false, nullptr));
}

CktEventRecorder::CktEventRecorder(CktEventPublisher* publisher) : m_pPublisher(publisher)
{
    // The publisher is handed a bare pointer to this recorder, so the recorder must not outlive
    // the publisher it unsubscribes from.
    m_pPublisher->Subscribe(this, &CktEventRecorder::OnEvent, 0);
}

CktEventRecorder::~CktEventRecorder()
{
    m_pPublisher->Unsubscribe(this, &CktEventRecorder::OnEvent);
}

void CktEventRecorder::OnEvent(CktEvent* event, void* context)
{
    // The handler is static, so it finds its recorder through the context, which is the pointer
    // given to Subscribe. Ids and objects grow together and share indexes; the interim list grows
    // only for processed commands, so its indexes differ.
    auto* recorder = static_cast<CktEventRecorder*>(context);
    recorder->m_ids.push_back(event->GetId());
    recorder->m_objects.push_back(event->GetObject());
    if (auto* processed = dynamic_cast<CktCommandProcessedEvent*>(event))
        recorder->m_interim.push_back(processed->IsInterim());
}

std::vector<uint32_t> CktEventRecorder::Ids(const std::vector<uint32_t>& only) const
{
    if (only.empty())
        return m_ids;
    // Order and repeats are kept: recorded 1, 5, 1 filtered by {1} gives 1, 1. The break keeps an
    // id from being added twice when the filter lists it twice.
    std::vector<uint32_t> ids;
    for (uint32_t id : m_ids) {
        for (uint32_t wanted : only) {
            if (id == wanted) {
                ids.push_back(id);
                break;
            }
        }
    }
    return ids;
}

void CktEventRecorder::Clear()
{
    m_ids.clear();
    m_objects.clear();
    m_interim.clear();
}

CktTestCommand::CktTestCommand(CktDocument* document, const char16_t* name, std::function<void(CktTestCommand&)> action)
    : CktCommand(document), m_action(std::move(action))
{
    m_name = CString(name);
}

CktTopic* AddSubTopic(CktDocument* document)
{
    return CentralTopic(document)->AddSubTopic(nullptr);
}

void SetText(CktTopic* topic, const char16_t* text)
{
    topic->GetTextProperty()->SetPlainText(CString(text));
}

}  // namespace ThoughtLoomTest
