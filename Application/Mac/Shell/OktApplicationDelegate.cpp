/*
 * Drives the program from launch to exit and connects the desktop's application object with the
 * core and the open maps. TlApplication calls back at startup, activation, file opening and
 * shutdown: startup brings up the core services and installs the actions, the first activation or
 * opening completes the launch, and shutdown takes everything down in a fixed order. Between
 * those, menu actions are routed to the current document, to the core's command binder or to
 * shared panels. Two flags keep the order: m_startedCore says that the services run,
 * m_completedStartup that the first launch is done.
 */
#include "OktApplicationDelegate.h"

#include "CktSpellChecker.h"
#include "OktSpellingService.h"

#include "CCmdUI.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplicationCommandBinder.h"
#include "CktCommand.h"
#include "CktDesktopPasteboard.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktDialogController.h"
#include "CktInteractiveAttachmentCommands.h"
#include "CktInteractiveOptionsCommand.h"
#include "CktMacApplication.h"
#include "CktMacPasswordPrompt.h"
#include "CktMessageBox.h"
#include "CktPrintNotesCommand.h"
#include "CktFormatFontCommand.h"
#include "CktVersionInfo.h"
#include "FirstRunHandler.h"
#include "LibraryActions.h"
#include "OktLibraryWindowController.h"
#include "OktAboutPanelController.h"
#include "OktAttachmentDialogs.h"
#include "OktInspectorController.h"
#include "OktAuthorDialog.h"
#include "OktCommandExceptionReporter.h"
#include "OktDocumentController.h"
#include "OktDocumentSecuritySheet.h"
#include "OktEditBackgroundController.h"
#include "OktMapDocument.h"
#include "OktNotesManager.h"
#include "OktScriptingHost.h"
#include "OktMapView.h"
#include "OktMapViewContextMenus.h"
#include "OktMapWindowController.h"
#include "OktInsertImageDialogController.h"
#include "OktModifyMarkerController.h"
#include "OktPreferencesController.h"
#include "OktSaveImageDialogController.h"
#include "OktShowHidePanelController.h"
#include "OktResources.h"
#include "OktStartupAssistantController.h"
#include "PasswordDialog.h"
#include "SplashScreenWindow.h"

#include <AppKit/TlAlert.h>
#include <AppKit/TlApplication.h>
#include <AppKit/TlBusyPeriods.h>
#include <AppKit/TlClipboard.h>
#include <AppKit/TlMenu.h>
#include <AppKit/TlSpellChecker.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/CktWorker.h>
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace OktApplicationDelegateDetail {

// Returns a reference to a function-local static, so the constructor and destructor can assign the
// pointer that Get() reads. It holds one delegate at a time and is null before the first is made
// and after it is gone.
OktApplicationDelegate*& Instance()
{
    static OktApplicationDelegate* instance = nullptr;
    return instance;
}

// Options are saved whenever they change, never at termination.
void SaveOptions(CktEvent*, void*)
{
    // Without an options object there is nothing to write and the event is ignored.
    if (CktApplicationOptions* options = CktApplication::GetOptions())
        options->Save();
}


}  // namespace OktApplicationDelegateDetail

OktApplicationDelegate::OktApplicationDelegate()
{
    // Set before the members are made, so that static methods which go through Get() already find
    // this delegate. The callbacks below capture this, so the delegate has to stay at its address
    // while they are installed.
    OktApplicationDelegateDetail::Instance() = this;
    m_documentController = std::make_unique<OktDocumentController>();
    // The notes manager gets a function rather than a window, because the current map changes; it
    // is asked afresh at each call and gives null when no document is current.
    m_notesManager = std::make_unique<OktNotesManager>([this]() -> OktMapWindowController* {
        OktMapDocument* document = CurrentDocument();
        return document != nullptr ? document->GetWindowController() : nullptr;
    });
    CktNotesManager::SetInstance(m_notesManager.get());
    // A click on a topic's attachment indicator: the inspector's link tab lists them.
    CktInteractiveEditAttachmentCommand::s_showAttachments = [] { OktInspectorController::Shared().ShowInspector(5); };
    // The handlers only run once Run has started the application. Startup comes before activation
    // or opening, which is why DidFinishLaunching and OpenFiles can rely on the flags set by
    // WillFinishLaunching.
    TlApplication::Handlers handlers;
    handlers.startup = [this] { WillFinishLaunching(); };
    handlers.activate = [this] { DidFinishLaunching(); };
    handlers.open = [this](const std::vector<std::string>& paths) { OpenFiles(paths); };
    handlers.shutdown = [this] { WillTerminate(); };
    m_application = std::make_unique<TlApplication>("org.thoughtloom.ThoughtLoom", handlers);
}

OktApplicationDelegate::~OktApplicationDelegate()
{
    // The global pointer is withdrawn before the notes manager it points to is freed. The instance
    // pointer is cleared last, so Get() still answers while the members are being destroyed.
    CktNotesManager::SetInstance(nullptr);
    m_documentController.reset();
    m_notesManager.reset();
    m_application.reset();
    OktApplicationDelegateDetail::Instance() = nullptr;
}

OktApplicationDelegate* OktApplicationDelegate::Get()
{
    return OktApplicationDelegateDetail::Instance();
}

TlApplication& OktApplicationDelegate::GetApplication()
{
    // Needs a living delegate: the result of Get() is used without a check, unlike in the static
    // methods that may run early or late.
    return *Get()->m_application;
}

void OktApplicationDelegate::RunTests(const char*)
{
}

