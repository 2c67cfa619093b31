/*
 * Turns what the host hears into text lines a test can compare, and takes a map into and out of
 * the host's document around each test. The fixtures build on one another: SetUp makes the host
 * and a context on it, maps are made in that context, and TearDown undoes this in reverse. Logging
 * hooks write their line first and then call the base hook, so events raised inside the base hook
 * land after the one that caused them. A map enters or leaves the document only between its
 * matching Before and After calls.
 */
#include "MapView/MapViewHostTestSupport.h"

#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelValueProperty.h"
#include "CktBookmarkProperty.h"
#include "CktCollapsedProperty.h"
#include "CktCustomControlStripDataProperty.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktScrollPositionProperty.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktTopicTagProperty.h"
#include "CktTopicViewGroupProperty.h"
#include "CktZoomFactorProperty.h"

namespace TlDataModelTest {

void CktMapViewHost::SetMap(CktMap* map)
{
    // The pointer kept here answers GetMap, while the base is told separately; both must change
    // together, also when the map is cleared with null.
    m_pMap = map;
    SetDocumentMap(map);
}

void CktMapViewHost::SetViewGroupPropertyForView(uint32_t viewIndex, CktMapViewGroupProperty*)
{
    m_offeredViews.push_back(viewIndex);
}

void CktMapViewHost::Name(CktDataModelObject* object, const std::string& name)
{
    m_names.emplace_back(object, name);
}

std::string CktMapViewHost::NameOf(CktDataModelObject* object) const
{
    // Objects are compared by pointer and the first match wins, so naming an object a second time
    // leaves its first name in the log.
    for (const auto& entry : m_names) {
        if (entry.first == object)
            return entry.second;
    }
    return "?";
}

std::string CktMapViewHost::Names(CktDataModelObjectCollection* objects) const
{
    std::string names;
    // GetNext returns the current object and moves pos on, so the loop has no step of its own.
    // Objects named a and b, with an unnamed one after them, give "a,b,?"; an empty collection
    // gives an empty string.
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        if (!names.empty())
            names += ",";
        names += NameOf(objects->GetNext(pos));
    }
    return names;
}

void CktMapViewHost::OnUnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex)
{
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
    // The property may be null here; the log tells the two cases apart and the base hook gets the
    // null as it came.
    m_log.push_back(property == nullptr ? "StyleModified(null)" : "StyleModified");
    CktMapModelHost::OnStyleModified(property);
}

void CktMapViewHost::OnMarkersSetGroupModified()
{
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
    // Only a map still in the document has to leave it; a test that used NewMap alone skips this.
    // The host lets go of the map between the two calls, mirroring NewDocumentMap.
    if (CktMap* map = m_pViewHost->GetMap()) {
        map->BeforeDocumentUninitialize();
        m_pViewHost->SetMap(nullptr);
        map->AfterDocumentUninitialize();
    }
    // The deltas are dropped before the base teardown, and the host is deleted after it, because
    // the view context was made on this host.
    m_pViewHost->ClearDeltas();
    MapModelTest::TearDown();
    delete m_pViewHost;
    m_pViewHost = nullptr;
}

CktMap* MapViewTest::NewMap()
{
    CktMap* map = CktMap::New(m_pViewContext);
    Track(map);
    return map;
}

CktMap* MapViewTest::NewDocumentMap()
{
    CktMap* map = NewMap();
    map->BeforeDocumentInitialize();
    m_pViewHost->SetMap(map);
    map->AfterDocumentInitialize();
    return map;
}

void MapReadBackTest::SetUp()
{
    MapViewTest::SetUp();
    m_pReadHost = new CktMapViewHost();
    // Two views make indexes 0 and 1 valid, matching the count BuildWholeMap gives the writing
    // host.
    m_pReadHost->SetValidViewCount(2);
}

void MapReadBackTest::TearDown()
{
    // The read host stays alive until the whole base teardown is over.
    MapViewTest::TearDown();
    delete m_pReadHost;
}

MapViewTest::CktWholeMap MapViewTest::BuildWholeMap()
{
    CktWholeMap whole;
    CktMap* map = NewDocumentMap();
    // A new host has no valid view, so the count is raised before view groups 0 and 1 are asked
    // for.
    m_pViewHost->SetValidViewCount(2);
    CktTopic* central = map->GetTopicProperty()->GetTopic();
    CktTopic* main = central->AddSubTopic(nullptr);
    CktTopic* child = main->AddSubTopic(nullptr);
    // The longest branch is central, main, child, deep; other is a second main topic beside main
    // and stays without children.
    CktTopic* deep = child->AddSubTopic(nullptr);
    CktTopic* other = central->AddSubTopic(nullptr);
    CktTopic* floating = central->AddFloatingTopic(nullptr);
    floating->AddSubTopic(nullptr);
    // The same call that gave the central topic a floating topic gives deep a callout, and the
    // callout one of its own.
    CktTopic* callout = deep->AddFloatingTopic(nullptr);
    callout->AddFloatingTopic(nullptr);
    main->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    child->GetBookmarkProperty()->m_name.SetValue(CString(u"Chapter"));
    deep->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:test:flag"));
    callout->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:test:star"));
    // The collapse belongs to view index 1 only; nothing is set for this topic in view 0.
    static_cast<CktTopicViewGroupProperty*>(main->GetViewGroupProperty(1, true))->GetCollapsedProperty()->m_collapsed.SetValue(true);

    CktMapViewGroupProperty* first = map->GetViewGroupProperty(0, true);
    first->GetZoomFactorProperty()->SetZoomFactor(1.5f);
    first->GetScrollPositionProperty()->SetScrollOffset(12.5f, -3.25f);
    // The first view selects two objects, other before central, which is not their order in the
    // tree; the second view selects just the floating topic.
    first->GetSelectionProperty()->AddDataModelObject(other);
    first->GetSelectionProperty()->AddDataModelObject(central);
    CktMapViewGroupProperty* second = map->GetViewGroupProperty(1, true);
    second->GetZoomFactorProperty()->SetZoomFactor(0.5f);
    second->GetSelectionProperty()->SetDataModelObject(floating);
    whole.map = map;
    whole.main = main;
    whole.deep = deep;
    return whole;
}

}  // namespace TlDataModelTest
