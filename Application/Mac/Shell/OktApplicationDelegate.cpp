#include "OktApplicationDelegate.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktDialogController.h"
#include "CktInteractiveOptionsCommand.h"
#include "CktMacApplication.h"
#include "CktMacPasswordPrompt.h"
#include "CktMessageBox.h"
#include "CktPrintNotesCommand.h"
#include "CktRedoCommand.h"
#include "CktUndoCommand.h"
#include "CktFormatFontCommand.h"

#include <AppKit/TlTextField.h>
#include "CktVersionInfo.h"
#include "CktZoomCommand.h"
#include "FirstRunHandler.h"
#include "OktAuthorDialog.h"
#include "OktDocumentController.h"
#include "OktDocumentSecuritySheet.h"
#include "OktEditBackgroundController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktPreferencesController.h"
#include "OktStartupAssistantController.h"
#include "PasswordDialog.h"

#include <AppKit/TlApplication.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/CktWorker.h>

#include <cstdio>
#include <cstring>

namespace OktApplicationDelegateDetail {

OktApplicationDelegate*& Instance()
{
    static OktApplicationDelegate* instance = nullptr;
    return instance;
}

// Options are saved whenever they change, never at termination.
void SaveOptions(CktEvent*, void*)
{
    if (CktApplicationOptions* options = CktApplication::GetOptions())
        options->Save();
}

std::string ResourcePath(const char* name, const char* type, const char* folder)
{
    CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), CString(name).GetNativeString(),
                                                CString(type).GetNativeString(), CString(folder).GetNativeString());
    if (path == nullptr)
        return {};
    std::string result = CString(path).GetUTF8();
    CFRelease(path);
    return result;
}

}  // namespace OktApplicationDelegateDetail

OktApplicationDelegate::OktApplicationDelegate()
{
    OktApplicationDelegateDetail::Instance() = this;
    m_documentController = std::make_unique<OktDocumentController>();
    TlApplication::Handlers handlers;
    handlers.startup = [this] { WillFinishLaunching(); };
    handlers.activate = [this] { DidFinishLaunching(); };
    handlers.open = [this](const std::vector<std::string>& paths) { OpenFiles(paths); };
    handlers.shutdown = [this] { WillTerminate(); };
    m_application = std::make_unique<TlApplication>("org.thoughtloom.ThoughtLoom", handlers);
}

OktApplicationDelegate::~OktApplicationDelegate()
{
    m_documentController.reset();
    m_application.reset();
    OktApplicationDelegateDetail::Instance() = nullptr;
}

OktApplicationDelegate* OktApplicationDelegate::Get()
{
    return OktApplicationDelegateDetail::Instance();
}

TlApplication& OktApplicationDelegate::GetApplication()
{
    return *Get()->m_application;
}

void OktApplicationDelegate::RunTests(const char*)
{
}

std::vector<std::string> OktApplicationDelegate::ParseCommandLineArgs(const std::vector<std::string>& arguments,
                                                                       const std::vector<Argument>& table)
{
    std::vector<std::string> remaining;
    if (!arguments.empty())
        remaining.push_back(arguments[0]);
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool matched = false;
        size_t consumed = i;
        for (const Argument& entry : table) {
            if (argument.rfind(entry.shortForm, 0) != 0 && argument.rfind(entry.longForm, 0) != 0)
                continue;
            matched = true;
            const bool hasValue = i + 1 < arguments.size() && arguments[i + 1].rfind("-", 0) != 0;
            switch (entry.kind) {
            case Argument::kNoValue:
                entry.action(nullptr);
                break;
            case Argument::kValueOptional:
            case Argument::kValueRequired:
                if (hasValue) {
                    entry.action(arguments[i + 1].c_str());
                    consumed = i + 1;
                } else if (entry.kind == Argument::kValueOptional) {
                    entry.action(nullptr);
                } else {
                    std::fprintf(stderr, "Expected Command Line Argument not Found : %s\n", argument.c_str());
                }
                break;
            }
        }
        if (!matched)
            remaining.push_back(argument);
        i = consumed;
    }
    return remaining;
}

int OktApplicationDelegate::Run(int argc, char** argv)
{
    std::vector<std::string> arguments(argv, argv + argc);
    const std::vector<Argument> table{{"-t", "--runtests", Argument::kValueOptional, &OktApplicationDelegate::RunTests}};
    std::vector<std::string> remaining = ParseCommandLineArgs(arguments, table);
    std::vector<char*> pointers;
    for (std::string& argument : remaining)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int status = m_application->Run(static_cast<int>(remaining.size()), pointers.data());
    return m_startedCore ? status : 1;
}

