// The process-wide core of the program: the XML domains in which documents are read, the
// application's binder, processor and event publisher, the transformation manager and the
// options. It tracks the active document and re-publishes the events of the documents the
// platform shell has read.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <cstdint>
#include <memory>

class CktApplicationCommandBinder;
class CktApplicationOptions;
class CktApplicationTransformationManager;
class CktCommandProcessor;
class CktCrossPlatformManager;
class CktDocument;
class CktEvent;
class CktEventPublisher;
class CktHostApplication;
class CktBusinessTypeRegistry;
class CktXmlDomain;

class CktApplication : public CObject {
    DECLARE_RUNTIME_CLASS(CktApplication)
public:
    // The run mode the shell passes to the start-up and shut-down steps.
    enum : uint32_t { kRunModeApplication = 1 };

    // The singleton, made on first call; it lives until the process ends.
    static CktApplication* Instance();
    static CktApplication* GetApplication() { return Instance(); }
    // The singleton when it was made, without making it.
    static CktApplication* Existing();
    // The options of the run; null before the application exists.
    static CktApplicationOptions* GetOptions() { return s_pOptions; }
    // The registry of the business types; null until CreateBusinessTypeManager ran.
    static CktBusinessTypeRegistry* GetBusinessTypeManager();

    CktApplicationCommandBinder* GetApplicationCommandBinder() const { return m_pBinder.get(); }
    CktCommandProcessor* GetCommandProcessor() const { return m_pProcessor.get(); }
    CktEventPublisher* GetEventPublisher() const { return m_pPublisher.get(); }
    CktXmlDomain* GetXmlDomain() const { return m_pDocumentDomain.get(); }
    CktApplicationTransformationManager* GetTransformationManager() const { return m_pTransformationManager.get(); }
    CktDocument* GetActiveDocument() const { return m_pActiveDocument; }
    CktHostApplication* GetHostApplication() const { return m_pHostApplication; }
    void SetHostApplication(CktHostApplication* host) { m_pHostApplication = host; }

    void Publish(CktEvent* event);

    // Publishes 22 for the document that was active and 21 for the new one; nothing when it
    // is active already.
    void SetActiveDocument(CktDocument* document);
    // Publishes 22 when the document is the active one.
    void ClearActiveDocument(CktDocument* document);
    void OnDocumentClosed(CktDocument* document);
    // Every event of the document is published again on the application's publisher, for as
    // long as the document's publisher lives.
    void SubscribeToDocument(CktDocument* document);
    // Through the host application; null without one.
    CktDocument* OpenDocument(const CString& url);
    // The host application's documents.
    uint32_t GetDocumentCount() const;
    CktDocument* GetDocument(uint32_t index) const;
    // Whether the document is one of the host's documents, looked for from the last.
    bool IsDocumentOpen(const CktDocument* document) const;
    // Null: callers that look a document up by its path open their own copy.
    CktDocument* FindDocumentByPath(const CString& path) const;

    // Start-up and shut-down steps. Startup answers false when the XML service or a domain
    // could not be started; the failure is already reported then (the host's exception dialog,
    // else standard error), and start-up may go on.
    bool Startup(uint32_t mode);
    // Makes the business-type manager with the built-in types, in the interactive run modes;
    // a second call keeps the first manager.
    bool CreateBusinessTypeManager(uint32_t mode);
    // Deletes the attachment folders recorded in "ToBeDeletedFiles" that lie inside the
    // application's own temporary folder; links are never followed.
    bool DeleteTemporaryAttachmentFiles();
    void PurgeXml();
    void Stop(uint32_t mode);
    void Shutdown(uint32_t mode);

    // The folder under the system's temporary folder that holds the application's own files.
    static CString GetApplicationTemporaryFolder();

private:
    CktApplication();
    ~CktApplication() override;
    CktApplication(const CktApplication&) = delete;
    CktApplication& operator=(const CktApplication&) = delete;

    static void OnDocumentEvent(CktEvent* event, void* context);
    // Through the host application's exception dialog, else on standard error.
    void ReportXmlError(const CString& message);

    // m_pOptions, reachable without the instance.
    static CktApplicationOptions* s_pOptions;

    CktDocument* m_pActiveDocument = nullptr;
    CktHostApplication* m_pHostApplication = nullptr;
    // The parts, destroyed from the last to the first.
    std::unique_ptr<CktXmlDomain> m_pSecondDomain;
    std::unique_ptr<CktXmlDomain> m_pDocumentDomain;
    std::unique_ptr<CktEventPublisher> m_pPublisher;
    std::unique_ptr<CktCommandProcessor> m_pProcessor;
    std::unique_ptr<CktApplicationCommandBinder> m_pBinder;
    std::unique_ptr<CktApplicationTransformationManager> m_pTransformationManager;
    std::unique_ptr<CktCrossPlatformManager> m_pCrossPlatformManager;
    std::unique_ptr<CktApplicationOptions> m_pOptions;
};