// Runs the action of each table entry that an argument matches and returns the arguments nobody
// took, with the program name kept in front. With the -t entry, {"prog", "-t", "a", "map"} calls
// the action with "a" and returns {"prog", "map"}.
std::vector<std::string> OktApplicationDelegate::ParseCommandLineArgs(const std::vector<std::string>& arguments,
                                                                       const std::vector<Argument>& table)
{
    std::vector<std::string> remaining;
    if (!arguments.empty())
        remaining.push_back(arguments[0]);
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool matched = false;
        // The index of the last argument used up. It moves one on when a value is taken, so the
        // loop does not look at that value again as an argument of its own.
        size_t consumed = i;
        for (const Argument& entry : table) {
            // Both forms are compared as prefixes: rfind with position 0 can only match at the
            // start of the argument. The loop does not stop at a match, so several entries may act
            // on one argument.
            if (argument.rfind(entry.shortForm, 0) != 0 && argument.rfind(entry.longForm, 0) != 0)
                continue;
            matched = true;
            // A following argument that begins with a dash is not taken as a value. In {"prog",
            // "-t", "-x"} the optional value of -t is missing, its action gets null, and -x is
            // examined next.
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
                    // A missing required value is reported and the action is not called. The
                    // argument still counts as matched, so it is not passed on to the application.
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
    // The pointers refer into the strings of remaining, which therefore must neither change nor go
    // away until Run returns. The null added after them ends the list as argv does; it is not part
    // of the count.
    for (std::string& argument : remaining)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    const int status = m_application->Run(static_cast<int>(remaining.size()), pointers.data());
    // When the core never started, the exit status is 1 whatever the application's loop returned.
    return m_startedCore ? status : 1;
}

void OktApplicationDelegate::WillFinishLaunching()
{
    CktApplication* application = CktApplication::Instance();
    // Without a core application nothing below can work. Quitting here leaves m_startedCore false,
    // which turns the later callbacks into early returns and lets WillTerminate skip the parts
    // that need the core.
    if (application == nullptr) {
        m_application->Quit();
        return;
    }
    // The host comes first: an XML exception while the services start is shown in the exception
    // dialog, which is reached through it. Start-up goes on either way.
    OktCommandExceptionReporter::InstallForMainLoop();
    m_hostApplication = std::make_unique<CktMacApplication>(m_documentController.get());
    application->SetHostApplication(m_hostApplication.get());
    application->Startup(CktApplication::kRunModeApplication);
    m_startedCore = true;
    // The version info is needed to set the registry root, and the root has to be known before
    // Load reads the options. The splash screen and the about panel take their texts from the same
    // object later.
    m_versionInfo = std::make_unique<CktVersionInfo>();
    CktApplicationOptions* options = CktApplication::GetOptions();
    options->InitializeRegistryRoot(*m_versionInfo);
    options->Load();
    // Subscribed after Load, so that an event raised while the options are being read would not
    // write them straight back. WillTerminate removes the same pair of object and function.
    application->GetEventPublisher()->Subscribe(this, &OktApplicationDelegateDetail::SaveOptions, kEventApplicationOptionsModified);
    application->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
    application->DeleteTemporaryAttachmentFiles();
    FirstRunHandler::DoFirstRunTasks();
    m_passwordPrompt = std::make_unique<CktMacPasswordPrompt>();
    PasswordDialog::SetPrompt(m_passwordPrompt.get());
    StartScripting();
    // Copy and paste go through the desktop's clipboard.
    if (TlClipboard* clipboard = TlClipboard::GetDefault()) {
        m_desktopPasteboard = std::make_unique<CktDesktopPasteboard>(clipboard, clipboard);
        CktPasteboard::InstallGeneral(m_desktopPasteboard.get());
        // What the clipboard offers is read again only once it has another owner.
        m_desktopPasteboard->SetKeepsTargets(clipboard->TellsOwnerChanges());
        // What Paste can do changes with what any program puts on the clipboard.
        clipboard->SetChangeHandler([this] {
            m_desktopPasteboard->ForgetTargets();
            // Every open map is told, not just the current one, because each window keeps its own
            // state of what can be pasted. A document without a window is passed over.
            for (const std::unique_ptr<OktMapDocument>& document : m_documentController->GetDocuments())
                if (OktMapWindowController* window = document->GetWindowController())
                    window->ScheduleValidation();
        });
    }
    InstallActions();
    // Long work shows the busy cursor, and the clicks made meanwhile are not carried out later.
    TlBusyPeriods::Install();
    TlApplication::SetWindowIcon("org.thoughtloom.ThoughtLoom", {OktResources::Path("ThoughtLoom-48", "png", "Images"),
                                                                 OktResources::Path("ThoughtLoom-256", "png", "Images")});
    // The topic menu's spelling guesses come from the desktop's spell checker, whose dictionary
    // is loaded when a menu first asks for it rather than before the first window shows.
    static OktMapViewContextMenus::SpellChecker spelling;
    // The object is static because only its address is handed on, and that address stays in use
    // until WillTerminate withdraws it. It is assigned separately from its declaration, so the
    // function always captures the delegate that is starting now.
    spelling = OktMapViewContextMenus::SpellCheckerOf([this]() -> const TlSpellChecker* {
        if (m_spellChecker == nullptr)
            m_spellChecker = std::make_unique<TlSpellChecker>();
        // An unavailable checker is reported as null, but the object is kept, so it is not created
        // again at each request.
        return m_spellChecker->IsAvailable() ? m_spellChecker.get() : nullptr;
    });
    OktMapViewContextMenus::SetSpellChecker(&spelling);
    // The spelling check of maps, in each map's own language.
    CktSpellChecker::SetService(&OktSpellingService::Shared());
    // Each window of the application tells when it stops being the active one.
    g_signal_connect(m_application->GetGtkApplication(), "window-added",
                     G_CALLBACK(+[](GtkApplication*, GtkWindow* window, gpointer) {
                         // The unary plus turns each lambda into a plain function pointer, which
                         // the cast in G_CALLBACK needs. This works only while the lambdas capture
                         // nothing, so WindowActiveChanged is static and finds the delegate
                         // through Get().
                         g_signal_connect(window, "notify::is-active", G_CALLBACK(+[](GObject* object, GParamSpec*, gpointer) {
                                              WindowActiveChanged(GTK_WINDOW(object));
                                          }), nullptr);
                     }),
                     nullptr);
    TlMenu menuBar;
    // When the menu cannot be loaded the program goes on without a menu bar, and the observer that
    // keeps its library item up to date is not installed either.
    if (TlMenu::Load(OktResources::Path("MainMenu", "ui", "UI"), "menubar", menuBar)) {
        // No item for checking updates when the user may not check.
        if (!options->CanUserUpdate())
            menuBar.RemoveByAction("app.check-for-updates");
        m_application->SetMenuBar(menuBar);
        // The library item says whether it would show or hide the panel.
        OktLibraryWindowController::SetVisibilityObserver([] {
            // The observer captures nothing and looks the delegate up each time, so a call that
            // comes when the delegate is gone, or has no application object, does nothing.
            OktApplicationDelegate* delegate = Get();
            if (delegate == nullptr || delegate->m_application == nullptr)
                return;
            OktMapDocument* current = delegate->CurrentDocument();
            // With a map window in front, its own titles are sent together with the library
            // item's. Without one, only the library item has a label to change.
            if (current != nullptr && current->GetWindowController() != nullptr)
                ActionTitlesChanged(current->GetWindowController());
            else
                delegate->m_application->SetMenuBarLabels({{"app.image-library", OktLibraryWindowController::MenuTitle()}});
        });
        m_application->SetMenuBarLabels({{"app.image-library", OktLibraryWindowController::MenuTitle()}});
    }
    // The preferences pick the template for new maps in the library's chooser.
    OktPreferencesController::s_chooseTemplate = &LibraryActions::ChooseNewMapTemplate;
}

// Answers activation. The first one completes the launch with no files; each later one makes a new
// map when none is open, or else brings the current map's window forward.
void OktApplicationDelegate::DidFinishLaunching()
{
    if (!m_startedCore)
        return;
    if (m_completedStartup) {
        // Asked again with no window: a new map.
        if (m_documentController->GetDocuments().empty())
            NewDocument();
        else if (OktMapDocument* document = CurrentDocument(); document != nullptr && document->GetWindowController() != nullptr)
            document->GetWindowController()->ShowWindow();
        return;
    }
    CompleteLaunch({});
}

// Runs once, from whichever comes first: activation, with no paths, or the opening of files.
// Recovered maps come before the given files, and a default map is made only if neither left a
// document open.
void OktApplicationDelegate::CompleteLaunch(const std::vector<std::string>& paths)
{
    // Set before any dialog can run, so that an activation or an opening arriving meanwhile takes
    // the path for a running program and does not launch a second time.
    m_completedStartup = true;
    // The inspector takes its saved frame, tab and visibility once a map is main.
    OktInspectorController::Shared().ApplyPreferencesWhenDocument();
    OktLibraryWindowController::SharedLibraryWindowController().ApplyPreferencesWhenDocument();
    // Maps kept by the auto-save of a program that stopped are offered first; no splash then.
    if (!m_documentController->OfferRecoveredMaps())
        ShowSplashScreen();
    for (const std::string& path : paths)
        m_documentController->OpenPath(path);
    // No file given, or none that opened: the default document.
    OpenDefaultDocumentIfNoOpenDocs();
    AutomaticCheckForUpdates();
}

// The question is asked through a replaceable function pointer, so another function can answer in
// place of the alert. The result is read as the index of the chosen button: with the buttons
// passed below, 0 is check now, 1 is remind me later and 2 is do not remind me.
int (*OktApplicationDelegate::s_askToCheckForUpdates)(const std::string&, const std::string&, const std::vector<std::string>&) =
    [](const std::string& message, const std::string& information, const std::vector<std::string>& buttons) {
        return TlAlert::Run(nullptr, TlAlert::kInformation, message, information, buttons);
    };

void OktApplicationDelegate::AutomaticCheckForUpdates()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The question is asked only when the reminder is switched on, the user may update and a check
    // is due. If one of these fails the method returns without touching the stored check time.
    if (options == nullptr || !options->GetFlag(kOptionFlagShowCheckForUpdates) || !options->CanUserUpdate() ||
        !options->IsUpdateCheckDue())
        return;
    const auto text = [](CFStringRef key) { return CString::StringFromResource(key).GetUTF8(); };
    CString information;
    // The resource text is a format string that takes the number of the check interval as an int,
    // hence the cast; the type must agree with the placeholder in the text.
    information.Format(CString::StringFromResource(CFSTR("IDS_AUTO_UPDATE_INFORMATIVE_TEXT")),
                       static_cast<int>(options->GetNumber(kOptionNumberCheckForUpdatesDuration)));
    const int answer = s_askToCheckForUpdates(text(CFSTR("IDS_AUTO_UPDATE_MESSAGE_TEXT")), information.GetUTF8(),
                                              {text(CFSTR("IDS_AUTO_UPDATE_CHECK_NOW_BUTTON_TEXT")),
                                               text(CFSTR("IDS_AUTO_UPDATE_REMIND_ME_LATER_BUTTON_TEXT")),
                                               text(CFSTR("IDS_AUTO_UPDATE_DONT_REMIND_ME_BUTTON_TEXT"))});
    if (answer == 0) {
        if (CktApplicationCommandBinder* binder = CktApplication::Instance()->GetApplicationCommandBinder())
            binder->OnCheckForUpdates();
    } else if (answer == 2) {
        // Declining for good clears the same flag that is tested at the top, so the question does
        // not return at the next launch. It is saved at once.
        options->SetFlag(kOptionFlagShowCheckForUpdates, false);
        options->Save();
    }
    // Reached after every answer, including remind me later, so the time is also written when no
    // check was made.
    options->WriteUpdateCheckTime();
}

