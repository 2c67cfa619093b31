// The binder of the application's menu actions; its commands run in the application's processor.
#pragma once

#include "CktCommandBinder.h"

class CCmdUI;
class CktApplication;

class CktApplicationCommandBinder : public CktCommandBinder {
    DECLARE_RUNTIME_CLASS(CktApplicationCommandBinder)
public:
    explicit CktApplicationCommandBinder(CktApplication* application);
    ~CktApplicationCommandBinder() override;

    CktCommandProcessor* GetCommandProcessor() override;

    // The web pages kept in the string table, opened through the host application.
    void OnOpenHomePage();
    void OnOpenSupportPage();
    // The update page for the bundle's product identifier; nothing without one.
    void OnCheckForUpdates();
    void OnUpdateAlwaysEnabled(CCmdUI* commandUi);
    void OnUpdateCheckForUpdates(CCmdUI* commandUi);

private:
    void OpenLinkOfKey(const char16_t* key);

    CktApplication* m_pApplication;
};
