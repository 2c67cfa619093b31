// Boundaries: their holder on the topic, the summary topic, per-view state, identity renewal,
// and relationships that end at a boundary.
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktBoundaryViewGroupProperty.h"
#include "CktColorProperty.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "MapModelTestSupport.h"

#include <string>

namespace TlDataModelTest {
namespace {

using BoundaryTest = MapModelTest;

// The local names of the child elements, each followed by a space.
std::string BoundaryChildNames(CktXmlElement* element)
{
    // Keeps document order, which lets a caller check the order of members as well as their
    // presence.
    std::string names;
    // GetNextChild moves pos forward itself, so the loop has no step of its own. Nodes that are
    // not elements, such as text, are skipped.
    for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = element->GetNextChild(pos);
        if (node->IsElement())
            names += Utf8Of(static_cast<CktXmlElement*>(node)->GetName().GetLocalName()) + " ";
    }
    return names;
}

TEST_F(BoundaryTest, TheHolderMakesAndTakesBoundaries)
{
    CktMap* map = MakeDocumentMap();
    CktTopic* topic = Central(map)->AddSubTopic(nullptr);
    // A boundary made on its own has no topic. No holder ever takes this one, so the test deletes
    // it itself.
    CktBoundary* free = CktBoundary::New(m_pMapContext);
    EXPECT_EQ(nullptr, free->GetContainingTopic());
    free->Delete();

    // An identifier passed to AddBoundary becomes the boundary's own, and the host can find the
    // object by it straight away.
    CktId id;
    id.MakeUnique();
    CktBoundary* boundary = topic->GetBoundaryProperty()->AddBoundary(&id);
    EXPECT_EQ(id, boundary->GetObjectId());
    EXPECT_EQ(topic, boundary->GetContainingTopic());
    EXPECT_EQ(boundary, m_pMapHost->FindDataModelObjectById(id));
    EXPECT_TRUE(boundary->IsSelectable());

    // Anything else than a boundary is refused, and the boundary held stays.
    CktTopic* intruder = CktTopic::New(m_pMapContext);
    // The holder will refuse this topic, so nothing in the map takes it over; it is handed to
    // Track instead.
    Track(intruder);
    topic->GetBoundaryProperty()->AttachDataModelObject(intruder);
    EXPECT_EQ(boundary, topic->GetBoundaryProperty()->GetBoundary());
    EXPECT_FALSE(boundary->IsDeleted());

    // Detached and attached to another topic, the boundary moves without being deleted.
    CktTopic* other = Central(map)->AddSubTopic(nullptr);
    // Detaching takes the boundary out of the host's lookup while the object lives on. Attaching
    // it elsewhere registers it again under the same identifier.
    CktDataModelObject* taken = topic->GetBoundaryProperty()->DetachDataModelObject();
    ASSERT_EQ(boundary, taken);
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(id));
    other->GetBoundaryProperty()->AttachDataModelObject(taken);
    EXPECT_EQ(other, boundary->GetContainingTopic());
    EXPECT_EQ(boundary, m_pMapHost->FindDataModelObjectById(id));

    // Unlike the detach above, this ends the boundary's life in the map, so the pointer is not
    // used again and only the identifier is looked up.
    other->GetBoundaryProperty()->RemoveBoundary();
    EXPECT_EQ(nullptr, other->GetBoundaryProperty()->GetBoundary());
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(id));
}

