// Undo records applied by a caller of their own (a framework client, recovery, scripting), not by
// the application's command processor: each application puts new copies in, gives the map back
// byte for byte, and leaves the record whole, also while another record is being lent.
#include "CktAddObjectDelta.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectKeeping.h"
#include "CktDelta.h"
#include "CktGroupDelta.h"
#include "CktIconMarkersSet.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktXmlContext.h"
#include "MapModelTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

class RecordApplicationTest : public MapModelTest {
protected:
    // A map that is the document of a host of its own.
    CktMap* MakeMapOfItsOwnHost(CktMapModelHost*& host)
    {
        host = MakeMapHost();
        CktMap* map = CktMap::New(MakeContext(host));
        Track(map);
        if (CentralHolder(map) == nullptr)
            CktTopicProperty::NewAndAdd(map, CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(OneTopicElementName)));
        map->BeforeDocumentInitialize();
        host->SetDocumentMap(map);
        map->AfterDocumentInitialize();
        return map;
    }

    static CktTopic* SubTopicAt(CktTopic* parent, int index)
    {
        CktTopicCollection* topics = parent->GetSubTopics();
        POSITION position = topics->GetHeadPosition();
        for (int i = 0; i < index; ++i)
            topics->GetNext(position);
        return topics->GetAt(position);
    }

    // Applies the record as undo does (last delta first), without lending.
    static bool ApplyRollback(const std::vector<CktDelta*>& record)
    {
        bool applied = true;
        EktDeltaApplicationContext context = kDeltaApplicationContextNone;
        for (auto it = record.rbegin(); it != record.rend(); ++it)
            applied = (*it)->Apply(false, context, kDeltaApplicationRollback, nullptr) && applied;
        return applied;
    }

    // Whether every add delta of the record still holds the object it puts back.
    static bool HoldsItsObjects(const std::vector<CktDelta*>& record)
    {
        for (CktDelta* delta : record) {
            auto* add = dynamic_cast<CktAddObjectDelta*>(delta);
            if (add != nullptr && add->GetToAddObject() == nullptr)
                return false;
        }
        return true;
    }
};

// One kind of edit: what it takes away (its id is looked up after the undo), the edit, and
// whether the edit only removes that object.
struct SktRecordedEdit {
    const char* name;
    std::function<CktDataModelObject*(CktMap*)> build;
    std::function<void(CktDataModelObject*)> edit;
    bool removes = true;
};

TEST_F(RecordApplicationTest, RollbackAppliedWithoutTheCommandProcessorGivesTheBytesBackAndKeepsTheRecord)
{
    const auto thirdOfFive = [this](CktMap* map) -> CktDataModelObject* {
        CktTopic* central = Central(map);
        for (int i = 0; i < 5; ++i)
            central->AddSubTopic(nullptr)->AddSubTopic(nullptr);
        return SubTopicAt(central, 2);
    };
    const auto nestedBranch = [this](CktMap* map) -> CktDataModelObject* {
        CktTopic* central = Central(map);
        central->AddSubTopic(nullptr);
        CktTopic* branch = central->AddSubTopic(nullptr);
        branch->AddSubTopic(nullptr)->AddSubTopic(nullptr);
        central->AddSubTopic(nullptr);
        return branch;
    };
    // As the delete command takes a plain branch: the branch itself goes to the undo record.
    const auto leaveWhole = [](CktDataModelObject* object) { EXPECT_TRUE(CktRemoveIntoRollback(object, nullptr)); };
    const auto remove = [](CktDataModelObject* object) { object->Delete(); };
    const SktRecordedEdit edits[] = {
        {"third of five sub-topics, left whole", thirdOfFive, leaveWhole},
        {"third of five sub-topics, copied", thirdOfFive, remove},
        {"nested branch of three topics, left whole", nestedBranch, leaveWhole},
        {"nested branch of three topics, copied", nestedBranch, remove},
        {"boundary's summary topic replaced",
         [this](CktMap* map) -> CktDataModelObject* {
             CktTopic* main = Central(map)->AddSubTopic(nullptr);
             main->AddSubTopic(nullptr);
             CktTopic* summary = main->GetBoundaryProperty()->AddBoundary(nullptr)->AddSummaryTopic(nullptr);
             summary->AddSubTopic(nullptr);
             return summary;
         },
         [](CktDataModelObject* summary) {
             static_cast<CktSummaryTopicProperty*>(summary->GetContainingDataModelProperty())->AddTopic(nullptr)->AddSubTopic(nullptr);
         },
         false},
        {"marker list removed from the legend",
         [](CktMap* map) -> CktDataModelObject* {
             CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
             legend->AddIconMarkersSet(CString(u"First"));
             CktIconMarkersSet* set = legend->AddIconMarkersSet(CString(u"Second"));
             legend->AddIconMarkersSet(CString(u"Third"));
             return set;
         },
         remove},
    };
    for (const SktRecordedEdit& e : edits) {
        // Applied by a caller alone, and while the command processor of another document lends
        // the record it replays.
        for (const bool otherLending : {false, true}) {
            SCOPED_TRACE(std::string(e.name) + (otherLending ? ", another record lending" : ""));
            CktMapModelHost* host = nullptr;
            CktMap* map = MakeMapOfItsOwnHost(host);
            CktDataModelObject* target = e.build(map);
            const CktId id = target->GetObjectId();
            const std::string before = Snapshot(map);

            host->SetEmittingDeltas(true);
            e.edit(target);
            host->SetEmittingDeltas(false);
            const std::string after = Snapshot(map);
            ASSERT_NE(before, after);
            ASSERT_EQ(nullptr, host->FindDataModelObjectById(id));
            const std::vector<CktDelta*> record = host->GetRollbackDeltas();

            CktMapModelHost* otherHost = nullptr;
            MakeMapOfItsOwnHost(otherHost);
            auto* otherRecord = CktGroupDelta::New(MakeContext(otherHost), CString(u"Other"));
            Track(otherRecord);
            if (otherLending)
                CktAddObjectDelta::StartLending(otherRecord);
            const bool applied = ApplyRollback(record);
            CktAddObjectDelta::ForgetLentObjects();

            EXPECT_TRUE(applied);
            EXPECT_EQ(before, Snapshot(map));
            CktDataModelObject* back = host->FindDataModelObjectById(id);
            ASSERT_NE(nullptr, back);
            // The record still holds what it puts back: once the object is taken away again, the
            // same record brings it back again.
            EXPECT_TRUE(HoldsItsObjects(record));
            if (e.removes) {
                back->Delete();
                EXPECT_EQ(after, Snapshot(map));
                EXPECT_TRUE(ApplyRollback(record));
                EXPECT_EQ(before, Snapshot(map));
                EXPECT_NE(nullptr, host->FindDataModelObjectById(id));
            }
            host->ClearDeltas();
        }
    }
}

}  // namespace
}  // namespace TlDataModelTest
