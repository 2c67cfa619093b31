/*
 * Checks the life of a data model object: its id, the "Gen" and "Dirty" bitsets that record
 * changes per baseline, its place in a map, and what happens on entering, leaving, cloning,
 * writing and deleting. Id and bitsets are read from and written to attributes of the element, so
 * several tests set up a state by adding or removing an attribute. The host supplies the registry
 * of ids, the document map, the log and the switches for drivers and closing. Order counts in many
 * tests: a cached value must be read before its source changes, and an id must be registered
 * before it counts as taken.
 */
#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDataModelVerificationException.h"
#include "CktXmlAttribute.h"
#include "DataModelTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

CktXmlName ObjectTestCoreName(const char16_t* local)
{
    return CktXmlName(CString(ThoughtLoomCoreNamespaceUri), CString(local));
}

// Takes an attribute of the object away (as a document without it would have it).
void RemoveObjectAttribute(CktXmlElement* element, const char16_t* coreName)
{
    if (CktXmlAttribute* attribute = element->GetAttribute(ObjectTestCoreName(coreName)))
        attribute->Delete();
}

class CktCountedCacheObject : public CObject {
public:
    explicit CktCountedCacheObject(int& deleted) : m_deleted(deleted) {}
    // Counts its own destruction in the caller's variable, so that variable has to outlive the
    // object that holds this one.
    ~CktCountedCacheObject() override { ++m_deleted; }

private:
    int& m_deleted;
};

// The tree is not built in SetUp, since many tests need just a single object; the three pointers
// stay null until MakeTree runs.
class CktDataModelObjectTest : public DataModelTest {
protected:
    // map > topic > sub, each in the holder of its parent.
    void MakeTree()
    {
        m_pMap = MakeDocumentMap();
        m_pTopic = Make<CktTestTopic>(u"Topic");
        m_pMap->AddChildObject(m_pTopic);
        m_pSub = Make<CktTestTopic>(u"Sub");
        m_pTopic->AddChildObject(m_pSub);
    }
    // The tree with a chain of that many objects below the topic, the topic first.
    std::vector<CktTestObject*> MakeTreeWithChain(int length)
    {
        MakeTree();
        // The topic is chain[0], so chain[n] is the n-th object below it and a length of 40 gives
        // 41 entries. Each link goes into the holder of the one before it.
        std::vector<CktTestObject*> chain{m_pTopic};
        for (int i = 0; i < length; ++i) {
            auto* link = Make<CktTestObject>(u"Link");
            chain.back()->AddChildObject(link);
            chain.push_back(link);
        }
        return chain;
    }

    CktTestMap* m_pMap = nullptr;
    CktTestTopic* m_pTopic = nullptr;
    CktTestTopic* m_pSub = nullptr;
};

TEST_F(CktDataModelObjectTest, NewObjectHasAFreshIdAndZeroBitsets)
{
    CktTestObject* first = Make<CktTestObject>(u"First");
    CktTestObject* second = Make<CktTestObject>(u"Second");
    ASSERT_TRUE(first->HasObjectId());
    EXPECT_FALSE(first->GetObjectId().IsNull());
    EXPECT_NE(first->GetObjectId(), second->GetObjectId());
    ASSERT_TRUE(first->IsGenPresent());
    ASSERT_TRUE(first->IsDirtyPresent());
    EXPECT_EQ(first->GetGenBitset().GetValue(), 0u);
    EXPECT_EQ(first->GetDirtyBitset().GetValue(), 0u);

    // The id's text reads back into another object as the same id.
    CktXmlAttribute* id = first->GetAttribute(ObjectTestCoreName(OidAttributeName));
    ASSERT_NE(id, nullptr);
    // The attribute's written text goes through UTF-8 and back to give a string that can be
    // compared with the id's own text form.
    const CString text(CString(id->WriteValue(nullptr)).GetUTF8().c_str());
    EXPECT_EQ(text, CString(first->GetObjectId()));
    // The second object already has an id; adding the attribute again replaces it, which shows
    // that the object takes its id from the attribute.
    second->AddAttribute(ObjectTestCoreName(OidAttributeName), text.GetUTF16Ptr());
    EXPECT_EQ(second->GetObjectId(), first->GetObjectId());
}

