/*
 * These tests follow a reflector, a detached copy of a value property that is edited first and
 * committed later. Edits on it produce modification events at the host but no deltas, and the
 * original keeps its values until CommitReflector writes them back as one recorded change. The
 * commit finds its target through the containing object and group, and makes what has been deleted
 * meanwhile. The host's log and its delta lists are the evidence throughout, so tests clear the
 * host right before the step they examine.
 */
#include "CktChangePropertyDelta.h"
#include "CktDataModelValueProperty.h"
#include "DataModelTestSupport.h"
#include "DeltaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Log = std::vector<std::string>;

class CktValuePropertyReflectorTest : public DataModelTest {
protected:
    // A map that is the document, holding a topic (entered by hand) with a value "Value".
    void SetUp() override
    {
        DataModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = CktTestDeltaTopic::New(m_pContext);
        m_pTopic->SetName(Name(u"Topic"));
        m_pValue = m_pTopic->GetValue();
        m_pValue->m_label.SetValue(CString(u"kept"));
        m_pValue->m_width.SetValue(1.0f);
        m_pMap->AddChildObject(m_pTopic);
        m_pTopic->ObjectEntered();
        // Building the map and topic may itself leave entries at the host; clearing them lets the
        // tests compare the log as a whole.
        m_pHost->Clear();
    }

    // A reflector made by CloneReflector, deleted at the end unless the test did.
    CktTestValueProperty* Reflect(CktTestValueProperty* property)
    {
        auto* reflector = static_cast<CktTestValueProperty*>(property->CloneReflector());
        Track(reflector);
        return reflector;
    }

    CktTestMap* m_pMap = nullptr;
    CktTestDeltaTopic* m_pTopic = nullptr;
    CktTestValueProperty* m_pValue = nullptr;
};

TEST_F(CktValuePropertyReflectorTest, AReflectorStandsInThePlaceOfTheProperty)
{
    CktTestValueProperty* reflector = Reflect(m_pValue);

    ASSERT_NE(reflector, m_pValue);
    EXPECT_TRUE(reflector->IsReflector());
    EXPECT_FALSE(m_pValue->IsReflector());
    // The reflector is not a child of the topic, although it still names the topic as its
    // containing object. It therefore counts as being in the map without being in the element
    // tree.
    EXPECT_EQ(reflector->GetParentElement(), nullptr);
    EXPECT_EQ(reflector->GetContainingObject(), m_pTopic);
    EXPECT_EQ(reflector->GetContainingGroupProperty(), nullptr);
    EXPECT_TRUE(reflector->IsInMap(true));
    EXPECT_EQ(Utf8(reflector->m_label.GetValue()), "kept");
    EXPECT_EQ(reflector->m_width.GetValue(), 1.0f);
    // Taking the values of a property equal to it changed nothing.
    EXPECT_TRUE(m_pHost->GetLog().empty());
}

TEST_F(CktValuePropertyReflectorTest, EditsReachTheHostWithoutDeltasAndTheCommitRecordsOneChange)
{
    CktTestValueProperty* reflector = Reflect(m_pValue);

    // Two fields change in one call, and the host hears of one modification, not two.
    reflector->SetFlagAndWidth(true, 2.0f);

    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(Value)", "Topic.ObjectModified(Value)",
                                      "ValuePropertyModified(Value)"}));
    EXPECT_TRUE(m_pHost->GetRollbackDeltas().empty());
    EXPECT_TRUE(m_pHost->GetRollforwardDeltas().empty());
    // The original is still untouched: its flag has no direct value and its width is the 1.0 from
    // SetUp.
    EXPECT_TRUE(m_pValue->m_flag.IsDirectValueNull());
    EXPECT_EQ(m_pValue->m_width.GetValue(), 1.0f);

    m_pHost->Clear();
    // The same events as for the edit, now with a rollback and a rollforward delta between the
    // announcement and the modification.
    reflector->CommitReflector();

    EXPECT_EQ(m_pHost->GetLog(), (Log{"BeforeValuePropertyModified(Value)", "Rollback ChangePropertyDelta",
                                      "Rollforward ChangePropertyDelta", "Topic.ObjectModified(Value)",
                                      "ValuePropertyModified(Value)"}));
    EXPECT_TRUE(m_pValue->m_flag.GetValue());
    EXPECT_EQ(m_pValue->m_width.GetValue(), 2.0f);
    EXPECT_EQ(Utf8(m_pValue->m_label.GetValue()), "kept");
    ASSERT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
    auto* redo = static_cast<CktChangePropertyDelta*>(m_pHost->GetRollforwardDeltas()[0]);
    ASSERT_NE(redo->GetAfterChangeValue(), nullptr);

    // An undo of the commit goes back to the values before it.
    m_pHost->SetEmittingDeltas(false, false);
    EktDeltaApplicationContext context = kDeltaApplicationContextNone;
    EXPECT_TRUE(m_pHost->GetRollbackDeltas()[0]->Apply(false, context, kDeltaApplicationRollback, nullptr));
    // The undo removes the flag's direct value again and does not merely set it to false.
    EXPECT_TRUE(m_pValue->m_flag.IsDirectValueNull());
    EXPECT_EQ(m_pValue->m_width.GetValue(), 1.0f);
}

