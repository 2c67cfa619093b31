/*
 * Checks a capped list of baselines that keeps the newest one at index 0. The fixture builds a new
 * list for each test, and the tests fill it through AddBaselineWithId, with ids of their own or
 * with none, then look baselines up by index and by id. An addition shifts the older baselines
 * back by one, so a helper compares each stored index with the position it was found at. The cap,
 * the ids made on demand and the list's use after being emptied are covered in turn.
 */
#include "CktDataModelBaseline.h"
#include "CktDataModelBaselinesProperty.h"
#include "DataModelTestSupport.h"
#include "DeltaTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace TlDataModelTest {
namespace {

class CktDataModelBaselinesPropertyTest : public DataModelTest {
protected:
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pBaselines = Make<CktDataModelBaselinesProperty>(u"Baselines");
    }

    // Every position holds the baseline whose index is that position.
    void ExpectIndexesArePositions()
    {
        for (uint32_t index = 0; index < m_pBaselines->GetBaselineCount(); ++index) {
            CktDataModelBaseline* baseline = m_pBaselines->FindBaselineByIndex(index);
            ASSERT_NE(baseline, nullptr) << index;
            EXPECT_EQ(baseline->GetArrayIndex(), index);
        }
    }

    CktDataModelBaselinesProperty* m_pBaselines = nullptr;
};

TEST_F(CktDataModelBaselinesPropertyTest, NewestFirstAndAtMostSixtyThree)
{
    EXPECT_TRUE(m_pBaselines->IsEmpty());
    std::vector<CktId> ids;
    // One addition more than the list keeps. Each returns 0 because the new baseline goes to the
    // front, even when the list is full.
    for (int i = 0; i < 64; ++i) {
        CktId id;
        id.MakeUnique();
        ids.push_back(id);
        EXPECT_EQ(m_pBaselines->AddBaselineWithId(&id), 0u);
    }

    EXPECT_EQ(m_pBaselines->GetBaselineCount(), 63u);
    EXPECT_FALSE(m_pBaselines->IsEmpty());
    // The 64th addition pushes out ids[0]. For the others, ids[i] ends up at index 63 - i: ids[63]
    // at 0 and ids[1] at 62.
    EXPECT_EQ(m_pBaselines->FindBaselineById(ids.front()), nullptr);
    EXPECT_NE(m_pBaselines->FindBaselineById(ids[1]), nullptr);
    EXPECT_EQ(m_pBaselines->FindBaselineByIndex(0)->GetBaselineId(), ids.back());
    EXPECT_EQ(m_pBaselines->FindBaselineByIndex(62)->GetBaselineId(), ids[1]);
    EXPECT_EQ(m_pBaselines->FindBaselineByIndex(63), nullptr);
    ExpectIndexesArePositions();
}

TEST_F(CktDataModelBaselinesPropertyTest, WithoutAnIdABaselineTakesAFreshOne)
{
    m_pBaselines->AddBaselineWithId(nullptr);
    m_pBaselines->AddBaselineWithId(nullptr);
    CktDataModelBaseline* newest = m_pBaselines->FindBaselineByIndex(0);
    CktDataModelBaseline* older = m_pBaselines->FindBaselineByIndex(1);
    ASSERT_NE(newest, nullptr);
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(newest->HasBaselineId());
    EXPECT_FALSE(newest->GetBaselineId().IsNull());
    EXPECT_NE(newest->GetBaselineId(), older->GetBaselineId());
    EXPECT_EQ(m_pBaselines->FindBaselineById(older->GetBaselineId()), older);
    // The list as written: newest first, each with its identity and index.
    const std::string dump = DumpTree(m_pBaselines);
    EXPECT_NE(dump.find("Baseline [Baseline] BId=\"" + Utf8(CString(newest->GetBaselineId())) + "\" Index=\"0\""), std::string::npos) << dump;
}

TEST_F(CktDataModelBaselinesPropertyTest, DeleteAllBaselinesEmptiesTheList)
{
    for (int i = 0; i < 3; ++i)
        m_pBaselines->AddBaselineWithId(nullptr);
    // The id is copied by value before the deletion, since the baseline it comes from does not
    // outlast it.
    const CktId removed = m_pBaselines->FindBaselineByIndex(1)->GetBaselineId();

    m_pBaselines->DeleteAllBaselines();

    EXPECT_TRUE(m_pBaselines->IsEmpty());
    EXPECT_EQ(m_pBaselines->GetBaselineCount(), 0u);
    EXPECT_EQ(m_pBaselines->FindBaselineById(removed), nullptr);
    EXPECT_EQ(m_pBaselines->FindBaselineByIndex(0), nullptr);

    // An emptied list still takes baselines, and its indexes start again at 0.
    m_pBaselines->AddBaselineWithId(nullptr);
    EXPECT_EQ(m_pBaselines->GetBaselineCount(), 1u);
    ExpectIndexesArePositions();
}

}  // namespace
}  // namespace TlDataModelTest