TEST_F(CktDataModelObjectTest, FirstMarkOnlyMakesTheBitsetsTheSecondSetsBitZero)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    // A new object comes with both attributes, so they are removed first to reach the state in
    // which a mark finds no bitset.
    RemoveObjectAttribute(object, DirtyAttributeName);
    RemoveObjectAttribute(object, GenAttributeName);
    ASSERT_FALSE(object->IsDirtyPresent());

    // This mark finds nothing to set a bit in: it creates both attributes with the value 0 and
    // leaves the change itself unrecorded until the next mark.
    object->MarkDirty();
    ASSERT_TRUE(object->IsDirtyPresent());
    ASSERT_TRUE(object->IsGenPresent());
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 0u);
    EXPECT_EQ(object->GetGenBitset().GetValue(), 0u);
    object->MarkDirty();
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 1u);
}

TEST_F(CktDataModelObjectTest, BaselinesShiftGenAndDirtyOfTheObjectAndItsProperties)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    // A baseline shifts "Gen" left by one and sets bit 0, so three of them take it through 1 and 3
    // to 7. "Dirty" is shifted without a new bit, so it stays 0.
    object->AddBaseline();
    object->AddBaseline();
    object->AddBaseline();
    EXPECT_EQ(object->GetGenBitset().GetValue(), 7u);
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 0u);
    object->MarkDirty();
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 1u);
    // The mark made since the last baseline moves from bit 0 to bit 1: "Dirty" goes from 1 to 2,
    // while "Gen" goes from 7 to 15.
    object->AddBaseline();
    EXPECT_EQ(object->GetGenBitset().GetValue(), 15u);
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 2u);

    // The properties shift with the object, and a held object with its holder.
    auto* value = MakeChild<CktTestValueProperty>(object, u"Value");
    CktTestObject* held = Make<CktTestObject>(u"Held");
    object->AddChildObject(held);
    value->MarkDirty();
    object->AddBaseline();
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 2u);
    // The held object joined after four baselines and took part in the fifth alone, so it has 1
    // where its holder has 31.
    EXPECT_EQ(held->GetGenBitset().GetValue(), 1u);

    object->ResetDirtyAndGenBitsets();
    EXPECT_EQ(object->GetGenBitset().GetValue(), 0u);
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0u);
    EXPECT_EQ(held->GetGenBitset().GetValue(), 0u);
}

TEST_F(CktDataModelObjectTest, RenewObjectIdKeepsAFreeIdOnlyWhenAsked)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    auto* value = MakeChild<CktTestValueProperty>(object, u"Value");
    value->MarkDirty();
    // The baseline leaves a "Gen" of 1 on the object and a "Dirty" of 2 on the property, so that
    // the reset checked below has something to clear.
    object->AddBaseline();
    const CktId original = object->GetObjectId();

    // The id is not registered, so it counts as free and stays. The bitsets are reset all the
    // same, those of the properties included.
    object->RenewObjectId(true);
    EXPECT_EQ(object->GetObjectId(), original);
    EXPECT_EQ(object->GetGenBitset().GetValue(), 0u);
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 0u);
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0u);

    // An id the registry holds is not free, even when it is the object's own registration.
    m_pHost->RegisterDataModelObject(object);
    object->RenewObjectId(true);
    EXPECT_NE(object->GetObjectId(), original);
    const CktId second = object->GetObjectId();
    // With false the id is replaced without regard to whether it is free.
    object->RenewObjectId(false);
    EXPECT_NE(object->GetObjectId(), second);
    m_pHost->UnregisterDataModelObject(object);
}