void OktApplicationDelegate::ShowSplashScreen()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The pointer is kept after the splash screen was shown, so it appears at most once in a run.
    // It is freed in WillTerminate.
    if (m_splashScreen != nullptr || options == nullptr || !options->GetDisplaySplash())
        return;
    m_splashScreen = std::make_unique<SplashScreenWindow>(m_versionInfo->GetProductName().GetUTF8(),
                                                          m_versionInfo->GetProductVersion().GetUTF8());
    m_splashScreen->Show();
}

void OktApplicationDelegate::ShowAboutPanel()
{
    if (m_aboutPanel == nullptr) {
        m_aboutPanel = std::make_unique<OktAboutPanelController>(m_versionInfo->GetProductName().GetUTF8(),
                                                                 m_versionInfo->GetProductVersion().GetUTF8(),
                                                                 m_versionInfo->GetCopyright().GetUTF8());
    }
    OktMapDocument* document = CurrentDocument();
    // The panel is placed over the current map's window. A null parent, when there is no map or it
    // has no window, makes it centre on the screen instead.
    m_aboutPanel->ShowPanel(document != nullptr && document->GetWindowController() != nullptr
                                ? document->GetWindowController()->GetGtkWindow()
                                : nullptr);
}

// Turns the name of a help page into a file URI by way of the bundle's help folder. The result is
// empty when the bundle names no folder, the name is not a plain file name with an extension, or
// the page is not found.
std::string OktApplicationDelegate::HelpPageUri(const std::string& page)
{
    CFStringRef folder = CFBundleCopyInfoValue(CFBundleGetMainBundle(), CFSTR("CFBundleHelpBookFolder"));
    if (folder == nullptr)
        return {};
    // The text is copied before the release, because a Copy function hands its result to the
    // caller to free.
    const std::string name = CString(folder).GetUTF8();
    CFRelease(folder);
    const size_t dot = page.rfind('.');
    // Only a page of the book itself, never a path out of its folder.
    if (page.find('/') != std::string::npos || dot == std::string::npos)
        return {};
    // The name is split at its last dot, as the resource lookup wants name and extension apart:
    // "index.html" becomes "index" and "html", and "a.b.html" becomes "a.b" and "html".
    const std::string path = OktResources::Path(page.substr(0, dot).c_str(), page.substr(dot + 1).c_str(), name.c_str());
    if (path.empty())
        return {};
    // The conversion escapes characters a URI cannot hold and returns null on failure, which
    // becomes an empty result. g_free accepts null, so no further check is needed.
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    const std::string result = uri != nullptr ? uri : "";
    g_free(uri);
    return result;
}

