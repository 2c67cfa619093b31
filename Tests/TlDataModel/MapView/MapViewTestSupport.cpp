/*
 * Implements a recording map host and the fixture that owns it. A test makes a map in the host's
 * context, brings it into the document if it needs events or views, and then reads the host's log
 * and list of offered views. Selection and value hooks log before they forward to the base, so the
 * log keeps the order in which events began. Teardown relies on the host's own map pointer to know
 * whether a map still has to leave the document.
 */
#include "MapView/MapViewTestSupport.h"

#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelValueProperty.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"

namespace TlDataModelTest {

void CktMapViewHost::SetMap(CktMap* map)
{
    m_pMap = map;
    SetDocumentMap(map);
}

void CktMapViewHost::SetViewGroupPropertyForView(uint32_t viewIndex, CktMapViewGroupProperty*)
{
    // Only the index is kept, so a test can check which views were offered a group, in what order
    // and how often.
    m_offeredViews.push_back(viewIndex);
}

void CktMapViewHost::Name(CktDataModelObject* object, const std::string& name)
{
    m_names.emplace_back(object, name);
}

std::string CktMapViewHost::NameOf(CktDataModelObject* object) const
{
    // A linear search by pointer; an object never named falls through to "?".
    for (const auto& entry : m_names) {
        if (entry.first == object)
            return entry.second;
    }
    return "?";
}

std::string CktMapViewHost::Names(CktDataModelObjectCollection* objects) const
{
    std::string names;
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        // The comma goes in before every name but the first, so there is none at the end.
        if (!names.empty())
            names += ",";
        names += NameOf(objects->GetNext(pos));
    }
    return names;
}

void CktMapViewHost::OnUnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex)
{
    // The number after @ is the view index: one object named a, unselected in view 1, logs as
    // "UnselectedObjects(a)@1".
    m_log.push_back("UnselectedObjects(" + Names(objects) + ")@" + std::to_string(viewIndex));
    CktMapModelHost::OnUnselectedObjects(selection, objects, viewIndex);
}

void CktMapViewHost::OnUnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex)
{
    m_log.push_back("UnselectedObject(" + NameOf(object) + ")@" + std::to_string(viewIndex));
    CktMapModelHost::OnUnselectedObject(selection, object, viewIndex);
}

void CktMapViewHost::OnSelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex)
{
    m_log.push_back("SelectedObjects(" + Names(objects) + ")@" + std::to_string(viewIndex));
    CktMapModelHost::OnSelectedObjects(selection, objects, viewIndex);
}

void CktMapViewHost::OnSelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex)
{
    m_log.push_back("SelectedObject(" + NameOf(object) + ")@" + std::to_string(viewIndex));
    CktMapModelHost::OnSelectedObject(selection, object, viewIndex);
}

void CktMapViewHost::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    m_log.push_back("ValuePropertyModified");
    CktMapModelHost::OnValuePropertyModified(property);
}

void CktMapViewHost::OnBeforeValuePropertyModified(CktDataModelValueProperty* property)
{
    m_log.push_back("BeforeValuePropertyModified");
    CktMapModelHost::OnBeforeValuePropertyModified(property);
}

void CktMapViewHost::OnStyleModified(CktDataModelValueProperty* property)
{
    m_log.push_back(property == nullptr ? "StyleModified(null)" : "StyleModified");
    CktMapModelHost::OnStyleModified(property);
}

void CktMapViewHost::OnMarkersSetGroupModified()
{
    // This hook and the next one only log; no base call follows.
    m_log.push_back("MarkersSetGroupModified");
}

void CktMapViewHost::OnDocumentGroupModified()
{
    m_log.push_back("DocumentGroupModified");
}

void MapViewTest::SetUp()
{
    MapModelTest::SetUp();
    m_pViewHost = new CktMapViewHost();
    m_pViewContext = MakeContext(m_pViewHost);
}

void MapViewTest::TearDown()
{
    if (CktMap* map = m_pViewHost->GetMap()) {
        map->BeforeDocumentUninitialize();
        // The map is taken out of the host between the two uninitialize calls; after this GetMap
        // answers null.
        m_pViewHost->SetMap(nullptr);
        map->AfterDocumentUninitialize();
    }
    m_pViewHost->ClearDeltas();
    // The base teardown runs while the host still exists, since the context was made on it.
    MapModelTest::TearDown();
    delete m_pViewHost;
    m_pViewHost = nullptr;
}

CktMap* MapViewTest::NewMap()
{
    CktMap* map = CktMap::New(m_pViewContext);
    // Tracking hands the map to the base fixture, so tests do not delete it themselves.
    Track(map);
    return map;
}

CktMap* MapViewTest::NewDocumentMap()
{
    CktMap* map = NewMap();
    // The order is fixed: the map is told first, then the host takes it, then the map is told it
    // is in.
    map->BeforeDocumentInitialize();
    m_pViewHost->SetMap(map);
    map->AfterDocumentInitialize();
    return map;
}

}  // namespace TlDataModelTest
