// The application as a whole: start-up (the core application, its options and host, the main
// menu and its actions), the first document, files given by the command line or the desktop,
// the active document, and termination in order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _GtkWindow GtkWindow;

class CktApplicationCommandBinder;
class CktDesktopPasteboard;
class CktMacApplication;
class CktMacPasswordPrompt;
class CktVersionInfo;
class OktAboutPanelController;
class OktDocumentController;
class OktNotesManager;
class OktScriptingHost;
class OktMapDocument;
class OktMapWindowController;
class SplashScreenWindow;
class TlApplication;
class TlSpellChecker;

class OktApplicationDelegate {
public:
    // An entry of the command-line table: a short and a long form, and what the value is.
    struct Argument {
        enum Kind { kValueRequired = 0, kValueOptional = 1, kNoValue = 2 };
        const char* shortForm;
        const char* longForm;
        Kind kind;
        // Called with the value, or with none (null).
        std::function<void(const char*)> action;
    };

    OktApplicationDelegate();
    ~OktApplicationDelegate();
    OktApplicationDelegate(const OktApplicationDelegate&) = delete;
    OktApplicationDelegate& operator=(const OktApplicationDelegate&) = delete;

    // Runs the program; answers the exit status.
    int Run(int argc, char** argv);

    static OktApplicationDelegate* Get();
    static TlApplication& GetApplication();
    OktDocumentController* GetDocumentController() const { return m_documentController.get(); }
    // The document's window became the active one: it becomes the application's active document.
    static void WindowDidBecomeMain(OktMapDocument* document);
    // The document's window stopped being the active one: when the document is the
    // application's active document, it is that no more.
    static void WindowDidResignMain(OktMapDocument* document);
    // The window's validation gave new menu titles; the menu bar takes those of the active one.
    static void ActionTitlesChanged(OktMapWindowController* controller);

    // Whether the application action (named without "app.") can do anything for the document
    // (null: no document): the document's actions need one, and reverting needs a file with
    // changes not yet saved to it.
    static bool IsActionEnabledFor(const std::string& name, const OktMapDocument* document);
    // The application's actions take the states IsActionEnabledFor gives for the active
    // document; nothing before the actions are installed.
    static void ValidateApplicationActions();
    // The keys of the menus' actions: each detailed action name ("app.new", "win.undo") with its
    // accelerators.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& Accelerators();
    // The application's actions and their keys; start-up installs them, tests may too.
    void InstallActions();

    // The reminder to check for updates, when "ShowCheckForUpdates" is set, the user may check
    // and a check is due: the first button opens the updates page in the browser, the third
    // stops the reminders; each answer starts the period again. Nothing else reaches the network.
    static void AutomaticCheckForUpdates();
    // The reminder's alert: the index of the button pressed, or -1. Tests replace it.
    static int (*s_askToCheckForUpdates)(const std::string& message, const std::string& information,
                                         const std::vector<std::string>& buttons);

    // Scans the arguments from index 1 with the table: an argument that begins with an entry's
    // short or long form matches it. The arguments the table consumed are removed; the others
    // are answered in order (the program name first).
    static std::vector<std::string> ParseCommandLineArgs(const std::vector<std::string>& arguments,
                                                         const std::vector<Argument>& table);
    // The hook of "-t" and "--runtests": does nothing.
    static void RunTests(const char* value);

    // Menu actions, also for tests.
    void NewDocument();
    void OpenDocument();
    void NewDocumentFromTemplate();
    void UseStyle();
    void UseStyleFromFile();
    void SaveDocument();
    void SaveDocumentAs();
    void RevertDocument();
    void CloseDocument();
    void Quit();
    // Bold on or off for the editor's selected characters or the selected topics.
    void ToggleBold();
    // The help book's front page (F1) and its page of keyboard shortcuts, in the desktop's
    // browser.
    void ShowHelp();
    void ShowKeyboardShortcutsHelpPage();
    // The quick start guide, a page of the help book named by the localized strings.
    void ShowQuickStartGuide();
    // The file URI of a page of the help book, the folder of the resources named by
    // "CFBundleHelpBookFolder"; empty when the page is not there.
    static std::string HelpPageUri(const std::string& page);
    // The page of the help book that holds the anchor (an element with that id), with the
    // anchor; empty when no page has it.
    static std::string HelpAnchorUri(const std::string& anchor);
    static std::string QuickStartGuideUri();

private:
    // A window of the application became active or stopped being so.
    static void WindowActiveChanged(GtkWindow* window);
    static void OpenHelpPage(const std::string& uri);
    void WillFinishLaunching();
    void DidFinishLaunching();
    // The end of the launch, with the files given to it: recovered maps or the splash, the
    // files, the default document when none is open, the update reminder.
    void CompleteLaunch(const std::vector<std::string>& paths);
    void OpenDefaultDocumentIfNoOpenDocs();
    void OpenFiles(const std::vector<std::string>& paths);
    void WillTerminate();
    void AddActions();
    // The actions on the active document beyond the main road: export, page setup, printing.
    void AddDocumentActions();
    OktMapDocument* CurrentDocument() const;
    // At the first launch only, when "DisplaySplash" is set.
    void ShowSplashScreen();
    void ShowAboutPanel();
    // Offers the open maps to scripts on the session bus.
    void StartScripting();
    // Runs the handler of the application's binder.
    static void WithApplicationBinder(void (CktApplicationCommandBinder::*handler)());
    // Runs the action on the document of the active window, when there is one.
    void WithCurrentDocument(const std::function<void(OktMapDocument*)>& action);

    std::unique_ptr<TlApplication> m_application;
    std::unique_ptr<OktDocumentController> m_documentController;
    std::unique_ptr<OktNotesManager> m_notesManager;
    std::unique_ptr<CktMacApplication> m_hostApplication;
    std::unique_ptr<CktMacPasswordPrompt> m_passwordPrompt;
    std::unique_ptr<CktVersionInfo> m_versionInfo;
    std::unique_ptr<TlSpellChecker> m_spellChecker;
    std::unique_ptr<CktDesktopPasteboard> m_desktopPasteboard;
    std::unique_ptr<OktAboutPanelController> m_aboutPanel;
    std::unique_ptr<SplashScreenWindow> m_splashScreen;
    std::unique_ptr<OktScriptingHost> m_scriptingHost;
    bool m_startedCore = false;
    bool m_completedStartup = false;
    bool m_installedActions = false;
};