// Searches the pages of the help folder for an element with the given id and returns the page's
// URI with the anchor after a hash sign. Because the allowed characters include no quote, space or
// hash, the anchor can be put into both the search text and the URI as it is.
std::string OktApplicationDelegate::HelpAnchorUri(const std::string& anchor)
{
    // Only a plain name is looked for.
    if (anchor.empty() || anchor.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos)
        return {};
    // The index page serves only to find the folder on disk: its URI is turned back into a path
    // and the last part dropped. Without an index page no anchor can be found.
    const std::string index = HelpPageUri("index.html");
    char* indexPath = index.empty() ? nullptr : g_filename_from_uri(index.c_str(), nullptr, nullptr);
    if (indexPath == nullptr)
        return {};
    const std::filesystem::path folder = std::filesystem::path(indexPath).parent_path();
    g_free(indexPath);
    std::vector<std::string> pages;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries rather than an
    // exception, and the search then ends with an empty result.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".html")
            pages.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order. Sorting makes the same page win each time when an
    // id occurs in more than one.
    std::sort(pages.begin(), pages.end());
    for (const std::string& page : pages) {
        std::ifstream in(folder / page);
        const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The closing quote is part of the search, so the anchor "zoom" finds id="zoom" but not
        // id="zoom-in".
        if (html.find("id=\"" + anchor + "\"") != std::string::npos)
            return HelpPageUri(page) + "#" + anchor;
    }
    return {};
}

std::string OktApplicationDelegate::QuickStartGuideUri()
{
    return HelpPageUri(CString::StringFromResource(CFSTR("IDS_QUICK_START_GUILD_FILE_NAME")).GetUTF8());
}

void OktApplicationDelegate::OpenHelpPage(const std::string& uri)
{
    // An empty URI is how the lookups above say that a page was not found; nothing is opened then.
    if (!uri.empty())
        g_app_info_launch_default_for_uri(uri.c_str(), nullptr, nullptr);
}

void OktApplicationDelegate::ShowHelp()
{
    OpenHelpPage(HelpPageUri("index.html"));
}

void OktApplicationDelegate::ShowKeyboardShortcutsHelpPage()
{
    OpenHelpPage(HelpPageUri("shortcuts.html"));
}