TEST_F(CktDataModelObjectTest, RenewObjectIdWithAMapRecordsOldToNew)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    object->AddBaseline();
    const CktId original = object->GetObjectId();
    CktDataModelObject::CktIdMap oldToNew;

    // In this overload the flag is about the bitsets and not the id: with true "Gen" stays 1, with
    // false it returns to 0. The id is replaced both times.
    object->RenewObjectId(oldToNew, true);
    CktId recorded;
    ASSERT_TRUE(oldToNew.Lookup(original, recorded));
    EXPECT_EQ(recorded, object->GetObjectId());
    EXPECT_EQ(object->GetGenBitset().GetValue(), 1u);

    const CktId kept = object->GetObjectId();
    object->RenewObjectId(oldToNew, false);
    EXPECT_NE(object->GetObjectId(), kept);
    EXPECT_EQ(object->GetGenBitset().GetValue(), 0u);
    // Two entries, because each call recorded its own old id. Had the first call kept the id, both
    // would have used the same key and the count would be 1.
    EXPECT_EQ(oldToNew.GetCount(), 2u);
}

TEST_F(CktDataModelObjectTest, RestoreObjectIdTakesAFreeMappedIdElseANewOne)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    CktTestObject* other = Make<CktTestObject>(u"Other");
    // Registration is what makes this object's id count as taken in the second half of the test.
    m_pHost->RegisterDataModelObject(other);
    object->AddBaseline();
    const CktId present = object->GetObjectId();
    CktId wanted;
    wanted.MakeUnique();

    CktDataModelObject::CktIdMap restore;
    CktDataModelObject::CktIdMap result;
    restore.SetAt(present, wanted);
    // The wanted id is not registered, so the object takes it. The pair goes into result and the
    // bitsets stay as they were.
    object->RestoreObjectId(restore, result);
    EXPECT_EQ(object->GetObjectId(), wanted);
    CktId recorded;
    ASSERT_TRUE(result.Lookup(present, recorded));
    EXPECT_EQ(recorded, wanted);
    EXPECT_EQ(object->GetGenBitset().GetValue(), 1u);

    // The mapped id belongs to a registered object: a new id, recorded, bitsets renewed.
    restore.SetAt(wanted, other->GetObjectId());
    // The object's id is now wanted, so that is the key looked up. Its target is taken, and the
    // object gets a fresh id under which its history starts again at 0.
    object->RestoreObjectId(restore, result);
    EXPECT_NE(object->GetObjectId(), other->GetObjectId());
    EXPECT_NE(object->GetObjectId(), wanted);
    ASSERT_TRUE(result.Lookup(wanted, recorded));
    EXPECT_EQ(recorded, object->GetObjectId());
    EXPECT_EQ(object->GetGenBitset().GetValue(), 0u);
    m_pHost->UnregisterDataModelObject(other);
}

TEST_F(CktDataModelObjectTest, EnteringRegistersTellsDriversAndDropsTheOldParentId)
{
    // Switched on before the tree is made, because objects get their drivers when they are
    // created.
    m_pHost->SetAttachingDrivers(true);
    const int liveBefore = CktRecordingDriver::s_liveCount;
    MakeTree();
    m_pSub->AddAttribute(ObjectTestCoreName(UnsupportedPOidAttributeName), u"AAAA");
    ASSERT_NE(m_pSub->GetAttribute(ObjectTestCoreName(UnsupportedPOidAttributeName)), nullptr);
    // Building the tree may have logged calls; clearing here leaves those of entering alone.
    m_pHost->GetLog().clear();

    // The sub-topic enters first, so it hears of the topic's entry afterwards as a descendant. For
    // the topic the order is: the object itself, then its descendants with their drivers, and its
    // own driver last. Leaving follows the same order.
    m_pSub->ObjectEntered();
    m_pTopic->ObjectEntered();

    EXPECT_EQ(m_pHost->GetLog(), (Log{"Sub.ObjectEntered", "Driver(Sub).ObjectEntered", "Topic.ObjectEntered",
                                      "Sub.AncestorObjectEntered", "Driver(Sub).AncestorObjectEntered",
                                      "Driver(Topic).ObjectEntered"}));
    EXPECT_EQ(m_pSub->GetAttribute(ObjectTestCoreName(UnsupportedPOidAttributeName)), nullptr);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(m_pSub->GetObjectId()), m_pSub);
    EXPECT_EQ(m_pHost->FindDataModelObjectById(m_pTopic->GetObjectId()), m_pTopic);
    EXPECT_NE(m_pTopic->GetDriver(0), nullptr);
    EXPECT_EQ(m_pTopic->GetDriver(1), nullptr);

    m_pHost->GetLog().clear();
    m_pTopic->ObjectLeft();
    EXPECT_EQ(m_pHost->GetLog(), (Log{"Topic.ObjectLeft", "Sub.AncestorObjectLeft", "Driver(Sub).AncestorObjectLeft",
                                      "Driver(Topic).ObjectLeft"}));
    EXPECT_EQ(m_pHost->FindDataModelObjectById(m_pTopic->GetObjectId()), nullptr);
    // Leaving as a descendant does not unregister.
    EXPECT_EQ(m_pHost->FindDataModelObjectById(m_pSub->GetObjectId()), m_pSub);
    // The sub-topic has to leave by its own call, as the topic's leaving kept it registered.
    m_pSub->ObjectLeft();

    // Drivers go with their objects.
    m_pMap->Delete();
    EXPECT_EQ(CktRecordingDriver::s_liveCount, liveBefore);
}

