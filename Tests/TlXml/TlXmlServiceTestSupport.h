// Shared pieces of the tests of the parser services: files with given bytes, schemas placed in
// the bundle for one test, a loopback listener that counts connections, and a content handler
// that records the simple reader's events.
#pragma once

#include "CString.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSimpleContentHandler.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace TlXmlServiceTest {

// A fixture file's path, under Tests/Fixtures.
std::string FixturePath(const std::string& relative);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// A memory file holding the bytes, positioned at its start.
void Fill(CktXmlMemoryFile& file, const std::string& bytes);
std::string Bytes(CktXmlMemoryFile& file);
CString Text(const std::string& utf8);
std::string Utf8(const CString& text);

// Copies a fixture schema into the bundle's Schemas folder as name.xsd, and removes it again.
class BundledSchema {
public:
    BundledSchema(const std::string& fixture, const std::string& name);
    ~BundledSchema();
    BundledSchema(const BundledSchema&) = delete;
    BundledSchema& operator=(const BundledSchema&) = delete;

private:
    std::string m_path;
};

// Listens on 127.0.0.1 on a free port; every connection is counted and closed at once.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const;
    // The connections accepted so far, after waiting a moment for late ones.
    int Connections();

private:
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// Records the events as "start {ns}local a=v ...", "chars text", and so on.
class RecordingHandler : public CktXmlSimpleContentHandler {
public:
    void StartDocument() override { events.push_back("startDocument"); }
    void EndDocument() override { events.push_back("endDocument"); }
    void StartElement(const CktXmlName& name, CktXmlSimpleAttributeMap* attributes) override;
    void EndElement(const CktXmlName& name) override;
    void Characters(const char16_t* text) override;
    // Every event, one per line.
    std::string All() const;

    std::vector<std::string> events;
};

// "{namespace}local", or "local" without namespace.
std::string NameText(const CktXmlName& name);

}  // namespace TlXmlServiceTest