void OktApplicationDelegate::ShowQuickStartGuide()
{
    OpenHelpPage(QuickStartGuideUri());
}

void OktApplicationDelegate::OpenDefaultDocumentIfNoOpenDocs()
{
    // Recovered maps or files opened earlier in the launch are enough, and neither the assistant
    // nor a new map follows.
    if (!m_documentController->GetDocuments().empty())
        return;
    // 0: the start-up assistant, then as 1. 1 would show the template chooser, which this
    // program does not have yet: a new map from the standard template stands in for it.
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && options->GetStartupDialogPolicy() == 0)
        OktStartupAssistantController::RunStartupAssistant();
    // Checked again because the assistant may itself have opened or made a map. If it was
    // dismissed without one, the program still gets a window to work in.
    if (m_documentController->GetDocuments().empty())
        NewDocument();
}

// Files named at launch arrive here instead of through activation, so the first call has to
// complete the launch itself. Later calls just open the files beside the maps already there.
void OktApplicationDelegate::OpenFiles(const std::vector<std::string>& paths)
{
    if (!m_startedCore)
        return;
    if (!m_completedStartup) {
        CompleteLaunch(paths);
        return;
    }
    for (const std::string& path : paths)
        m_documentController->OpenPath(path);
}

// Takes down what WillFinishLaunching set up. Each object that was registered elsewhere by pointer
// is withdrawn before it is freed, and the documents go while the core is still running, since the
// core is stopped only at the end. If the core never started, the steps that need it are skipped.
void OktApplicationDelegate::WillTerminate()
{
    CktApplication* application = m_startedCore ? CktApplication::Instance() : nullptr;
    // The panels' settings are stored first, while the inspector, the options and the event that
    // saves them are still in place.
    if (OktInspectorController* inspector = m_startedCore ? OktInspectorController::Existing() : nullptr)
        inspector->UpdatePreferences();
    if (m_startedCore)
        OktLibraryWindowController::SharedLibraryWindowController().UpdatePreferences();
    // No host while the documents go: it would answer from the controller being freed.
    if (application != nullptr)
        application->SetHostApplication(nullptr);
    // The scripting host lists the maps through a function that reads m_documentController, so it
    // goes before that controller is replaced.
    m_scriptingHost.reset();
    m_hostApplication.reset();
    m_aboutPanel.reset();
    m_splashScreen.reset();
    PasswordDialog::SetPrompt(nullptr);
    m_passwordPrompt.reset();
    // The menus and the spelling service let go first; the checker they reach through the delegate
    // is freed after that.
    OktMapViewContextMenus::SetSpellChecker(nullptr);
    CktSpellChecker::SetService(nullptr);
    m_spellChecker.reset();
    if (m_desktopPasteboard != nullptr) {
        if (TlClipboard* clipboard = TlClipboard::GetDefault()) {
            // The change handler uses m_desktopPasteboard, so it is removed before the pasteboard
            // is freed. Store still needs the pasteboard's content and therefore comes ahead of
            // the reset.
            clipboard->SetChangeHandler(nullptr);
            // A copy outlives the program with the desktop's clipboard manager.
            clipboard->Store();
        }
        CktPasteboard::InstallGeneral(nullptr);
        m_desktopPasteboard.reset();
    }
    // What is still open goes without asking: quitting asked already.
    m_documentController = std::make_unique<OktDocumentController>();
    if (application == nullptr)
        return;
    // Unfinished set-up tasks end first; one cut short leaves its flag set.
    CktWorker::RunPendingCompletions(60.0);
    // Ends the saving of options before the core stops, so that no event can reach this delegate
    // through the publisher afterwards.
    application->GetEventPublisher()->Unsubscribe(this, &OktApplicationDelegateDetail::SaveOptions);
    m_versionInfo.reset();
    // A host again, with no documents, so that an XML exception while the services stop is
    // shown in the exception dialog.
    m_hostApplication = std::make_unique<CktMacApplication>(m_documentController.get());
    application->SetHostApplication(m_hostApplication.get());
    application->PurgeXml();
    // The host is withdrawn only after Stop and Shutdown have returned, and is freed after that,
    // so the core is not left with a pointer to a freed host.
    application->Stop(CktApplication::kRunModeApplication);
    application->Shutdown(CktApplication::kRunModeApplication);
    application->SetHostApplication(nullptr);
    m_hostApplication.reset();
}

// Makes the map's document the active one in the core and points the shared panels at it. With
// null the show and hide panel is told that there is no document, while the core's active document
// and the inspector stay as they are.
void OktApplicationDelegate::WindowDidBecomeMain(OktMapDocument* document)
{
    if (document != nullptr && document->GetInternalDocument() != nullptr)
        CktApplication::Instance()->SetActiveDocument(document->GetInternalDocument());
    OktShowHidePanelController::MainDocumentChanged(document != nullptr ? document->GetInternalDocument() : nullptr);
    // The inspector follows the map in front; it stays with it while the panel has the keyboard.
    if (document != nullptr)
        OktInspectorController::Shared().SetMainDocument(document);
}

void OktApplicationDelegate::WindowDidResignMain(OktMapDocument* document)
{
    // A menu popped up from the window takes the keyboard while it is open: the window stays the
    // main one, so that the chosen item acts on its document.
    if (document != nullptr && document->GetWindowController() != nullptr && document->GetWindowController()->GetWindow() != nullptr
        && document->GetWindowController()->GetWindow()->IsKeyWindow())
        return;
    // The document is passed along, so the core is told which one stops being active rather than
    // simply to have none.
    if (document != nullptr && document->GetInternalDocument() != nullptr)
        CktApplication::Instance()->ClearActiveDocument(document->GetInternalDocument());
    OktShowHidePanelController::MainDocumentResigned(document != nullptr ? document->GetInternalDocument() : nullptr);
}

