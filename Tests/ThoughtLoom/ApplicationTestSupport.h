// Shared pieces of the application tests:
// - one started application for the whole program, with its options and preferences in a
//   temporary home (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME) and a fixed language;
// - a host document that records its edited marks, and a host application that lists documents;
// - documents with a map and its central topic, made as the storage will make them;
// - an event recorder and a few commands that change a map.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktCommandCallback.h"
#include "CktHostApplication.h"
#include "CktHostDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class CktDocument;
class CktEvent;
class CktEventPublisher;
class CktMap;
class CktTopic;

namespace ThoughtLoomTest {

// The temporary home of the test program.
const std::string& TestHome();
// A new empty folder under the temporary home.
std::string MakeTestFolder(const char* name);
std::string Utf8(const CString& text);

class CktTestHostDocument : public CktHostDocument {
public:
    void SetModified(bool modified) override { m_marks.push_back(modified); }
    bool IsEdited() override { return !m_marks.empty() && m_marks.back(); }
    CString GetDisplayName() override { return CString(u"Untitled"); }
    void SetDisplayName(const CString& name) override { m_calls.push_back("SetDisplayName " + name.GetUTF8()); }
    CString GetFilePath() override { return m_path; }
    bool Store(const CString& path, bool, bool, bool) override
    {
        m_calls.push_back("Store " + path.GetUTF8());
        return false;
    }
    void Close(bool ask) override { m_calls.push_back(ask ? "Close asking" : "Close"); }
    void ShowWindows() override { m_calls.push_back("ShowWindows"); }
    void HideWindows() override { m_calls.push_back("HideWindows"); }
    void ActivateForSheet() override { m_calls.push_back("ActivateForSheet"); }
    void SetOpenedPath(const CString& path) override { m_path = path; }
    // A CObject standing for an image; the bytes are kept.
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t length) override;

    std::vector<bool> m_marks;
    // The window operations asked for, in order.
    std::vector<std::string> m_calls;
    CString m_path;
    std::vector<std::string> m_imageBytes;
    // Pictures are decoded instead of standing in as plain objects.
    bool m_decodePictures = false;
};

class CktTestHostApplication : public CktHostApplication {
public:
    CktDocument* OpenDocument(const CString&) override { return nullptr; }
    uint32_t GetDocumentCount() override { return static_cast<uint32_t>(m_documents.size()); }
    CktDocument* GetDocument(uint32_t index) override { return index < m_documents.size() ? m_documents[index] : nullptr; }
    void ShowExceptionDialog(const CString& caption, const CString& description) override;
    int32_t MessageBox(const CString&, uint32_t) override { return 0; }
    int32_t OpenUrl(const CString& url) override;

    std::vector<CktDocument*> m_documents;
    std::vector<std::string> m_openedUrls;
    std::vector<std::string> m_dialogs;
};

// A document of the application's domain with a map whose central topic exists; the caller
// deletes it.
CktDocument* MakeMapDocument(CktHostDocument* host = nullptr);
CktTopic* CentralTopic(CktDocument* document);
// The map's XML with the change marks reset.
std::string Snapshot(CktDocument* document);

// Records the ids (and objects) of the events a publisher delivers.
class CktEventRecorder {
public:
    explicit CktEventRecorder(CktEventPublisher* publisher);
    ~CktEventRecorder();
    CktEventRecorder(const CktEventRecorder&) = delete;
    CktEventRecorder& operator=(const CktEventRecorder&) = delete;

    std::vector<uint32_t> m_ids;
    std::vector<CObject*> m_objects;
    std::vector<bool> m_interim;  // of event 1

    // The ids recorded, leaving out those not in the given set (when one is given).
    std::vector<uint32_t> Ids(const std::vector<uint32_t>& only = {}) const;
    void Clear();

private:
    static void OnEvent(CktEvent* event, void* context);
    CktEventPublisher* m_pPublisher;
};

// A command that runs a function on its document.
class CktTestCommand : public CktCommand {
public:
    CktTestCommand(CktDocument* document, const char16_t* name, std::function<void(CktTestCommand&)> action);
    void Execute() override { m_action(*this); }
    bool EmitsRollbackDeltas() override { return m_emitsRollback; }
    bool EmitsRollforwardDeltas() override { return m_emitsRollback; }
    void OnBeforeExecute() override { m_hooks.push_back("before"); }
    void OnAfterExecute() override { m_hooks.push_back("after"); }

    bool m_emitsRollback = true;
    std::vector<std::string> m_hooks;

private:
    std::function<void(CktTestCommand&)> m_action;
};

// A callback that logs its hooks into a shared log and counts the live callbacks.
class CktTestCallback : public CktCommandCallback {
public:
    CktTestCallback(std::vector<std::string>* log, const char* name) : m_pLog(log), m_name(name) { ++s_live; }
    ~CktTestCallback() override { --s_live; }
    void OnAfterExecute() override { Log("AfterExecute"); }
    void OnBeforeUndo() override { Log("BeforeUndo"); }
    void OnAfterUndo() override { Log("AfterUndo"); }
    void OnBeforeRedo() override { Log("BeforeRedo"); }
    void OnAfterRedo() override { Log("AfterRedo"); }

    static int s_live;

private:
    void Log(const char* hook) { m_pLog->push_back(m_name + "." + hook); }
    std::vector<std::string>* m_pLog;
    std::string m_name;
};

// Adds a sub-topic to the central topic and answers it.
CktTopic* AddSubTopic(CktDocument* document);
void SetText(CktTopic* topic, const char16_t* text);

}  // namespace ThoughtLoomTest