TEST_F(CktDataModelObjectTest, ParentsMapsAndSelectability)
{
    MakeTree();
    EXPECT_EQ(m_pSub->GetParentDataModelObject(), m_pTopic);
    EXPECT_EQ(m_pTopic->GetParentDataModelObject(), m_pMap);
    EXPECT_TRUE(m_pMap->IsStandalone());
    // Between a topic and its parent topic stands the holder property: this call returns the
    // holder, while GetParentDataModelObject steps over it.
    EXPECT_EQ(m_pSub->GetContainingDataModelProperty(), m_pTopic->GetHolder());
    EXPECT_EQ(m_pMap->GetContainingDataModelProperty(), nullptr);
    EXPECT_TRUE(m_pSub->IsDescendantOf(m_pMap, false));
    EXPECT_TRUE(m_pSub->IsDescendantOf(m_pTopic, true));
    EXPECT_FALSE(m_pTopic->IsDescendantOf(m_pSub, false));
    EXPECT_TRUE(m_pSub->IsInMap(false));
    // With true the map must be the host's document map; with false any map above the object will
    // do. The difference shows further down, once the host has no document map.
    EXPECT_TRUE(m_pSub->IsInMap(true));
    EXPECT_TRUE(m_pMap->IsInMap(true));
    EXPECT_FALSE(m_pSub->IsInClip());

    m_pTopic->SetSelectable(false);
    // The object itself is selectable, so the answer is the object and its unselectable parent
    // does not matter.
    EXPECT_EQ(m_pSub->GetSelectableSelfOrParentDataModelObject(), m_pSub);
    m_pSub->SetSelectable(false);
    // Neither topic is selectable, and the result is null although the map still stands above
    // them.
    EXPECT_EQ(m_pSub->GetSelectableSelfOrParentDataModelObject(), nullptr);
    m_pTopic->SetSelectable(true);
    EXPECT_EQ(m_pSub->GetSelectableSelfOrParentDataModelObject(), m_pTopic);

    // A map that is not the host's document, and an object under no map.
    m_pHost->SetDocumentMap(nullptr);
    EXPECT_TRUE(m_pSub->IsInMap(false));
    EXPECT_FALSE(m_pSub->IsInMap(true));
    CktTestTopic* loose = Make<CktTestTopic>(u"Loose");
    EXPECT_FALSE(loose->IsInMap(false));

    // Taken out of its holder the sub-topic forgets its parent.
    static_cast<CktXmlElementInternal*>(m_pTopic->GetHolder())->RemoveNodeInternal(m_pSub);
    // The tree no longer holds the sub-topic, so it is handed over to the fixture.
    Track(m_pSub);
    EXPECT_TRUE(m_pSub->IsStandalone());
    EXPECT_FALSE(m_pSub->IsInMap(false));
}

