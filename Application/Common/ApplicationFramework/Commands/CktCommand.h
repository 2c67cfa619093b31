// A change of a document, or an action of the application that others must hear of. Built by
// whoever submits it, handed to a command processor and destroyed by its builder afterwards.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktCommandInternal.h"

#include <cstdint>

class CktDocument;

class CktCommand : public CObject, public CktCommandInternal {
    DECLARE_RUNTIME_CLASS(CktCommand)
public:
    // Takes the next serial number of the process.
    explicit CktCommand(CktDocument* document);
    ~CktCommand() override;
    CktCommand(const CktCommand&) = delete;
    CktCommand& operator=(const CktCommand&) = delete;

    virtual bool CanExecute();
    // Whether the data model reports deltas while this command runs; a command that answers
    // false changes the document without an undo entry.
    bool EmitsRollforwardDeltas() override;
    bool EmitsRollbackDeltas() override;
    void OnBeforeExecute() override;
    virtual void Execute() = 0;
    void OnAfterExecute() override;

    // CktCommandInternal: runs Execute.
    void ExecuteInternal() override;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    CktDocument* GetDocument() const { return m_pDocument; }
    uint32_t GetSerialNumber() const { return m_serialNumber; }

    // Submitting: none of them tests CanExecute. ProcessInDocument needs a document; Process
    // takes the document's processor when there is a document, else the application's.
    static void ProcessInDocument(CktCommand* command);
    static void Process(CktCommand* command);
    static void ProcessInApplication(CktCommand* command);

protected:
    CString m_name;
    CktDocument* m_pDocument;

private:
    uint32_t m_serialNumber;
};
