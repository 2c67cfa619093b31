// The start-up assistant, loaded from "StartupAssistant": two tutorials, a check box that keeps
// the assistant at start-up, and the button that begins, which stores the start-up policy.
#pragma once

#include <string>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;

class OktStartupAssistantController {
public:
    // Runs the assistant modally; false when it could not be made.
    static bool RunStartupAssistant();

    OktStartupAssistantController();
    ~OktStartupAssistantController();
    OktStartupAssistantController(const OktStartupAssistantController&) = delete;
    OktStartupAssistantController& operator=(const OktStartupAssistantController&) = delete;

    // Whether the panel loaded.
    bool IsLoaded() const { return m_dialog != nullptr; }
    GtkWidget* GetDialog() const { return m_dialog; }
    void RunModal();

    void ExploreMapping();
    void VisitFirstUserTutorial();
    // Stores "StartupDialogPolicy" (0 while the assistant shows at start-up, else 1) and ends
    // the panel.
    void BeginUsingThoughtLoom();
    bool ShowsAssistantAtStartup() const;
    void SetShowsAssistantAtStartup(bool value);

    // The tutorial's page under the help folder's "tutorials"; empty when there is none.
    static std::string TutorialPath(const std::string& name);

private:
    void LaunchStandaloneTutorial(const std::string& name);

    GtkWidget* m_dialog = nullptr;
    GtkWidget* m_showAtStartupButton = nullptr;
    bool m_showsAssistantAtStartup = true;
};