// The property changes both when a window becomes active and when it stops; only the second is
// handled here. A window that belongs to no open map, such as a panel, matches nothing in the loop
// and is ignored.
void OktApplicationDelegate::WindowActiveChanged(GtkWindow* window)
{
    OktApplicationDelegate* delegate = Get();
    if (delegate == nullptr || gtk_window_is_active(window))
        return;
    for (const auto& document : delegate->m_documentController->GetDocuments()) {
        if (document->GetWindowController() != nullptr && document->GetWindowController()->GetGtkWindow() == window)
            WindowDidResignMain(document.get());
    }
}

OktMapDocument* OktApplicationDelegate::CurrentDocument() const
{
    return m_documentController->GetCurrentDocument();
}

// Pairs full action names, with their app or win prefix, with one or more keys; the table is built
// on first use and shared. The keypad has key names of its own, so zooming lists KP_Add beside
// plus, and equal covers the plus key pressed without Shift. The keys for exporting, page setup,
// printing and preferences are not here but in AddDocumentActions.
const std::vector<std::pair<std::string, std::vector<std::string>>>& OktApplicationDelegate::Accelerators()
{
    // The map windows' actions (OktMapViewActions) take Ctrl-based keys after the desktop's
    // conventions.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> accelerators{
        {"app.new", {"<Primary>n"}},
        {"app.open", {"<Primary>o"}},
        {"app.save", {"<Primary>s"}},
        {"app.save-as", {"<Primary><Shift>s"}},
        {"app.close", {"<Primary>w"}},
        {"app.quit", {"<Primary>q"}},
        {"app.bold", {"<Primary>b"}},
        {"app.help", {"F1"}},
        {"win.undo", {"<Primary>z"}},
        {"win.redo", {"<Primary><Shift>z", "<Primary>y"}},
        {"win.cut", {"<Primary>x"}},
        {"win.copy", {"<Primary>c"}},
        {"win.paste", {"<Primary>v"}},
        {"win.pasteInside", {"<Primary><Shift>v"}},
        {"win.selectAll", {"<Primary>a"}},
        {"win.selectNone", {"<Primary><Shift>a"}},
        {"win.toggleEditMode", {"F2"}},
        {"win.insertSubtopic", {"<Primary>Insert"}},
        {"win.insertSiblingTopicAfter", {"<Primary>Return"}},
        {"win.insertSiblingTopicBefore", {"<Primary><Shift>Return"}},
        {"win.insertParentTopic", {"<Primary><Shift>Insert"}},
        {"win.insertCalloutTopic", {"<Primary><Alt>c"}},
        {"win.insertFloatingTopic", {"<Primary><Alt>f"}},
        {"win.insertRelationship", {"<Primary>r"}},
        {"win.addBoundary", {"<Primary><Shift>b"}},
        {"win.insertHyperlink", {"<Primary>k"}},
        {"win.toggleNotes", {"<Primary><Alt>n"}},
        {"win.copyNotes", {"<Primary><Alt><Shift>c"}},
        {"win.printNotes", {"<Primary><Alt>p"}},
        {"win.toggleTopicTag", {"<Primary>d"}},
        {"win.gotoNextTopicTag", {"<Primary>Page_Down"}},
        {"win.gotoPreviousTopicTag", {"<Primary>Page_Up"}},
        {"win.focusOnTopic", {"<Primary><Shift>f"}},
        {"win.cycleLevelOfDetail", {"<Primary>l"}},
        // The level-of-detail items Central Topic Only, 1 Level, 2 Levels and All Levels.
        {"win.levelOfDetail-1", {"<Primary><Alt>0"}},
        {"win.levelOfDetail-2", {"<Primary><Alt>1"}},
        {"win.levelOfDetail-3", {"<Primary><Alt>2"}},
        {"win.levelOfDetail-0", {"<Primary><Alt>9"}},
        {"win.zoomIn", {"<Primary>plus", "<Primary>equal", "<Primary>KP_Add"}},
        {"win.zoomOut", {"<Primary>minus", "<Primary>KP_Subtract"}},
        {"win.zoomActualSize", {"<Primary>0", "<Primary>KP_0"}},
        {"win.scaleToFitAll", {"<Primary><Shift>0"}},
        {"win.scaleToFitSelection", {"<Primary><Shift>9"}},
        {"win.showFindPanel", {"<Primary>f"}},
        {"win.findNext", {"<Primary>g"}},
        {"win.findPrevious", {"<Primary><Shift>g"}},
        {"win.useSelectionForFind", {"<Primary>e"}},
        // Ctrl+; belongs to the emoji chooser of text fields.
        {"win.showSpellingPanel", {"F7"}},
        {"win.checkSpelling", {"<Shift>F7"}},
    };
    return accelerators;
}

