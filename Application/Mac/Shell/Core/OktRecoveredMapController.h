// The recovered-maps window: one row for each recovery copy that a program which stopped
// unexpectedly left behind, with the map's name, its file (or that it was never saved) and a
// choice of what to do with it, and the OK button.
#pragma once

#include "OktRecoveryStore.h"

#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;

class OktRecoveredMapController {
public:
    enum Action { kOpenRecovered = 0, kOpenOriginalAndRecovered = 1, kOpenOriginalAndDeleteRecovered = 2, kDoNothing = 3 };
    struct Row {
        std::string title;
        std::string details;
        std::vector<Action> actionChoices;
        Action action = kOpenRecovered;
    };

    explicit OktRecoveredMapController(std::vector<OktRecoveryStore::Entry> entries);
    ~OktRecoveredMapController();
    OktRecoveredMapController(const OktRecoveredMapController&) = delete;
    OktRecoveredMapController& operator=(const OktRecoveredMapController&) = delete;

    static std::string ActionTitle(Action action);
    const std::vector<OktRecoveryStore::Entry>& GetEntries() const { return m_entries; }
    const std::vector<Row>& RecoveredMaps() const { return m_rows; }
    // A choice the row offers; others are ignored.
    void SetAction(size_t row, Action action);

    // Runs the window modally and hides it: 1 for OK, 0 when it was closed otherwise.
    int DoModal();
    void OkButtonAction();
    GtkWidget* GetWindow();
    // Runs the window; tests replace it.
    static int (*s_run)(OktRecoveredMapController* controller);

private:
    static int Run(OktRecoveredMapController* controller);
    void MakeWindow();

    std::vector<OktRecoveryStore::Entry> m_entries;
    std::vector<Row> m_rows;
    std::vector<GtkWidget*> m_choosers;
    GtkWidget* m_window = nullptr;
};
