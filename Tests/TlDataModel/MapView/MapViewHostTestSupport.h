// A document host for the map, view and selection tests: it answers its map, a number of valid
// views and the active view's selection, logs the selection and value events it hears (and
// still runs the base hooks), and hands the view groups it is offered to a list.
#pragma once

#include "CktId.h"
#include "MapModel/MapModelTestSupport.h"

#include <string>
#include <vector>

class CktMap;
class CktMapViewGroupProperty;
class CktSelectionProperty;
class CktTopic;

namespace TlDataModelTest {

class CktMapViewHost : public CktMapModelHost {
public:
    void SetMap(CktMap* map);
    CktMap* GetMap() override { return m_pMap; }
    void SetValidViewCount(uint32_t count) { m_validViews = count; }
    bool IsValidView(uint32_t viewIndex) override { return viewIndex < m_validViews; }
    uint32_t GetViewsArraySize() override { return m_validViews; }
    void SetViewGroupPropertyForView(uint32_t viewIndex, CktMapViewGroupProperty* viewGroup) override;
    void SetActiveSelection(CktSelectionProperty* selection) { m_pActiveSelection = selection; }
    CktSelectionProperty* GetActiveViewSelectionProperty() override { return m_pActiveSelection; }
    // Custom properties take part in undo.
    bool IsCustomPropertyEmittingChangeRollbackDeltas(const CString&) override { return true; }

    std::vector<std::string> m_log;
    std::vector<uint32_t> m_offeredViews;

protected:
    void OnUnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) override;
    void OnUnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) override;
    void OnSelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) override;
    void OnSelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) override;
    void OnValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnBeforeValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnStyleModified(CktDataModelValueProperty* property) override;
    void OnMarkersSetGroupModified() override;
    void OnDocumentGroupModified() override;

private:
    std::string Names(CktDataModelObjectCollection* objects) const;
    std::string NameOf(CktDataModelObject* object) const;

    CktMap* m_pMap = nullptr;
    CktSelectionProperty* m_pActiveSelection = nullptr;
    uint32_t m_validViews = 0;

public:
    // Names the log gives objects (by id); unnamed objects log as "?".
    void Name(CktDataModelObject* object, const std::string& name);

private:
    std::vector<std::pair<CktDataModelObject*, std::string>> m_names;
};

class MapViewTest : public MapModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A map made by CktMap::New (with its central-topic holder), tracked.
    CktMap* NewMap();
    // The same, entered into the host's document.
    CktMap* NewDocumentMap();

    // A whole map in the host's document, with two views: a topic tree three deep, floating
    // topics, callouts on a topic and on a callout, a tag, a bookmark, control-strip icons, a
    // topic collapsed in the second view, and selection, zoom and scroll in both views. The
    // selections hold only the central topic, the last main topic and the floating topic.
    struct CktWholeMap {
        CktMap* map = nullptr;
        CktTopic* main = nullptr;  // the first main topic (tagged, collapsed in view 1)
        CktTopic* deep = nullptr;  // the topic three deep (icon, callout)
    };
    CktWholeMap BuildWholeMap();

    CktMapViewHost* m_pViewHost = nullptr;
    CktXmlContext* m_pViewContext = nullptr;
};

// The same, with a second host that reads documents back and reports the same two views.
class MapReadBackTest : public MapViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CktMapViewHost* m_pReadHost = nullptr;
};

}  // namespace TlDataModelTest