// Registers the general actions and then all the keys of the table. The names in the list carry no
// prefix, while accelerators and menu labels refer to the same action with one: "save" here is
// "app.save" there.
void OktApplicationDelegate::AddActions()
{
    const std::vector<std::pair<const char*, std::function<void()>>> entries{
        {"new", [this] { NewDocument(); }},
        {"open", [this] { OpenDocument(); }},
        {"new-from-template", [this] { NewDocumentFromTemplate(); }},
        {"use-style", [this] { UseStyle(); }},
        {"use-style-from-file", [this] { UseStyleFromFile(); }},
        {"image-library", [] { OktLibraryWindowController::ToggleLibraryPanel(); }},
        {"save", [this] { SaveDocument(); }},
        {"save-as", [this] { SaveDocumentAs(); }},
        {"revert", [this] { RevertDocument(); }},
        {"close", [this] { CloseDocument(); }},
        {"quit", [this] { Quit(); }},
        {"bold", [this] { ToggleBold(); }},
        {"about", [this] { ShowAboutPanel(); }},
        {"show-hide-panel", [] { OktShowHidePanelController::ToggleShowHidePanel(); }},
        {"help", [this] { ShowHelp(); }},
        {"keyboard-shortcuts", [this] { ShowKeyboardShortcutsHelpPage(); }},
        {"quick-start-guide", [this] { ShowQuickStartGuide(); }},
        {"support-page", [] { WithApplicationBinder(&CktApplicationCommandBinder::OnOpenSupportPage); }},
        {"home-page", [] { WithApplicationBinder(&CktApplicationCommandBinder::OnOpenHomePage); }},
        {"check-for-updates", [] { WithApplicationBinder(&CktApplicationCommandBinder::OnCheckForUpdates); }},
    };
    for (const auto& [name, action] : entries)
        m_application->AddAction(name, action);
    // The win entries name actions of the map windows, which are not added here; only their keys
    // are set on the application.
    for (const auto& [name, keys] : Accelerators())
        m_application->SetAccelerators(name, keys);
}

void OktApplicationDelegate::InstallActions()
{
    // Guards against adding the actions and dialog factories a second time.
    if (m_installedActions)
        return;
    AddActions();
    AddDocumentActions();
    // Set before the validation, which returns early while the flag is false and would leave the
    // actions in their initial state.
    m_installedActions = true;
    ValidateApplicationActions();
}

// Decides in a fixed order: names that are always on, then the update check, which asks the core,
// then everything else, which needs a document. Without a map "open" is on and "save" is off. Any
// other name, even an unknown one, is on as soon as there is a document.
bool OktApplicationDelegate::IsActionEnabledFor(const std::string& name, const OktMapDocument* document)
{
    static const char* const kAlways[] = {"new",  "open",         "quit",      "about", "preferences", "help", "keyboard-shortcuts",
                                          "quick-start-guide", "support-page", "home-page", "show-hide-panel",
                                          "new-from-template", "image-library"};
    for (const char* always : kAlways) {
        if (name == always)
            return true;
    }
    if (name == "check-for-updates") {
        CktApplicationCommandBinder* binder = CktApplication::Instance()->GetApplicationCommandBinder();
        CCmdUI commandUi;
        // Starts as disabled, so that the item stays off when there is no binder to ask; otherwise
        // the binder's handler decides.
        commandUi.Enable(false);
        if (binder != nullptr)
            binder->OnUpdateCheckForUpdates(&commandUi);
        return commandUi.IsEnabled();
    }
    if (document == nullptr)
        return false;
    if (name == "revert")
        return !document->GetFilePath().empty() && document->IsEdited();
    return true;
}

// Sets the enabled state of the application's actions anew from the current document. The first
// call, to the show and hide panel, is made even when there is no delegate or the actions are not
// installed yet.
void OktApplicationDelegate::ValidateApplicationActions()
{
    OktShowHidePanelController::Revalidate();
    OktApplicationDelegate* delegate = Get();
    if (delegate == nullptr || delegate->m_application == nullptr || !delegate->m_installedActions)
        return;
    // Only names in this list are updated. An action added in AddActions or AddDocumentActions has
    // to be entered here too, or its state will not follow the current document.
    static const char* const kActions[] = {"new",    "open",       "save",  "save-as",     "revert",          "close",
                                           "quit",   "bold",       "about", "export",      "page-setup",      "print",
                                           "preferences", "print-notes", "edit-background", "author", "set-password",
                                           "help",   "keyboard-shortcuts", "quick-start-guide", "support-page", "home-page",
                                           "check-for-updates", "show-hide-panel", "new-from-template", "use-style",
                                           "use-style-from-file", "image-library"};
    const OktMapDocument* document = delegate->CurrentDocument();
    for (const char* name : kActions)
        delegate->m_application->SetActionEnabled(name, IsActionEnabledFor(name, document));
}

// Copies a map window's changing titles into the menu bar, which all windows share. Only the
// current document's window may do so; a change in a window behind it is ignored, or the menu
// would describe the wrong map.
void OktApplicationDelegate::ActionTitlesChanged(OktMapWindowController* controller)
{
    OktApplicationDelegate* delegate = Get();
    if (delegate == nullptr || delegate->m_application == nullptr || controller == nullptr)
        return;
    OktMapDocument* current = delegate->CurrentDocument();
    if (current == nullptr || current->GetWindowController() != controller)
        return;
    std::map<std::string, std::string> labels;
    // The window gives its action names without a prefix, and the menu bar's labels are keyed by
    // the full name, so "undo" would become "win.undo".
    for (const auto& [name, title] : controller->GetActionTitles())
        labels["win." + name] = title;
    labels["app.image-library"] = OktLibraryWindowController::MenuTitle();
    delegate->m_application->SetMenuBarLabels(labels);
}

void OktApplicationDelegate::NewDocument()
{
    m_documentController->NewDocument();
}

void OktApplicationDelegate::OpenDocument()
{
    m_documentController->OpenDocument();
}

