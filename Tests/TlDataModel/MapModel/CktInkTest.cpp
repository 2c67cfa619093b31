// Ink: image objects from the host's factory, sketch view groups, the sketch holder, the ink
// group, undo and redo, and an archive that keeps the ink.
#include "CMemFile.h"
#include "CObject.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktInkDataProperty.h"
#include "CktInkGroupProperty.h"
#include "CktInkRecognitionResultProperty.h"
#include "CktInkScaleFactorsProperty.h"
#include "CktInkSketch.h"
#include "CktInkSketchProperty.h"
#include "CktInkSketchViewGroupProperty.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "MapContentTestSupport.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <string>

namespace TlDataModelTest {
namespace {

// Makes an image object of any bytes that start with "ink"; counts the objects alive.
class InkTestHost : public CktMapModelHost {
public:
    // Each image raises the host's counter when made and lowers it when destroyed, so m_alive
    // shows leaks and early deletions. It holds a bare pointer into the host, so the host must
    // outlive its images.
    class Image : public CObject {
    public:
        explicit Image(int* alive) : m_pAlive(alive) { ++*m_pAlive; }
        ~Image() override { --*m_pAlive; }

    private:
        int* m_pAlive;
    };

    CObject* CreateImageObject(const unsigned char* bytes, uint32_t count) override
    {
        // The length is tested first, so the three bytes are read only when they exist.
        // "unreadable" has the length but not the prefix, and gets null.
        if (count < 3 || bytes[0] != 'i' || bytes[1] != 'n' || bytes[2] != 'k')
            return nullptr;
        return new Image(&m_alive);
    }
    // The placeholder is a member of the host, so its address stays the same for the host's life
    // and a test can compare against it. It does not enter m_alive.
    CObject* GetUnknownImageObject() override { return &m_unknown; }

    int m_alive = 0;
    CObject m_unknown;
};

class InkTest : public MapModelTest {
protected:
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
};

TEST_F(InkTest, EachInkObjectIsFreshAndTheLastDiesWithItsProperty)
{
    InkTestHost host;
    CktXmlContext* context = MakeContext(&host);
    auto* ink = static_cast<CktInkDataProperty*>(CktInkDataProperty::New(context));
    // With no data stored yet, the property hands out the host's placeholder and makes no image,
    // so the counter stays at 0.
    EXPECT_EQ(&host.m_unknown, ink->GetInkObject());
    EXPECT_EQ(0, host.m_alive);

    CktXmlByteArray bytes;
    FillTestBytes(bytes, "unreadable");
    ink->SetData(bytes);
    EXPECT_EQ(&host.m_unknown, ink->GetInkObject());
    FillTestBytes(bytes, "ink strokes");
    ink->SetData(bytes);
    CObject* first = ink->GetInkObject();
    ASSERT_NE(nullptr, first);
    EXPECT_NE(&host.m_unknown, first);
    EXPECT_EQ(1, host.m_alive);
    // The counter is still 1 after this second request, so two images made by the host are not
    // kept side by side. From here on first must not be used, since it may be the one that was
    // destroyed.
    EXPECT_NE(nullptr, ink->GetInkObject());
    EXPECT_EQ(1, host.m_alive);
    ink->Delete();
    EXPECT_EQ(0, host.m_alive);
}

TEST_F(InkTest, AViewGroupMadeForAViewCopiesTheFirstOne)
{
    CktInkSketch* sketch = m_pTopic->GetInkSketchProperty()->AddInkSketch(nullptr);
    EXPECT_EQ(m_pTopic, sketch->GetContainingTopic());
    // With false the call only looks and gives null for a missing view group; with true it makes
    // the missing one.
    EXPECT_EQ(nullptr, sketch->GetViewGroupProperty(0, false));
    ASSERT_NE(nullptr, sketch->GetViewGroupProperty(0, true));
    auto* copy = sketch->GetInkSketchViewGroupProperty(2, true);
    ASSERT_NE(nullptr, copy);
    // The copy goes to the index asked for, not to the next free one. Index 1 stays a gap, yet the
    // array size is 3, because it counts up to the highest index in use.
    EXPECT_EQ(2u, copy->GetArrayIndex());
    EXPECT_FALSE(sketch->HasViewGroupProperty(1));
    EXPECT_EQ(3u, sketch->GetDataModelViewGroupPropertiesArraySize());
}

TEST_F(InkTest, TheHolderKeepsOneSketchAndRefusesOtherObjects)
{
    CktInkSketchProperty* holder = m_pTopic->GetInkSketchProperty();
    EXPECT_EQ(nullptr, holder->DetachDataModelObject());
    CktInkSketch* sketch = holder->AddInkSketch(nullptr);
    // Another class is refused and the held sketch stays.
    CktBoundary* boundary = Central(m_pMap)->GetBoundaryProperty()->AddBoundary(nullptr);
    CktDataModelObject* taken = Central(m_pMap)->GetBoundaryProperty()->DetachDataModelObject();
    ASSERT_EQ(boundary, taken);
    // Refusing the boundary leaves it with the caller, which is why the test deletes it itself two
    // lines further on.
    holder->AttachDataModelObject(taken);
    EXPECT_EQ(sketch, holder->GetInkSketch());
    taken->Delete();

    // Detaching hands the sketch over undeleted, so the same pointer can be attached again below.
    CktDataModelObject* detached = holder->DetachDataModelObject();
    EXPECT_EQ(sketch, detached);
    EXPECT_EQ(nullptr, holder->GetInkSketch());
    holder->AttachDataModelObject(detached);
    EXPECT_EQ(sketch, holder->GetInkSketch());
    holder->RemoveInkSketch();
    EXPECT_EQ(nullptr, holder->GetInkSketch());
}

TEST_F(InkTest, UndoThenRedoOfEachKindOfInkEdit)
{
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "ink one");
    m_pTopic->GetInkSketchProperty()->AddInkSketch(nullptr)->GetInkDataProperty()->SetData(bytes);
    // The edits run in this order on one map, and each starts from what the previous one left.
    // Three of them use the sketch of m_pTopic, so the edit that removes it has to come last.
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"sketch bytes", [this] {
             CktXmlByteArray other;
             FillTestBytes(other, "ink two");
             m_pTopic->GetInkSketchProperty()->GetInkSketch()->GetInkDataProperty()->SetData(other);
         }},
        {"scale", [this] { m_pTopic->GetInkSketchProperty()->GetInkSketch()->GetInkScaleFactorsProperty()->m_verticalInkScaleFactor.SetValue(1.5f); }},
        {"recognised text", [this] { m_pTopic->GetInkGroupProperty()->GetInkRecognitionResultProperty()->m_plainText.SetValue(CString(u"hello")); }},
        {"new sketch", [this] { Central(m_pMap)->GetInkSketchProperty()->AddInkSketch(nullptr); }},
        {"sketch removed", [this] { m_pTopic->GetInkSketchProperty()->RemoveInkSketch(); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

TEST_F(InkTest, AnArchiveKeepsSketchAndHandwriting)
{
    FillTestInk(m_pTopic);
    const std::string expected = XmlText(m_pMap);
    // Looking for the ink in the text first makes sure the archive comparison below is not passed
    // by a map that never wrote any. The scale is matched by its beginning, so 0.5 and 0.50 would
    // both do.
    for (const char* part : {"<ap:InkSketch ", "HorizontalInkScaleFactor=\"0.5", "PlainText=\"words\""})
        EXPECT_NE(std::string::npos, expected.find(part)) << part << "\n" << expected;

    ExpectSameMapFromArchive(m_pMap);
}

}  // namespace
}  // namespace TlDataModelTest
