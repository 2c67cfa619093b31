/*
 * Checks the runtime class records of CObject types and the reference counting of RefCounted,
 * including its CoreFoundation callback tables. Three test classes form a chain below CObject,
 * each implemented with a different macro, so that creatable, registered and unregistered records
 * can be told apart. Questions about kind follow the base class pointers, while lookup by name
 * uses a registry shared by the whole process.
 */
#include "CObject.h"
#include "CString.h"
#include "RefCounted.h"

#include <CoreFoundation/CFString.h>
#include <gtest/gtest.h>

namespace {

class CTestAnimal : public CObject {
    DECLARE_CREATABLE_CLASS(CTestAnimal)
};

class CTestDog : public CTestAnimal {
    DECLARE_RUNTIME_CLASS(CTestDog)
};

class CTestPuppy : public CTestDog {
    DECLARE_RUNTIME_CLASS(CTestPuppy)
};

// All three records link to their base, but only the first can create objects, and the third is
// left out of the name registry.
IMPLEMENT_CREATABLE_CLASS(CTestAnimal, CObject)
IMPLEMENT_RUNTIME_CLASS(CTestDog, CTestAnimal)
IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CTestPuppy, CTestDog)

TEST(CObjectTest, KindOfFollowsTheBaseChain)
{
    CTestDog dog;
    CTestAnimal animal;
    EXPECT_TRUE(dog.IsKindOf(&CObject::classCObject));
    EXPECT_TRUE(dog.IsKindOf(&CTestAnimal::classCTestAnimal));
    EXPECT_TRUE(dog.IsKindOf(CTestDog::GetThisClass()));
    EXPECT_FALSE(animal.IsKindOf(&CTestDog::classCTestDog));
    EXPECT_TRUE(CObject().IsKindOf(CObject::GetThisClass()));
    EXPECT_EQ(dog.GetRuntimeClass(), &CTestDog::classCTestDog);
    // A null class is nobody's base, while a class counts as derived from itself.
    EXPECT_FALSE(CTestDog::classCTestDog.IsDerivedFrom(nullptr));
    EXPECT_TRUE(CTestDog::classCTestDog.IsDerivedFrom(&CTestDog::classCTestDog));
    EXPECT_EQ(CObject::classCObject.m_pBaseClass, nullptr);
    EXPECT_EQ(CTestDog::classCTestDog.m_objectSize, static_cast<int32_t>(sizeof(CTestDog)));
}

TEST(CObjectTest, RegistryFindsClassesByName)
{
    const CRuntimeClass* animalClass = CRuntimeClass::FromName(CString(u"CTestAnimal"));
    ASSERT_EQ(animalClass, &CTestAnimal::classCTestAnimal);
    EXPECT_EQ(CRuntimeClass::FromName(CString(u"CObject")), &CObject::classCObject);
    EXPECT_EQ(CRuntimeClass::FromName(CString(u"NeverRegistered")), nullptr);

    // The new object belongs to the caller. The dog's record has no way to create one, so it
    // returns null instead.
    CObject* made = animalClass->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), animalClass);
    delete made;
    EXPECT_EQ(CTestDog::classCTestDog.CreateObject(), nullptr);
}

TEST(CObjectTest, AnUnregisteredRecordIsKnownToKindOfButNotByName)
{
    CTestPuppy puppy;
    EXPECT_TRUE(puppy.IsKindOf(&CTestDog::classCTestDog));
    EXPECT_TRUE(puppy.IsKindOf(&CTestPuppy::classCTestPuppy));
    EXPECT_EQ(&CTestDog::classCTestDog, CTestPuppy::classCTestPuppy.m_pBaseClass);
    EXPECT_EQ(static_cast<int32_t>(sizeof(CTestPuppy)), CTestPuppy::classCTestPuppy.m_objectSize);
    EXPECT_EQ(nullptr, CTestPuppy::classCTestPuppy.CreateObject());
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(CString(u"CTestPuppy")));
    EXPECT_NE(nullptr, CRuntimeClass::FromName(CString(u"CTestDog")));
}

TEST(CObjectTest, LaterRegistrationUnderOneNameWins)
{
    // Static because the registry keeps the addresses of the records, not copies, and outlives
    // this test.
    static const CRuntimeClass first = {CFSTR("CTestTwice"), 1, &CObject::classCObject, nullptr};
    static const CRuntimeClass second = {CFSTR("CTestTwice"), 2, &CObject::classCObject, nullptr};
    CRuntimeClass::RegisterClass(&first);
    CRuntimeClass::RegisterClass(&second);
    // Registering null must leave the registry as it was.
    CRuntimeClass::RegisterClass(nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(CString(u"CTestTwice")), &second);
}

// Adds one to the caller's counter when destroyed, so a test can see a deletion without touching
// the dead object. The counter must outlive the probe.
class CountedProbe : public ConcreteRefCount {
public:
    explicit CountedProbe(int* deletions) : m_deletions(deletions) {}
    ~CountedProbe() override { ++*m_deletions; }

private:
    int* m_deletions;
};

TEST(RefCountedTest, ReleaseDeletesAtZero)
{
    int deletions = 0;
    auto* probe = new CountedProbe(&deletions);
    EXPECT_EQ(probe->GetRefCount(), 1);
    // A new object starts with a count of 1, so one Release without a Retain deletes it, and the
    // pointer must not be used afterwards.
    EXPECT_EQ(probe->Release(), 0);
    EXPECT_EQ(deletions, 1);

    probe = new CountedProbe(&deletions);
    EXPECT_EQ(probe->Retain(), 2);
    EXPECT_EQ(probe->Release(), 1);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(probe->Release(), 0);
    EXPECT_EQ(deletions, 2);
}

TEST(RefCountedTest, CallbacksAndDefaults)
{
    int deletions = 0;
    auto* probe = new CountedProbe(&deletions);
    RefCounted::kCFArrayCallbacks.retain(nullptr, probe);
    EXPECT_EQ(probe->GetRefCount(), 2);
    EXPECT_TRUE(RefCounted::kCFSetCallbacks.equal(probe, probe));
    // The hash is the address of the RefCounted base part, hence the cast before the address is
    // compared.
    EXPECT_EQ(RefCounted::kCFDictionaryKeyCallbacks.hash(probe), reinterpret_cast<CFHashCode>(static_cast<RefCounted*>(probe)));
    CFStringRef description = RefCounted::kCFArrayCallbacks.copyDescription(probe);
    EXPECT_EQ(CString(description).Find(CString(u"RefCounted : ")), 0);
    CFRelease(description);
    // A copy takes over the count of its source, here 2. It lives on the stack, and its destructor
    // adds to deletions only at the end of the scope, after the check for 1.
    CountedProbe copy(*probe);
    EXPECT_EQ(copy.GetRefCount(), 2);
    RefCounted::kCFDictionaryValueCallbacks.release(nullptr, probe);
    RefCounted::kCFArrayCallbacks.release(nullptr, probe);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(AddressIsValid(nullptr));
    EXPECT_TRUE(AddressIsValid(&copy));
}

}  // namespace