void OktApplicationDelegate::WillFinishLaunching()
{
    CktApplication* application = CktApplication::Instance();
    if (!application->Startup(CktApplication::kRunModeApplication)) {
        CString message;
        message.Format(CString::StringFromResource(CFSTR("IDS_STARTUP_FAILED")), CFSTR("the XML service did not start"));
        std::fprintf(stderr, "%s\n", message.GetUTF8().c_str());
        m_application->Quit();
        return;
    }
    m_startedCore = true;
    m_versionInfo = std::make_unique<CktVersionInfo>();
    CktApplicationOptions* options = CktApplication::GetOptions();
    options->InitializeRegistryRoot(*m_versionInfo);
    options->Load();
    application->GetEventPublisher()->Subscribe(this, &OktApplicationDelegateDetail::SaveOptions, kEventApplicationOptionsModified);
    application->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
    application->DeleteTemporaryAttachmentFiles();
    FirstRunHandler::DoFirstRunTasks();
    m_hostApplication = std::make_unique<CktMacApplication>(m_documentController.get());
    application->SetHostApplication(m_hostApplication.get());
    m_passwordPrompt = std::make_unique<CktMacPasswordPrompt>();
    PasswordDialog::SetPrompt(m_passwordPrompt.get());
    AddActions();
    AddDocumentActions();
    m_application->LoadMenuBar(OktApplicationDelegateDetail::ResourcePath("MainMenu", "ui", "UI"));
}

void OktApplicationDelegate::DidFinishLaunching()
{
    if (!m_startedCore)
        return;
    if (m_completedStartup) {
        // Asked again with no window: a new map.
        if (m_documentController->GetDocuments().empty())
            NewDocument();
        else if (OktMapDocument* document = CurrentDocument())
            document->GetWindowController()->ShowWindow();
        return;
    }
    m_completedStartup = true;
    OpenDefaultDocumentIfNoOpenDocs();
}

void OktApplicationDelegate::OpenDefaultDocumentIfNoOpenDocs()
{
    if (!m_documentController->GetDocuments().empty())
        return;
    // 0: the start-up assistant, then as 1. 1 would show the template chooser, which this
    // program does not have yet: a new map from the standard template stands in for it.
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && options->GetStartupDialogPolicy() == 0)
        OktStartupAssistantController::RunStartupAssistant();
    if (m_documentController->GetDocuments().empty())
        NewDocument();
}

void OktApplicationDelegate::OpenFiles(const std::vector<std::string>& paths)
{
    if (!m_startedCore)
        return;
    m_completedStartup = true;
    for (const std::string& path : paths)
        m_documentController->OpenPath(path);
}

void OktApplicationDelegate::WillTerminate()
{
    CktApplication* application = m_startedCore ? CktApplication::Instance() : nullptr;
    if (application != nullptr)
        application->SetHostApplication(nullptr);
    m_hostApplication.reset();
    PasswordDialog::SetPrompt(nullptr);
    m_passwordPrompt.reset();
    // What is still open goes without asking: quitting asked already.
    m_documentController = std::make_unique<OktDocumentController>();
    if (application == nullptr)
        return;
    // Unfinished set-up tasks end first; one cut short leaves its flag set.
    CktWorker::RunPendingCompletions(60.0);
    application->GetEventPublisher()->Unsubscribe(this, &OktApplicationDelegateDetail::SaveOptions);
    m_versionInfo.reset();
    application->PurgeXml();
    application->Stop(CktApplication::kRunModeApplication);
    application->Shutdown(CktApplication::kRunModeApplication);
}

void OktApplicationDelegate::WindowDidBecomeMain(OktMapDocument* document)
{
    if (document != nullptr && document->GetInternalDocument() != nullptr)
        CktApplication::Instance()->SetActiveDocument(document->GetInternalDocument());
}

OktMapDocument* OktApplicationDelegate::CurrentDocument() const
{
    return m_documentController->GetCurrentDocument();
}

void OktApplicationDelegate::AddActions()
{
    struct Entry {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> accelerators;
    };
    const std::vector<Entry> entries{
        {"new", [this] { NewDocument(); }, {"<Primary>n"}},
        {"open", [this] { OpenDocument(); }, {"<Primary>o"}},
        {"save", [this] { SaveDocument(); }, {"<Primary>s"}},
        {"save-as", [this] { SaveDocumentAs(); }, {"<Primary><Shift>s"}},
        {"revert", [this] { RevertDocument(); }, {}},
        {"close", [this] { CloseDocument(); }, {"<Primary>w"}},
        {"quit", [this] { Quit(); }, {"<Primary>q"}},
        {"undo", [this] { Undo(); }, {"<Primary>z"}},
        {"redo", [this] { Redo(); }, {"<Primary><Shift>z"}},
        {"bold", [this] { ToggleBold(); }, {"<Primary>b"}},
        {"zoom-in", [this] { Zoom(CktZoomCommand::kZoomIn); }, {"<Primary>plus", "<Primary>equal", "<Primary>KP_Add"}},
        {"zoom-out", [this] { Zoom(CktZoomCommand::kZoomOut); }, {"<Primary>minus", "<Primary>KP_Subtract"}},
        {"zoom-100", [this] { Zoom(CktZoomCommand::kZoom100); }, {"<Primary>0", "<Primary>KP_0"}},
        {"zoom-fit", [this] { Zoom(CktZoomCommand::kZoomFitMap); }, {"<Primary><Shift>0"}},
    };
    for (const Entry& entry : entries) {
        m_application->AddAction(entry.name, entry.action);
        if (!entry.accelerators.empty())
            m_application->SetAccelerators(std::string("app.") + entry.name, entry.accelerators);
    }
}