// A long walk up keeps the map it found for every object it passed: those answers must follow the
// chain when part of it leaves the map, goes under a map of its own, and that map comes back in.
TEST_F(CktDataModelObjectTest, InMapAnswersOfADeepChainFollowItsMoves)
{
    // Asking the deepest object first makes the long walk that stores answers along the chain; the
    // questions after each move would expose a stored answer that was not dropped.
    const std::vector<CktTestObject*> chain = MakeTreeWithChain(40);
    CktTestObject* deepest = chain.back();
    EXPECT_TRUE(deepest->IsInMap(true));
    EXPECT_TRUE(chain[25]->IsInMap(true));

    // Cuts the chain between 19 and 20: the objects from 20 down leave the map, while those up to
    // 19 must keep their answer.
    static_cast<CktXmlElementInternal*>(chain[19]->GetHolder())->RemoveNodeInternal(chain[20]);
    Track(chain[20]);
    EXPECT_FALSE(deepest->IsInMap(false));
    EXPECT_FALSE(chain[25]->IsInMap(false));
    EXPECT_TRUE(chain[19]->IsInMap(true));

    auto* other = Make<CktTestMap>(u"Map");
    other->AddChildObject(chain[20]);
    EXPECT_TRUE(deepest->IsInMap(false));
    // The nearest map above is now the new one, and it is not the host's document.
    EXPECT_FALSE(deepest->IsInMap(true));

    // The new map comes to stand inside the document map. The nearest map still decides, so the
    // deepest object stays outside the document, while chain[15], on the branch beside it, belongs
    // to it.
    chain[10]->AddChildObject(other);
    EXPECT_TRUE(deepest->IsInMap(false));
    EXPECT_FALSE(deepest->IsInMap(true));
    EXPECT_TRUE(chain[15]->IsInMap(true));
    // The objects from chain[20] down go with this map, so only the upper part of the chain is
    // asked afterwards.
    other->Delete();
    EXPECT_TRUE(chain[19]->IsInMap(true));
}

// A branch too large to search for kept answers when it moves drops them all: the answers below
// it still follow it out of the map and back.
TEST_F(CktDataModelObjectTest, InMapAnswersBelowALargeMovedBranchFollowIt)
{
    // With 1500 links the branch is meant to exceed what is searched on a move, where the 40 of
    // the test above stay within it.
    const std::vector<CktTestObject*> chain = MakeTreeWithChain(1500);
    CktTestObject* deepest = chain.back();
    EXPECT_TRUE(deepest->IsInMap(true));
    static_cast<CktXmlElementInternal*>(chain[0]->GetHolder())->RemoveNodeInternal(chain[1]);
    EXPECT_FALSE(deepest->IsInMap(false));
    // This object sits above the cut. If its stored answer was dropped along with the rest, it has
    // to be found again correctly.
    EXPECT_TRUE(chain[0]->IsInMap(true));
    // The branch goes straight back into the tree, which is why it was not passed to Track.
    chain[0]->AddChildObject(chain[1]);
    EXPECT_TRUE(deepest->IsInMap(true));
}

TEST_F(CktDataModelObjectTest, CacheObjectIsReplacedAndFreedButNeverTheOneHeld)
{
    CktTestObject* object = Make<CktTestObject>(u"Object");
    int deleted = 0;
    auto* first = new CktCountedCacheObject(deleted);
    object->SetCacheObject(first);
    // Setting the object already held must not free it, or the holder would keep a dangling
    // pointer; the count stays 0.
    object->SetCacheObject(first);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(object->GetCacheObject(), first);
    object->SetCacheObject(new CktCountedCacheObject(deleted));
    EXPECT_EQ(deleted, 1);
    // Deleting the holder frees the cache object it still has, the second one, which brings the
    // count to 2.
    object->Delete();
    EXPECT_EQ(deleted, 2);
}

TEST_F(CktDataModelObjectTest, VerifyFindsTheFirstObjectWithoutId)
{
    MakeTree();
    EXPECT_NO_THROW(m_pMap->Verify(kDataModelVerificationClipWrite));
    RemoveObjectAttribute(m_pSub, OidAttributeName);
    ASSERT_FALSE(m_pSub->HasObjectId());
    try {
        m_pMap->Verify(kDataModelVerificationClipRead);
        // Without this the test would pass silently if Verify did not throw, as the checks stand
        // in the handler.
        ADD_FAILURE() << "no exception";
    } catch (const CktDataModelVerificationException& exception) {
        EXPECT_EQ(exception.GetObject(), m_pSub);
        // The missing id concerns the object itself, so no property is named.
        EXPECT_EQ(exception.GetProperty(), nullptr);
    }
}