TEST_F(CktValuePropertyReflectorTest, CommitMakesAPropertyTheObjectNoLongerHas)
{
    CktTestValueProperty* reflector = Reflect(m_pValue);
    // Deleted after the reflector was made, so the reflector's own values, including the label
    // "kept", are what remains to build the property from.
    m_pValue->Delete();
    reflector->m_width.SetValue(3.0f);
    // Drops the events of the deletion and the edit, so that the delta counts below belong to the
    // commit.
    m_pHost->Clear();

    reflector->CommitAndDeleteReflector();

    CktTestValueProperty* made = m_pTopic->FindValue();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_width.GetValue(), 3.0f);
    EXPECT_EQ(Utf8(made->m_label.GetValue()), "kept");
    EXPECT_EQ(m_pHost->GetRollbackDeltas().size(), 1u);
    EXPECT_EQ(m_pHost->GetRollforwardDeltas().size(), 1u);
}

TEST_F(CktValuePropertyReflectorTest, AReflectorOfAStyleDefaultValidatesBeforeTheCommitAndTellsNoStyleEvent)
{
    struct Case {
        // Chooses the defaults group: 1 is the root topic's and 3 the callout topic's.
        uint32_t kind;
        Log validations;
    };
    // The root topic's group is mandatory, the callout topic's is not.
    const Case cases[] = {
        {1, {"DefaultValue.ValidateMandatoryDefaults(Width 6.000000)", "DefaultValue.ValidateDefaults(Width 6.000000)"}},
        {3, {"DefaultValue.ValidateDefaults(Width 6.000000)"}},
    };
    for (const Case& c : cases) {
        CktTestDefaultsGroupProperty* group = m_pTopic->GetStyleGroup()->AddDefaultsGroup(c.kind);
        auto* styleDefault = CktTestValueProperty::NewAndAdd(group, Name(u"DefaultValue"));
        styleDefault->m_width.SetValue(1.0f);
        CktTestValueProperty* reflector = Reflect(styleDefault);
        EXPECT_EQ(reflector->GetContainingObject(), m_pTopic);
        EXPECT_EQ(reflector->GetContainingGroupProperty(), group);

        // Set on the reflector and not on the style default, so the validation entries in the log
        // can only come from the reflector.
        reflector->m_loggingValidation = true;
        reflector->m_width.SetValue(6.0f);
        m_pHost->Clear();
        reflector->CommitReflector();

        // Validated before the values were written, on the reflector's own values; the
        // commit is a change of the style default like any other.
        Log log = m_pHost->GetLog();
        // Fatal, because the next line builds a range of this length from the log and would run
        // past its end if the log were shorter.
        ASSERT_GE(log.size(), c.validations.size()) << c.kind;
        EXPECT_EQ(Log(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(c.validations.size())), c.validations) << c.kind;
        EXPECT_EQ(log.back(), "StyleModified(DefaultValue)") << c.kind;
        // Width 6 appears in the validation entries before it is here, since the reflector is
        // validated with its new value while the style default still has 1.
        EXPECT_EQ(styleDefault->m_width.GetValue(), 6.0f) << c.kind;

        // Deleting the reflector tells no style event.
        m_pHost->Clear();
        reflector->Delete();
        EXPECT_TRUE(m_pHost->GetLog().empty()) << c.kind;
    }
}

TEST_F(CktValuePropertyReflectorTest, AReflectorOfAPropertyInANewGroupMakesTheGroupsOnCommit)
{
    // Style group, defaults group and property form a chain of three levels, and the commit has to
    // rebuild it from the top.
    CktTestDefaultsGroupProperty* group = m_pTopic->GetStyleGroup()->AddDefaultsGroup(8);
    auto* styleDefault = CktTestValueProperty::NewAndAdd(group, Name(u"DefaultValue"));
    CktTestValueProperty* reflector = Reflect(styleDefault);
    reflector->m_label.SetValue(CString(u"boundary"));
    // The whole style goes; the commit finds nothing and makes it again.
    m_pTopic->GetStyleGroup()->Delete();

    reflector->CommitReflector();

    CktTestStyleGroupProperty* style = m_pTopic->FindStyleGroup();
    ASSERT_NE(style, nullptr);
    CktTestDefaultsGroupProperty* made = style->FindDefaultsGroup(8);
    ASSERT_NE(made, nullptr);
    POSITION pos = made->GetFirstChildPosition();
    // An empty group or a first child of another type both give null here, which the following
    // assertion catches.
    auto* madeDefault = dynamic_cast<CktTestValueProperty*>(pos != nullptr ? made->GetNextChild(pos) : nullptr);
    ASSERT_NE(madeDefault, nullptr);
    EXPECT_EQ(Utf8(madeDefault->GetName().GetLocalName()), "DefaultValue");
    EXPECT_EQ(Utf8(madeDefault->m_label.GetValue()), "boundary");
}

}  // namespace
}  // namespace TlDataModelTest