void OktApplicationDelegate::NewDocumentFromTemplate()
{
    OktMapDocument* current = CurrentDocument();
    // A null window is allowed here: a map can be made from a template with none open, and there
    // is then no parent window to pass.
    OktMapWindowController* window = current != nullptr ? current->GetWindowController() : nullptr;
    LibraryActions::NewMapFromTemplate(m_documentController.get(), window != nullptr ? window->GetGtkWindow() : nullptr);
}

void OktApplicationDelegate::UseStyle()
{
    OktMapDocument* current = CurrentDocument();
    if (current != nullptr)
        LibraryActions::UseStyle(current->GetWindowController());
}

void OktApplicationDelegate::UseStyleFromFile()
{
    OktMapDocument* current = CurrentDocument();
    if (current != nullptr && current->GetWindowController() != nullptr)
        current->GetWindowController()->UseStylesFromFileAction();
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
    // CloseAll returns false when the closing was not carried through, and the program then keeps
    // running. Only a complete closing leads on to the end of the loop and WillTerminate.
    if (m_documentController->CloseAll())
        m_application->Quit();
}

// Calls one handler of the core's command binder, given as a member pointer, so that the menu
// actions for web pages and updates share the same null check. Without a binder the action does
// nothing.
void OktApplicationDelegate::WithApplicationBinder(void (CktApplicationCommandBinder::*handler)())
{
    if (CktApplicationCommandBinder* binder = CktApplication::Instance()->GetApplicationCommandBinder())
        (binder->*handler)();
}

// Runs the action on the current map and quietly does nothing without one. The check is needed
// even though such actions are disabled then, since the state is only as recent as the last
// validation.
void OktApplicationDelegate::WithCurrentDocument(const std::function<void(OktMapDocument*)>& action)
{
    if (OktMapDocument* document = CurrentDocument())
        action(document);
}

void OktApplicationDelegate::ToggleBold()
{
    WithCurrentDocument([](OktMapDocument* document) {
        CktFormatFontCommand command(document->GetInternalDocument());
        // The command is asked for the present state and given the opposite, so bold text becomes
        // plain and plain text bold. Whether it can run is asked after that, with the new value in
        // place.
        command.SetFontBold(!command.IsFontBold());
        if (command.CanExecute())
            CktCommand::ProcessInDocument(&command);
    });
}

// Adds the remaining application actions, those for preferences and for whole documents, with
// their keys, and registers the dialogs that the core opens by name. Action names go without the
// app prefix, accelerators with it.
void OktApplicationDelegate::AddDocumentActions()
{
    m_application->AddAction("export", [this] { WithCurrentDocument([](OktMapDocument* document) { document->Export(); }); });
    m_application->SetAccelerators("app.export", {"<Primary><Shift>e"});
    m_application->AddAction("page-setup", [this] { WithCurrentDocument([](OktMapDocument* document) { document->RunPageLayout(); }); });
    m_application->SetAccelerators("app.page-setup", {"<Primary><Shift>p"});
    m_application->AddAction("print", [this] { WithCurrentDocument([](OktMapDocument* document) { document->Print(); }); });
    m_application->SetAccelerators("app.print", {"<Primary>p"});
    // The string is the key under which a dialog is looked up, not the class name as such.
    // Renaming a class must leave its string alone, unless the place that asks for the dialog
    // changes with it.
    CktDialogController::RegisterFactory(CString(u"OktPreferencesController"), &OktPreferencesController::Create);
    CktDialogController::RegisterFactory(CString(u"OktInsertImageDialogController"), &OktInsertImageDialogController::Create);
    CktDialogController::RegisterFactory(CString(u"OktSaveImageDialogController"), &OktSaveImageDialogController::Create);
    CktDialogController::RegisterFactory(CString(u"OktAttachmentWarningController"), &OktAttachmentWarningController::Create);
    CktDialogController::RegisterFactory(CString(u"OktAddAttachmentController"), &OktAddAttachmentController::Create);
    OktModifyMarkerController::RegisterControllers();
    // Processed in the application rather than in a document, so the preferences also open when no
    // map does; IsActionEnabledFor lists the name among those always on.
    m_application->AddAction("preferences", [] {
        CktInteractiveOptionsCommand command;
        CktCommand::ProcessInApplication(&command);
    });
    m_application->SetAccelerators("app.preferences", {"<Primary>comma"});
    m_application->AddAction("print-notes", [this] {
        WithCurrentDocument([](OktMapDocument* document) {
            CktPrintNotesCommand command(document->GetInternalDocument());
            // Asked again here because IsActionEnabledFor turns this action on for any open map,
            // whether or not there are notes to print.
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

void OktApplicationDelegate::StartScripting()
{
    // Scripts reach the maps on the session bus connection the application registered with.
    GDBusConnection* connection = g_application_get_dbus_connection(G_APPLICATION(m_application->GetGtkApplication()));
    CFStringRef resources = CFBundleGetResourcesPath(CFBundleGetMainBundle());
    // Scripting is optional: without a bus connection or a resources folder no host is made, and
    // the program runs on without it.
    if (connection == nullptr || resources == nullptr)
        return;
    // The list is built anew at each call, so maps opened or closed later are taken into account.
    // It holds plain pointers owned by the documents, which are good only while those maps stay
    // open and should not be kept between calls.
    auto documents = [this] {
        std::vector<CktDocument*> list;
        for (const auto& document : m_documentController->GetDocuments())
            if (CktDocument* internal = document->GetInternalDocument())
                list.push_back(internal);
        return list;
    };
    m_scriptingHost = std::make_unique<OktScriptingHost>(connection, documents, CFStringGetUTF8(resources) + "/DBus");
}