TEST_F(CktDataModelObjectTest, WritingDropsEmptyOptionalPropertiesAndViewGroupsOfInvalidViews)
{
    // One valid view means that index 0 is valid and index 2 is not.
    m_pHost->SetValidViewCount(1);
    CktTestMap* map = Make<CktTestMap>(u"Map");
    auto* empty = MakeChild<CktTestValueProperty>(map, u"Empty");
    auto* full = MakeChild<CktTestValueProperty>(map, u"Full");
    full->m_flag.SetValue(true);
    map->GetViewGroupProperty(0, true);
    map->GetViewGroupProperty(2, true);
    // Asking for group 2 extends the array to 3 places, although group 1 was never requested.
    ASSERT_EQ(map->GetDataModelViewGroupPropertiesArraySize(), 3u);
    CktDataModelProperty* required = nullptr;
    // The map creates this property by itself, so the test has no pointer to it and looks through
    // the children by name.
    for (POSITION pos = map->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = map->GetNextChild(pos);
        if (node->IsElement() && static_cast<CktXmlElement*>(node)->GetName() == Name(u"RequiredValue"))
            required = static_cast<CktDataModelProperty*>(node);
    }
    ASSERT_NE(required, nullptr);
    ASSERT_TRUE(required->IsEmpty());

    // Called directly in place of a real write; the removal of properties happens in this step,
    // before any text would be produced.
    static_cast<CktXmlNodeInternal*>(map)->BeforeWrite(nullptr);

    EXPECT_TRUE(empty->IsDeleted());
    EXPECT_EQ(full->GetParentElement(), map);
    // This property is as empty as the one removed above, but it is required and therefore stays.
    EXPECT_EQ(required->GetParentElement(), map);
    EXPECT_TRUE(map->HasViewGroupProperty(0));
    EXPECT_FALSE(map->HasViewGroupProperty(2));
    // Closes the write begun by BeforeWrite.
    static_cast<CktXmlNodeInternal*>(map)->AfterWrite(nullptr);
}

TEST_F(CktDataModelObjectTest, IdentityTakenOverFromAnotherObject)
{
    CktTestObject* source = Make<CktTestObject>(u"Source");
    auto* sourceValue = MakeChild<CktTestValueProperty>(source, u"Value");
    sourceValue->MarkDirty();
    // Moves the property's mark from bit 0 to bit 1, so the source carries 2, a value the target
    // cannot have reached by a single mark.
    source->AddBaseline();
    ASSERT_EQ(sourceValue->GetDirtyBitset().GetValue(), 2u);
    CktTestObject* target = Make<CktTestObject>(u"Target");
    auto* targetValue = MakeChild<CktTestValueProperty>(target, u"Value");
    auto* lonely = MakeChild<CktTestValueProperty>(target, u"Lonely");
    lonely->MarkDirty();
    lonely->AddBaseline();

    target->InitializeIdentityFromObject(source);

    EXPECT_EQ(target->GetObjectId(), source->GetObjectId());
    EXPECT_EQ(target->GetGenBitset().GetValue(), 1u);
    // The matching property takes the source's bitset and is marked dirty on top.
    EXPECT_EQ(targetValue->GetDirtyBitset().GetValue(), 3u);
    // A property without partner keeps its bitset.
    EXPECT_EQ(lonely->GetDirtyBitset().GetValue(), 2u);
}