void OktApplicationDelegate::NewDocument()
{
    m_documentController->NewDocument();
}

void OktApplicationDelegate::OpenDocument()
{
    m_documentController->OpenDocument();
}

void OktApplicationDelegate::SaveDocument()
{
    WithCurrentDocument([](OktMapDocument* document) { document->Save(); });
}

void OktApplicationDelegate::SaveDocumentAs()
{
    WithCurrentDocument([](OktMapDocument* document) { document->SaveAs(); });
}

void OktApplicationDelegate::RevertDocument()
{
    WithCurrentDocument([](OktMapDocument* document) { document->Revert(); });
}

void OktApplicationDelegate::CloseDocument()
{
    WithCurrentDocument([this](OktMapDocument* document) { m_documentController->CloseDocument(document); });
}

void OktApplicationDelegate::Quit()
{
    if (m_documentController->CloseAll())
        m_application->Quit();
}

void OktApplicationDelegate::WithCurrentDocument(const std::function<void(OktMapDocument*)>& action)
{
    if (OktMapDocument* document = CurrentDocument())
        action(document);
}

namespace OktApplicationDelegateDetail {

// Runs the command when it can run now.
void ProcessIfExecutable(CktCommand& command)
{
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
}

}  // namespace OktApplicationDelegateDetail

void OktApplicationDelegate::Undo()
{
    // While a topic's text is edited in place, undo takes back the typing in its field.
    if (TlTextField* field = TlTextField::GetFocused(); field != nullptr && field->Undo())
        return;
    WithCurrentDocument([](OktMapDocument* document) {
        CktUndoCommand command(document->GetInternalDocument());
        OktApplicationDelegateDetail::ProcessIfExecutable(command);
    });
}

void OktApplicationDelegate::Redo()
{
    if (TlTextField* field = TlTextField::GetFocused(); field != nullptr && field->Redo())
        return;
    WithCurrentDocument([](OktMapDocument* document) {
        CktRedoCommand command(document->GetInternalDocument());
        OktApplicationDelegateDetail::ProcessIfExecutable(command);
    });
}

void OktApplicationDelegate::ToggleBold()
{
    WithCurrentDocument([](OktMapDocument* document) {
        CktFormatFontCommand command(document->GetInternalDocument());
        command.SetFontBold(!command.IsFontBold());
        OktApplicationDelegateDetail::ProcessIfExecutable(command);
    });
}

void OktApplicationDelegate::Zoom(uint32_t kind)
{
    WithCurrentDocument([kind](OktMapDocument* document) {
        CktZoomCommand command(document->GetInternalDocument());
        command.SetKind(kind);
        OktApplicationDelegateDetail::ProcessIfExecutable(command);
    });
}

void OktApplicationDelegate::AddDocumentActions()
{
    m_application->AddAction("export", [this] { WithCurrentDocument([](OktMapDocument* document) { document->Export(); }); });
    m_application->SetAccelerators("app.export", {"<Primary><Shift>e"});
    m_application->AddAction("page-setup", [this] { WithCurrentDocument([](OktMapDocument* document) { document->RunPageLayout(); }); });
    m_application->SetAccelerators("app.page-setup", {"<Primary><Shift>p"});
    m_application->AddAction("print", [this] { WithCurrentDocument([](OktMapDocument* document) { document->Print(); }); });
    m_application->SetAccelerators("app.print", {"<Primary>p"});
    CktDialogController::RegisterFactory(CString(u"OktPreferencesController"), &OktPreferencesController::Create);
    m_application->AddAction("preferences", [] {
        CktInteractiveOptionsCommand command;
        CktCommand::ProcessInApplication(&command);
    });
    m_application->SetAccelerators("app.preferences", {"<Primary>comma"});
    m_application->AddAction("print-notes", [this] {
        WithCurrentDocument([](OktMapDocument* document) {
            CktPrintNotesCommand command(document->GetInternalDocument());
            if (command.CanExecute())
                CktCommand::ProcessInDocument(&command);
        });
    });
    m_application->AddAction("edit-background", [this] {
        WithCurrentDocument([](OktMapDocument* document) { OktEditBackgroundController::EditBackgroundForDocument(document); });
    });
    m_application->AddAction("author", [this] { WithCurrentDocument([](OktMapDocument* document) { OktAuthorDialog::Show(document); }); });
    m_application->AddAction("set-password", [this] {
        WithCurrentDocument([](OktMapDocument* document) { OktDocumentSecuritySheet::Run(document); });
    });
}