TEST_F(BoundaryTest, TheSummaryTopic)
{
    CktMap* map = MakeDocumentMap();
    CktBoundary* boundary = Central(map)->AddSubTopic(nullptr)->GetBoundaryProperty()->AddBoundary(nullptr);
    EXPECT_EQ(nullptr, boundary->GetSummaryTopic());
    // The OneSummaryTopic element is there although GetSummaryTopic answers null, so its presence
    // does not mean that a summary topic exists.
    EXPECT_EQ("OneSummaryTopic ", BoundaryChildNames(boundary));
    CktTopic* summary = boundary->AddSummaryTopic(nullptr);
    EXPECT_EQ(summary, boundary->GetSummaryTopic());
    EXPECT_EQ(boundary, summary->GetParentBoundary());
    EXPECT_EQ(summary, m_pMapHost->FindDataModelObjectById(summary->GetObjectId()));

    // Both identifiers are copied before the renewal so they can be compared afterwards. Renewing
    // the boundary must reach down to its summary topic as well.
    CktId oldBoundary = boundary->GetObjectId();
    CktId oldSummary = summary->GetObjectId();
    boundary->RenewObjectId(false);
    EXPECT_NE(oldBoundary, boundary->GetObjectId());
    EXPECT_NE(oldSummary, summary->GetObjectId());

    // Read again after the renewal, because the lookup below needs the identifier held at the time
    // of removal. It is a copy, since the topic cannot be asked once it is removed.
    const CktId id = summary->GetObjectId();
    boundary->RemoveSummaryTopic();
    EXPECT_EQ(nullptr, boundary->GetSummaryTopic());
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(id));
}

TEST_F(BoundaryTest, MembersAreWrittenInSchemaOrderAndViewGroupsCopyTheFirst)
{
    CktMap* map = MakeMap();
    CktBoundary* boundary = Central(map)->AddSubTopic(nullptr)->GetBoundaryProperty()->AddBoundary(nullptr);
    // The members are asked for in an order unlike the one expected in the XML: summary topic and
    // view group first, color and line style late. The order written must not depend on the order
    // of creation.
    boundary->AddSummaryTopic(nullptr);
    boundary->GetBoundaryViewGroupProperty(0, true);
    boundary->GetBoundaryShapeProperty();
    boundary->GetColorProperty();
    boundary->GetLineStyleProperty();
    // Making the group for view 2 leaves a gap at view 1. The array size is then 3, yet only two
    // groups exist, and asking for view 1 with false answers null without filling the gap. The gap
    // writes no element, hence two BoundaryViewGroup names below.
    CktBoundaryViewGroupProperty* second = boundary->GetBoundaryViewGroupProperty(2, true);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(3u, boundary->GetDataModelViewGroupPropertiesArraySize());
    EXPECT_FALSE(boundary->HasViewGroupProperty(1));
    EXPECT_EQ(nullptr, boundary->GetViewGroupProperty(1, false));

    EXPECT_EQ("Color LineStyle BoundaryShape OneSummaryTopic BoundaryViewGroup BoundaryViewGroup ", BoundaryChildNames(boundary));
}

TEST_F(BoundaryTest, DeletingABoundaryDeletesTheRelationshipsEndingAtIt)
{
    CktMap* map = MakeDocumentMap();
    CktTopic* topic = Central(map)->AddSubTopic(nullptr);
    CktTopic* other = Central(map)->AddSubTopic(nullptr);
    CktBoundary* boundary = topic->GetBoundaryProperty()->AddBoundary(nullptr);
    CktRelationship* relationship = CktRelationship::New(m_pMapContext, other, boundary);
    ASSERT_TRUE(map->GetRelationshipsProperty()->TryToAddTail(relationship));
    // Checked before the removal, so that the relationship's absence later can only come from
    // losing its end.
    ASSERT_TRUE(relationship->IsConnected());
    // Copied now because the relationship goes away together with the boundary. Afterwards it must
    // be gone from the host's lookup, from the map's collection and from the topic at its other
    // end.
    const CktId id = relationship->GetObjectId();
    topic->GetBoundaryProperty()->RemoveBoundary();
    EXPECT_EQ(nullptr, m_pMapHost->FindDataModelObjectById(id));
    EXPECT_TRUE(map->GetRelationshipsProperty()->GetRelationshipCollection()->IsEmpty());
    EXPECT_FALSE(other->HasRelationships());
}

}  // namespace
}  // namespace TlDataModelTest