TEST_F(CktDataModelObjectTest, AncestorModifiedInvalidatesTheDefaultsItDependsOn)
{
    MakeTree();
    auto* value = MakeChild<CktTestValueProperty>(m_pSub, u"Value");
    auto* style = Make<CktTestValueProperty>(u"Style");
    // The value property has no size of its own and takes its default from this style, keeping
    // what it read. Changing the style does not tell it, so a stale default can be observed.
    value->m_pStyleSource = style;
    style->m_size.SetValue(1.0f);
    auto* other = Make<CktTestOtherValueProperty>(u"Other");
    auto* sameType = Make<CktTestValueProperty>(u"SameType");
    auto cached = [&] { return value->m_size.Get(); };

    // The read fills the cache with 1.0; without it the next read would fetch 2.0 whatever the
    // notification did.
    ASSERT_EQ(cached(), 1.0f);
    style->m_size.SetValue(2.0f);
    // The changed property is of a type this default does not depend on, so the old value 1.0
    // stays.
    m_pSub->AncestorObjectModified(other);
    EXPECT_EQ(cached(), 1.0f);
    // The type of the changed property decides, not the instance: this one is not the style, yet
    // the cached value is dropped and 2.0 is read.
    m_pSub->AncestorObjectModified(sameType);
    EXPECT_EQ(cached(), 2.0f);

    style->m_size.SetValue(3.0f);
    m_pHost->SetClosing(true);
    // While the host is closing, notifications are ignored, so 2.0 stays although the style
    // already says 3.0.
    m_pSub->AncestorObjectModified(nullptr);
    EXPECT_EQ(cached(), 2.0f);
    m_pHost->SetClosing(false);
    // A null property stands for a change of unknown extent and drops the cached defaults.
    m_pSub->AncestorObjectModified(nullptr);
    EXPECT_EQ(cached(), 3.0f);

    // A change that invalidates everything, reaching the sub-topic from the map.
    style->m_size.SetValue(4.0f);
    auto* everything = Make<CktTestValueProperty>(u"Everything");
    everything->m_invalidatingAll = true;
    auto* unrelated = Make<CktTestOtherValueProperty>(u"Unrelated");
    m_pMap->AncestorObjectModified(unrelated);
    EXPECT_EQ(cached(), 3.0f);
    // Reported on the map, the change has to travel through the topic to the sub-topic two levels
    // down.
    static_cast<CktDataModelObjectInternal*>(m_pMap)->ObjectModified(everything);
    EXPECT_EQ(cached(), 4.0f);
}

TEST_F(CktDataModelObjectTest, MovingAnObjectInvalidatesItsDefaults)
{
    MakeTree();
    auto* value = MakeChild<CktTestValueProperty>(m_pSub, u"Value");
    auto* style = Make<CktTestValueProperty>(u"Style");
    value->m_pStyleSource = style;
    style->m_size.SetValue(1.0f);
    ASSERT_EQ(value->m_size.Get(), 1.0f);
    style->m_size.SetValue(2.0f);

    static_cast<CktXmlElementInternal*>(m_pTopic->GetHolder())->RemoveNodeInternal(m_pSub);
    Track(m_pSub);
    // This read proves that removal dropped the cache, and it also fills the cache again with 2.0.
    // The read after the insertion below therefore tests the insertion separately.
    EXPECT_EQ(value->m_size.Get(), 2.0f);
    style->m_size.SetValue(3.0f);
    m_pMap->AddChildObject(m_pSub);
    EXPECT_EQ(value->m_size.Get(), 3.0f);
}

TEST_F(CktDataModelObjectTest, CloneKeepsTheIdentityAndAPooledObjectComesBackFresh)
{
    m_pHost->SetAttachingDrivers(true);
    CktTestObject* object = Make<CktTestObject>(u"Object");
    object->AddBaseline();
    auto* clone = static_cast<CktTestObject*>(object->Clone());
    Track(clone);
    // A clone is the same object in identity, with the same id and bitsets, but it gets a driver
    // of its own.
    EXPECT_EQ(clone->GetObjectId(), object->GetObjectId());
    EXPECT_EQ(clone->GetGenBitset().GetValue(), 1u);
    EXPECT_NE(clone->GetDriver(0), nullptr);

    const CktId oldId = object->GetObjectId();
    int deleted = 0;
    object->SetCacheObject(new CktCountedCacheObject(deleted));
    // Taken after cloning, so it includes the clone's driver; deleting the original must lower it
    // by exactly 1.
    const int liveBefore = CktRecordingDriver::s_liveCount;
    object->Delete();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(CktRecordingDriver::s_liveCount, liveBefore - 1);

    CktTestObject* revived = Make<CktTestObject>(u"Revived");
    // The new object occupies the memory of the deleted one. This has to hold for the checks below
    // to mean anything, since they look for remains of the earlier id, bitsets, cache object and
    // driver.
    ASSERT_EQ(revived, object);
    EXPECT_TRUE(revived->HasObjectId());
    EXPECT_NE(revived->GetObjectId(), oldId);
    EXPECT_EQ(revived->GetGenBitset().GetValue(), 0u);
    EXPECT_EQ(revived->GetCacheObject(), nullptr);
    EXPECT_NE(revived->GetDriver(0), nullptr);
    EXPECT_EQ(revived->GetDriver(1), nullptr);
}

