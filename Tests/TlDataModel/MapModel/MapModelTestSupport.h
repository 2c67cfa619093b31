// Shared pieces of the map-model tests: a host that takes one map as its document and keeps
// the undo and redo deltas it is given, and a fixture that builds maps in a context with the
// bundled schemas.
#pragma once

#include "FileFormatTestSupport.h"

#include <functional>
#include <string>
#include <vector>

class CMemFile;
class CktDelta;
class CktMap;
class CktStyleGroupProperty;
class CktTopic;
class CktTopicProperty;

namespace TlDataModelTest {

class CktMapModelHost : public CktFileFormatHost {
public:
    ~CktMapModelHost() override;

    void SetDocumentMap(CktDataModelObject* map) { m_pDocumentMap = map; }
    // The document map, when it is one.
    CktMap* GetMap() override;
    void SetEmittingDeltas(bool emitting) { m_emitting = emitting; }
    void SetReadingReducedDataModel(bool reduced) { m_readingReduced = reduced; }
    bool IsReadingReducedDataModel() override { return m_readingReduced; }
    bool IsDocumentDataModelObject(CktDataModelObject* object) override { return object != nullptr && object == m_pDocumentMap; }
    bool IsEmittingRollforwardDeltasEnabled() override { return m_emitting; }
    bool IsEmittingRollbackDeltasEnabled() override { return m_emitting; }
    void EmitRollbackDeltaToTail(CktDelta* delta) override { m_rollback.push_back(delta); }
    void EmitRollforwardDeltaToTail(CktDelta* delta) override { m_rollforward.push_back(delta); }
    // As a host may: the library never asks it, so undo must not depend on the answer.
    CktDelta* GetLastEmittedRollbackDelta() override { return nullptr; }
    CktDelta* GetLastEmittedRollforwardDelta() override { return m_rollforward.empty() ? nullptr : m_rollforward.back(); }

    // Applies the undo deltas received since the last call, last first, and deletes them;
    // then the redo deltas are kept for Redo. Answers false when a delta did not apply.
    bool Undo();
    // Applies the redo deltas of the last undone step, first first, and deletes them.
    bool Redo();
    // Deletes every delta received.
    void ClearDeltas();
    size_t GetRollbackCount() const { return m_rollback.size(); }
    const std::vector<CktDelta*>& GetRollbackDeltas() const { return m_rollback; }

private:
    CktDataModelObject* m_pDocumentMap = nullptr;
    bool m_emitting = false;
    bool m_readingReduced = false;
    std::vector<CktDelta*> m_rollback;
    std::vector<CktDelta*> m_rollforward;
    std::vector<CktDelta*> m_undone;
};

class MapModelTest : public FileFormatTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The fixture's host; a fixture may give one that answers more.
    virtual CktMapModelHost* CreateMapHost();

    // A map with its "OneTopic" holder; the central topic is made by the holder's GetTopic.
    CktMap* MakeMap();
    CktTopicProperty* CentralHolder(CktMap* map);
    CktTopic* Central(CktMap* map);
    // A map that is the host's document, entered into it.
    CktMap* MakeDocumentMap();
    // Another host, kept until the end of the test (after the documents it hosts).
    CktMapModelHost* MakeMapHost();
    // The style sheet of the application's default style, read in the given context (the
    // fixture's when none is given); the caller owns it.
    CktStyleGroupProperty* ReadDefaultStyleGroup(CktXmlContext* context = nullptr);
    // A document map whose style sheet is the default style's.
    CktMap* MakeStyledDocumentMap();

    // The map's XML with the change marks reset (undo does not restore them).
    static std::string Snapshot(CktMap* map);
    // Makes the edit with deltas on, then expects undo to give the XML from before it and redo
    // the XML from after it; afterUndo runs between the two.
    void ExpectUndoAndRedo(CktMap* map, const std::function<void()>& edit, const std::function<void()>& afterUndo = {});
    // The map read back from its plain XML; null, with a failure, when it cannot be read.
    static CktMap* ReadBack(CktMap* map, CktDataModelHost* host, CktXmlContext*& context);
    // The map written as an archive into the file and read back by a new host; kept to the end
    // of the test.
    CktXmlElement* ReadBackArchive(CktMap* map, CMemFile& archive);
    // Expects the map written as an archive to read back with the same XML and to pass its own
    // schemas; the map read back, or null.
    CktXmlElement* ExpectSameMapFromArchive(CktMap* map);
    // The map archive opened by a new host, kept to the end of the test; null, with a failure,
    // when it cannot be opened.
    CktXmlElement* OpenArchiveBack(CMemFile& archive);
    // The map read back by a new host that reads a reduced data model; kept to the end of the test.
    CktMap* ReadBackReduced(CktMap* map);

    CktMapModelHost* m_pMapHost = nullptr;
    CktXmlContext* m_pMapContext = nullptr;

private:
    std::vector<CktMapModelHost*> m_otherHosts;
};

// A map model test that runs in UTC, for times written to files.
class UtcMapModelTest : public MapModelTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace TlDataModelTest
