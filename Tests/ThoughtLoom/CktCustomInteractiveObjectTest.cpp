/*
 * Pins down when a CktCustomInteractiveObject deletes the object it owns, counting deletions
 * through a pointer into the test. Replacing the owned object, setting the file path and
 * destroying the holder each delete it once. A derived kind that loads in SetFilePath shows that
 * construction bypasses the override, while ReplaceFilePath reaches it.
 */
#include "ApplicationTestSupport.h"

#include "CktControlStripType.h"
#include "CktCustomInteractiveObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// An owned object that counts its deletions.
struct CountedObject : CObject {
    explicit CountedObject(int* deleted) : m_deleted(deleted) {}
    ~CountedObject() override { ++*m_deleted; }
    int* m_deleted;
};

// A kind that loads an object from every new path.
class CktLoadingType : public CktCustomInteractiveObject {
public:
    CktLoadingType(const CString& path, int* deleted, std::vector<std::string>* loads)
        : CktCustomInteractiveObject(CString(u"Loading"), path, 4), m_deleted(deleted), m_loads(loads)
    {
    }
    void SetFilePath(const CString& path) override
    {
        // The base call drops the object of the old path, so it has to come before SetOwnedObject;
        // the other way round it would delete the object just loaded.
        CktCustomInteractiveObject::SetFilePath(path);
        m_loads->push_back(Utf8(path));
        SetOwnedObject(new CountedObject(m_deleted));
    }

private:
    int* m_deleted;
    std::vector<std::string>* m_loads;
};

TEST(CktCustomInteractiveObjectTest, OwnedObjectGoesWithItsFile)
{
    int deleted = 0;
    {
        CktCustomInteractiveObject object(CString(u"Chart"), CString(u"/a.chart"), 7);
        EXPECT_EQ("Chart", Utf8(object.GetName()));
        EXPECT_EQ("/a.chart", Utf8(object.GetFilePath()));
        EXPECT_EQ(7u, object.GetKind());
        EXPECT_EQ(nullptr, object.GetOwnedObject());
        object.SetOwnedObject(new CountedObject(&deleted));
        object.SetOwnedObject(new CountedObject(&deleted));
        EXPECT_EQ(1, deleted);
        // The same path again still drops the object of the file.
        object.SetFilePath(CString(u"/a.chart"));
        EXPECT_EQ(2, deleted);
        EXPECT_EQ(nullptr, object.GetOwnedObject());
        object.SetText(CString(u"note"));
        EXPECT_EQ("note", Utf8(object.GetText()));
        object.SetOwnedObject(new CountedObject(&deleted));
    }
    EXPECT_EQ(3, deleted);
}

TEST(CktCustomInteractiveObjectTest, ConstructorSetsThePathWithoutTheDerivedLoading)
{
    int deleted = 0;
    std::vector<std::string> loads;
    {
        CktLoadingType type(CString(u"/first"), &deleted, &loads);
        // While the base constructor ran, the object was still only a CktCustomInteractiveObject,
        // so a virtual call could not reach the override: the path is set but nothing is loaded.
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ("/first", Utf8(type.GetFilePath()));
        type.ReplaceFilePath(CString(u"/second"));
        EXPECT_EQ((std::vector<std::string>{"/second"}), loads);
        EXPECT_NE(nullptr, type.GetOwnedObject());
        type.ReplaceFilePath(CString(u"/third"));
        // Loading /third deletes the object loaded for /second. The one loaded for /third is the
        // second deletion, when type goes out of scope.
        EXPECT_EQ(1, deleted);
    }
    EXPECT_EQ(2, deleted);
    CktControlStripType strip(CString(u"Strip"), CString(), 1);
    EXPECT_TRUE(strip.IsKindOf(&CktCustomInteractiveObject::classCktCustomInteractiveObject));
}

}  // namespace
}  // namespace ThoughtLoomTest