// "Gen" and "Dirty" live in their attributes only: the attribute's text is the value, a value
// read from text is the object's, a clone's bitsets change apart from the original's, a change
// adds no attribute, and an object or property whose attribute goes reads absent and 0.
TEST_F(CktDataModelObjectTest, GenAndDirtyAreTheirAttributesValues)
{
    const auto text = [](CktXmlElement* element, const char16_t* coreName) {
        CktXmlAttribute* attribute = element->GetAttribute(ObjectTestCoreName(coreName));
        // A missing attribute gets a word of its own, so it cannot be confused with a bitset whose
        // value is 0.
        return attribute != nullptr ? std::string(CString(attribute->WriteValue(nullptr)).GetUTF8().c_str()) : std::string("absent");
    };
    CktTestObject* object = Make<CktTestObject>(u"Object");
    auto* value = MakeChild<CktTestValueProperty>(object, u"Value");
    object->AddBaseline();
    object->AddBaseline();
    object->MarkDirty();
    value->MarkDirty();
    // A second mark within the same baseline adds nothing: bit 0 is already set, and the text
    // below still ends in 1.
    value->MarkDirty();
    EXPECT_EQ(text(object, GenAttributeName), "0000000000000003");
    EXPECT_EQ(text(object, DirtyAttributeName), "0000000000000001");
    EXPECT_EQ(text(value, DirtyAttributeName), "0000000000000001");

    // Set as text (as a document read sets it), read as the bitset; a change writes again.
    object->AddAttribute(ObjectTestCoreName(DirtyAttributeName), u"00000000000000A4");
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 0xA4u);
    object->MarkDirty();
    // A4 has bit 0 clear, so the mark makes it A5. Digits are read in upper case but written in
    // lower case, hence the a5.
    EXPECT_EQ(text(object, DirtyAttributeName), "00000000000000a5");

    auto* clone = static_cast<CktTestObject*>(object->Clone());
    Track(clone);
    EXPECT_EQ(clone->GetGenBitset().GetValue(), 3u);
    EXPECT_EQ(clone->GetDirtyBitset().GetValue(), 0xA5u);
    // Takes the clone from 3 to 7 while the original has to stay at 3; a bitset shared by the two
    // would show here.
    clone->AddBaseline();
    EXPECT_EQ(clone->GetGenBitset().GetValue(), 7u);
    EXPECT_EQ(object->GetGenBitset().GetValue(), 3u);
    EXPECT_EQ(object->GetDirtyBitset().GetValue(), 0xA5u);

    const size_t attributesBefore = object->GetAttributeMap().GetCount();
    object->AddBaseline();
    // The baseline changes the values in place, so the number of attributes stays the same.
    EXPECT_EQ(object->GetAttributeMap().GetCount(), attributesBefore);

    RemoveObjectAttribute(object, GenAttributeName);
    RemoveObjectAttribute(value, DirtyAttributeName);
    EXPECT_FALSE(object->IsGenPresent());
    EXPECT_EQ(object->GetGenBitset().GetValue(), 0u);
    EXPECT_FALSE(value->IsDirtyPresent());
    EXPECT_EQ(value->GetDirtyBitset().GetValue(), 0u);
    // Taking another object's identity takes its bitsets.
    object->InitializeIdentityFromObject(clone);
    EXPECT_EQ(text(object, GenAttributeName), "0000000000000007");
}

}  // namespace
}  // namespace TlDataModelTest
