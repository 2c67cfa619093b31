// Keeps every document's pictures and chart previews in line with its cross-platform option:
// before a document is stored it runs the alternate-image and chart-preview commands in it, and
// after a command that changed a chart's data or settings it runs the chart-preview command.
// One for the application. It hears the publisher of every document from its making, so new
// documents and documents without a window are served as well as those the shell has read.
#pragma once

#include "CObject.h"

#include <vector>

class CktDocument;
class CktEvent;

class CktCrossPlatformManager : public CObject {
    DECLARE_RUNTIME_CLASS(CktCrossPlatformManager)
public:
    CktCrossPlatformManager();
    ~CktCrossPlatformManager() override;
    CktCrossPlatformManager(const CktCrossPlatformManager&) = delete;
    CktCrossPlatformManager& operator=(const CktCrossPlatformManager&) = delete;

    // The application's manager; null before it is made.
    static CktCrossPlatformManager* GetManager() { return s_pManager; }
    // Called by every document when it is made and when it goes.
    static void OnDocumentCreated(CktDocument* document);
    static void OnDocumentDeleted(CktDocument* document);

    bool IsChartPreviewPending() const { return m_chartPreviewsPending; }

private:
    void Attach(CktDocument* document);
    void Detach(CktDocument* document);
    static void OnBeforeDocumentStored(CktEvent* event, void* context);
    static void OnCommandProcessed(CktEvent* event, void* context);
    static void OnValuePropertyModified(CktEvent* event, void* context);

    static CktCrossPlatformManager* s_pManager;

    bool m_chartPreviewsPending = false;
    std::vector<CktDocument*> m_documents;
};
