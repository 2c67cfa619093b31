// The scripting objects of the open maps on D-Bus. Every document and every scripted object has
// an object path below kRootPath: "d<n>" for a document, "d<n>_<kind><id>" for a topic (t), a
// boundary (b), a relationship (r) and a topic's task (k) and hyperlink (h), the id being the
// object's unique identifier in hexadecimal. Paths are resolved on every call, so a deleted
// object answers an error, never a stale object. Only peers of this user are served. Once a
// script has listed the documents, a change of an object's values is told by a
// PropertiesChanged signal on its path (the interface's properties invalidated), gathered until
// the main loop turns. Calls, property reads and writes included, are answered in the order they
// came, a few milliseconds' worth at a time below the window's drawing: a stream of calls leaves
// the window drawing and taking events between them, and the maps are laid out once for each
// batch of calls.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
class CktDataModelObject;
class CktDocument;
class CktEvent;

class OktScriptingHost {
public:
    static constexpr const char* kRootPath = "/org/thoughtloom/ThoughtLoom/Scripting";
    static constexpr const char* kInterfacePrefix = "org.thoughtloom.ThoughtLoom.";

    using DocumentList = std::function<std::vector<CktDocument*>()>;

    // Registers the objects on the connection with the interface descriptions found in the
    // folder; nothing is registered when one of them is missing or damaged.
    OktScriptingHost(GDBusConnection* connection, DocumentList documents, const std::string& interfaceFolder);
    ~OktScriptingHost();
    OktScriptingHost(const OktScriptingHost&) = delete;
    OktScriptingHost& operator=(const OktScriptingHost&) = delete;

    bool IsRegistered() const { return m_registration != 0; }

    struct Detail;

private:
    friend struct Detail;

    GDBusConnection* m_connection;
    DocumentList m_documents;
    unsigned m_registration = 0;
    // Interface descriptions by name, parsed from the folder (GDBusNodeInfo).
    std::map<std::string, void*> m_nodes;
    // Stable numbers of the documents seen, and whether each peer may call.
    std::map<CktDocument*, unsigned> m_serials;
    unsigned m_nextSerial = 1;
    std::map<std::string, bool> m_peers;
    // Documents whose changes are told, and the paths and interfaces changed since the last
    // signals.
    std::set<CktDocument*> m_watched;
    std::set<std::pair<std::string, std::string>> m_changed;
    unsigned m_signalSource = 0;
    // Calls waiting for their answer, oldest first (GDBusMethodInvocation, owned), and the source
    // that works them off.
    std::deque<void*> m_calls;
    unsigned m_callSource = 0;
    // When the last batch of calls ended, while more were waiting (monotonic microseconds).
    int64_t m_lastBatchEnd = 0;
    static void OnDocumentEvent(CktEvent* event, void* context);
};
