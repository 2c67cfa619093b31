/*
 * Drives the script-facing wrappers of topics, boundaries, tasks, relationships, hyperlinks and
 * the document against a live map. The shared fixture supplies the document and its central topic;
 * tests hang topics under it with Add, wrap the model pointers in script objects, and then read
 * and write properties by key. Values pass through the Get and Set helpers as variants, in which a
 * four-letter code stands for an enumerator. Results are checked twice where it matters: in the
 * value or reply the wrapper gives, and in the model through commands or the map's XML. Comparing
 * the XML before and after a call shows that a refused or ignored request left the map alone.
 */
#include "CommandTestFixture.h"
#include "CktAddAttachmentFromFileCommand.h"
#include "CktBoundary.h"
#include "CktBoundaryShapeCommand.h"
#include "CktColorCommand.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktInsertRelationshipCommand.h"
#include "CktRelationship.h"
#include "CktScriptBoundary.h"
#include "CktScriptDocument.h"
#include "CktScriptHyperlink.h"
#include "CktScriptRelationship.h"
#include "CktScriptTask.h"
#include "CktScriptTopic.h"
#include "CktTaskCommand.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"
#include "CTime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The reference to an array of five accepts a literal of four letters plus its terminator, so a
// code of another length does not compile.
SktScriptCode ScriptModelCode(const char (&text)[5])
{
    return SktScriptCode{CktScripting::MakeCode(text)};
}

class CktScriptModelObjectsTest : public ThoughtLoomTest::CommandTestFixture {
protected:
    // A failed read marks the test as failed but does not stop it. The value comes back as the
    // wrapper left it, so a caller's std::get for another kind then throws.
    static CktScriptValue Get(CktScriptObject& wrapper, const char* key)
    {
        CktScriptValue value;
        CktScriptReply reply;
        EXPECT_TRUE(wrapper.GetProperty(key, &value, &reply)) << key << ": " << reply.GetErrorText();
        return value;
    }
    // Answers a readable marker when the value is of another kind, so a comparison with a code
    // fails with a message instead of throwing.
    static std::string CodeOfValue(const CktScriptValue& value)
    {
        const auto* code = std::get_if<SktScriptCode>(&value);
        return code != nullptr ? CktScripting::CodeText(code->m_code) : "(not a code)";
    }
    // Sets a value and answers the error number, 0 when it was accepted.
    static int32_t Set(CktScriptObject& wrapper, const char* key, const CktScriptValue& value)
    {
        CktScriptReply reply;
        const bool accepted = wrapper.SetProperty(key, value, &reply);
        // The return value and the reply have to agree. Without this check, a refusal that set no
        // error would come back as 0 and pass for success.
        EXPECT_EQ(accepted, !reply.HasError()) << key;
        return reply.GetErrorNumber();
    }
};

TEST_F(CktScriptModelObjectsTest, SubtopicsAreCreatedAtTheirIndexWithTheirRecordAsOneStep)
{
    CktTopic* parent = Add(m_central, u"Parent");
    Add(parent, u"A");
    Add(parent, u"B");
    CktScriptTopic wrapper(parent);
    // Taken after Parent, A and B exist, so the undo steps at the end must lead back exactly here.
    const std::string before = Xml();
    CktScriptReply reply;
    // Index 0 puts the new topic ahead of A. The record is applied to it after the insertion, as
    // an undo step of its own.
    CktTopic* first = wrapper.CreateSubtopic({{"leftMargin", 4.5f}}, 0, &reply);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(reply.HasError()) << reply.GetErrorText();
    // By now the list holds the new topic, A and B, so index 3 equals its size and appends.
    CktTopic* last = wrapper.CreateSubtopic({}, 3, &reply);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(wrapper.GetSubtopics().size(), 4u);
    EXPECT_EQ(wrapper.GetSubtopics().front(), first);
    EXPECT_EQ(wrapper.GetSubtopics().back(), last);
    CktScriptTopic created(first);
    EXPECT_EQ(std::get<float>(Get(created, "leftMargin")), 4.5f);
    // Levels count from the central topic as 0: Parent is 1 and its sub-topic is 2.
    EXPECT_EQ(std::get<int32_t>(Get(created, "level")), 2);
    EXPECT_EQ(created.GetParentObject(), parent);
    EXPECT_EQ(CktScriptTopic(m_central).GetParentObject(), nullptr);
    // Insert, margin, insert: three steps.
    Undo();
    Undo();
    Undo();
    EXPECT_EQ(Xml(), before);
}

TEST_F(CktScriptModelObjectsTest, InsertionChecksTellEachRefusalByItsOwnNumber)
{
    CktTopic* parent = Add(m_central, u"Parent");
    CktTopic* child = Add(parent, u"Child");
    CktTopic* other = Add(m_central, u"Other");
    CktInsertRelationshipCommand insert(m_document.get(), parent, other);
    // The relationship is here only as an object that is not a topic, so it needs no callout of
    // its own.
    insert.SetAddCallout(false);
    ASSERT_TRUE(Run(&insert));
    CktScriptTopic parentObject(parent);
    CktScriptTopic childObject(child);
    CktScriptTopic centralObject(m_central);
    // A wrapper that was never given a topic. Its refusal differs from that of a null pointer:
    // -1702 here, -1728 for null.
    CktScriptTopic empty;
    CktScriptRelationship relationshipObject(insert.GetNewRelationship());
    struct Case {
        CktTopic* into;
        const CktScriptObject* moved;
        int32_t error;
        const char* message;
    };
    // The first two rows would make Parent a descendant of itself, once through Child and once
    // directly. The last row is the accepted move, Child from Parent to the central topic, and
    // expects number 0 with an empty text.
    for (const Case& c : {Case{child, &parentObject, -1703, "A topic can't be inserted into the subtopics of itself or its children"},
                          Case{parent, &parentObject, -1703, "A topic can't be inserted into the subtopics of itself or its children"},
                          Case{parent, &centralObject, -1, "The central topic cannot be moved into another topic"},
                          Case{parent, nullptr, -1728, "The script tried to insert an invalid object into the subtopic list"},
                          Case{parent, &relationshipObject, -1731, "Only topics can be inserted in a subtopic list"},
                          Case{parent, &empty, -1702, "An internal error has lead to the creation of a bad topic"},
                          Case{m_central, &childObject, 0, ""}}) {
        CktScriptReply reply;
        EXPECT_EQ(CktScriptTopic(c.into).CanBecomeSubtopic(c.moved, &reply), c.error == 0) << c.message;
        EXPECT_EQ(reply.GetErrorNumber(), c.error) << c.message;
        EXPECT_EQ(reply.GetErrorText(), c.message);
        // A relationship's callouts take what a sub-topic list takes, its own branch aside.
        if (c.error != -1703) {
            CktScriptReply callout;
            EXPECT_EQ(relationshipObject.CanBecomeCallout(c.moved, &callout), c.error == 0) << c.message;
            EXPECT_EQ(callout.GetErrorNumber(), c.error) << c.message;
        }
    }
    CktScriptReply reply;
    EXPECT_FALSE(CktScriptTopic(m_central).CanBecomeCallout(&childObject, &reply));
    EXPECT_EQ(reply.GetErrorText(), "The central topic does not accept callouts");
    // Cleared so that the number checked next belongs to this call and not to the refusal before
    // it.
    reply.Clear();
    // The central topic takes no callouts at all, yet a relationship is refused with -1731. The
    // kind of the moved object is therefore judged before the place it should go to.
    EXPECT_FALSE(CktScriptTopic(m_central).CanBecomeCallout(&relationshipObject, &reply));
    EXPECT_EQ(reply.GetErrorNumber(), -1731);
    EXPECT_EQ(CktScriptTopic(m_central).CreateCallout({}, &reply), nullptr);
    EXPECT_EQ(reply.GetErrorText(), "The central topic cannot have a callout");
}

TEST_F(CktScriptModelObjectsTest, ShapesFollowTheTableOfEachKind)
{
    CktTopic* topic = Add(m_central, u"Topic");
    CktScriptTopic wrapper(topic);
    // The image shape becomes the rectangle, which reads back as the rectangle.
    EXPECT_EQ(Set(wrapper, "subTopicShape", ScriptModelCode("Ts09")), 0);
    // Reads the stored number through the command, past the wrapper, to show that Ts09 was turned
    // into 3 when written and not merely when read.
    EXPECT_EQ(CktTopicShapeCommand(m_document.get(), topic).GetSubTopicShape(), 3);
    EXPECT_EQ(CodeOfValue(Get(wrapper, "shape")), "Ts03");
    EXPECT_EQ(Set(wrapper, "subTopicShape", ScriptModelCode("None")), 0);
    EXPECT_EQ(CodeOfValue(Get(wrapper, "shape")), "None");
    // A callout has no rounded rectangle; a sub-topic has no thought bubble.
    const std::string before = Xml();
    // These lines ask only for some error, whichever it is. The XML comparison after them carries
    // the rule that a refused shape leaves the map untouched.
    EXPECT_NE(Set(wrapper, "calloutShape", ScriptModelCode("Ts04")), 0);
    EXPECT_NE(Set(wrapper, "subTopicShape", ScriptModelCode("Ts13")), 0);
    EXPECT_NE(Set(wrapper, "subTopicShape", ScriptModelCode("Ts15")), 0);
    EXPECT_EQ(Xml(), before);
    // A callout stored as Highlight (7) reads as Ts14.
    CktScriptReply reply;
    CktTopic* callout = wrapper.CreateCallout({}, &reply);
    ASSERT_NE(callout, nullptr);
    CktScriptTopic calloutWrapper(callout);
    EXPECT_EQ(calloutWrapper.GetParentObject(), topic);
    EXPECT_EQ(wrapper.GetCallouts().size(), 1u);
    EXPECT_EQ(Set(calloutWrapper, "calloutShape", ScriptModelCode("Ts14")), 0);
    // Script codes and stored numbers need not match: Ts14 is stored as 7 for a callout, while
    // Ts03 is stored as 3 for a sub-topic. The digits of a code can't be used as the stored value
    // without the table.
    EXPECT_EQ(CktTopicShapeCommand(m_document.get(), callout).GetCalloutShape(), 7);
    EXPECT_EQ(CodeOfValue(Get(calloutWrapper, "shape")), "Ts14");
    // Auto gives the style's shape and margins back.
    EXPECT_EQ(Set(wrapper, "leftMargin", 9.0f), 0);
    EXPECT_EQ(Set(wrapper, "subTopicShape", ScriptModelCode("Auto")), 0);
    EXPECT_TRUE(CktTopicShapeCommand(m_document.get(), topic).IsSubTopicShapeDefault());
}

TEST_F(CktScriptModelObjectsTest, LayoutEnumeratorsAndDistancesRoundTrip)
{
    CktScriptTopic wrapper(Add(m_central, u"Topic"));
    EXPECT_EQ(Set(wrapper, "topicHorizontalAlignment", ScriptModelCode("tHa4")), 0);
    EXPECT_EQ(CodeOfValue(Get(wrapper, "topicHorizontalAlignment")), "tHa4");
    // A code may also arrive as plain text of four characters. It reads back as a code, not as
    // text.
    EXPECT_EQ(Set(wrapper, "textCapitalization", std::string("tCp3")), 0);
    EXPECT_EQ(CodeOfValue(Get(wrapper, "textCapitalization")), "tCp3");
    // A whole number is accepted where a float is kept, and reads back as a float.
    EXPECT_EQ(Set(wrapper, "padding", 3), 0);
    EXPECT_EQ(std::get<float>(Get(wrapper, "padding")), 3.0f);
    EXPECT_EQ(Set(wrapper, "distanceBetweenSiblings", 6.5f), 0);
    EXPECT_EQ(std::get<float>(Get(wrapper, "distanceBetweenSiblings")), 6.5f);
    // Text that is no number fails as a wrong kind of value, -1700. A well-formed code that a
    // property doesn't know gets -1703 instead.
    EXPECT_EQ(Set(wrapper, "padding", std::string("wide")), -1700);
}

TEST_F(CktScriptModelObjectsTest, ViewStateOfATopicUnderACollapsedParent)
{
    CktTopic* parent = Add(m_central, u"Parent");
    CktTopic* child = Add(parent, u"Child");
    CktScriptTopic parentWrapper(parent);
    CktScriptTopic childWrapper(child);
    EXPECT_TRUE(std::get<bool>(Get(childWrapper, "visible")));
    EXPECT_EQ(Set(parentWrapper, "collapsed", true), 0);
    // Collapsing the parent hides the child without filtering it: "visible" turns false while
    // "filtered" stays false, so one can't be derived from the other.
    EXPECT_FALSE(std::get<bool>(Get(childWrapper, "visible")));
    EXPECT_FALSE(std::get<bool>(Get(childWrapper, "filtered")));
    Select({parent});
    EXPECT_TRUE(std::get<bool>(Get(parentWrapper, "isSelected")));
    EXPECT_FALSE(std::get<bool>(Get(childWrapper, "isSelected")));
    EXPECT_FALSE(std::get<bool>(Get(childWrapper, "bookmark")));
    // A topic without a label answers the empty alternative, not an empty string, so scripts can
    // tell a missing value from a blank one.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(childWrapper, "label")));
}

TEST_F(CktScriptModelObjectsTest, AttachmentNamesStopAtFifteen)
{
    CktTopic* topic = Add(m_central, u"Files");
    const std::string folder = ThoughtLoomTest::MakeTestFolder("scriptattachments");
    std::vector<CString> paths;
    // Twenty files go past the limit of fifteen by five, so the test fails if the limit moves or
    // disappears.
    for (int index = 1; index <= 20; ++index) {
        const std::string path = folder + "/file" + std::to_string(index) + ".txt";
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the command reads it.
        std::ofstream(path) << index;
        paths.push_back(CString(path.c_str()));
    }
    // The command is given the document and the paths but no topic, so the selection has to name
    // the target before it runs.
    Select({topic});
    CktAddAttachmentFromFileCommand add(m_document.get());
    add.SetFilePaths(paths);
    Run(&add);
    ASSERT_TRUE(add.GetSucceeded());
    // The list is cut at its end and keeps the order of adding: file1 to file15 are named, file16
    // to file20 are not.
    const std::vector<std::string> names = CktScriptTopic(topic).GetAttachmentNames();
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names.front(), "file1.txt");
    EXPECT_EQ(names.back(), "file15.txt");
}

TEST_F(CktScriptModelObjectsTest, BoundaryIsMadeOnceAndKeepsItsValuesAndSummaryTopic)
{
    CktTopic* topic = Add(m_central, u"Topic");
    CktScriptTopic wrapper(topic);
    CktScriptReply reply;
    EXPECT_EQ(CktScriptTopic(m_central).CreateBoundary({}, &reply), nullptr);
    EXPECT_EQ(reply.GetErrorText(), "The central topic cannot have a boundary");
    reply.Clear();
    // The record is applied during creation, so the colour can be read from the new boundary
    // without a further call.
    CktBoundary* boundary = wrapper.CreateBoundary({{"fillColor", ScriptModelCode("None")}}, &reply);
    ASSERT_NE(boundary, nullptr);
    EXPECT_FALSE(reply.HasError()) << reply.GetErrorText();
    EXPECT_EQ(wrapper.GetBoundary(), boundary);
    // The second attempt must leave this state as it is: the existing boundary is neither replaced
    // nor given new values.
    const std::string withBoundary = Xml();
    EXPECT_EQ(wrapper.CreateBoundary({}, &reply), nullptr);
    EXPECT_EQ(reply.GetErrorText(), "The specified topic already has a boundary");
    EXPECT_EQ(Xml(), withBoundary);

    CktScriptBoundary boundaryWrapper(boundary);
    EXPECT_EQ(CodeOfValue(Get(boundaryWrapper, "fillColor")), "None");
    // "None" is stored as colour 0, whose alpha is zero as well.
    EXPECT_EQ(CktColorCommand(m_document.get(), boundary).GetFillColor(), 0u);
    EXPECT_EQ(boundaryWrapper.GetTopic(), topic);
    EXPECT_EQ(Set(boundaryWrapper, "shape", ScriptModelCode("Bs11")), 0);
    EXPECT_EQ(CktBoundaryShapeCommand(m_document.get(), boundary).GetBoundaryShape(), 11);
    EXPECT_EQ(CodeOfValue(Get(boundaryWrapper, "shape")), "Bs11");
    // Bs12 has the right prefix but a number the property doesn't take. It is refused, not
    // clamped, so the shape still reads Bs11 below.
    EXPECT_EQ(Set(boundaryWrapper, "shape", ScriptModelCode("Bs12")), -1703);
    EXPECT_EQ(Set(boundaryWrapper, "lineDash", std::string("zzzz")), -1703);
    EXPECT_EQ(CodeOfValue(Get(boundaryWrapper, "shape")), "Bs11");
    // A component above 1 and a value that is no colour at all both answer 6. Boundary colours
    // don't use the -1700 that a topic's padding gives for a wrong kind.
    EXPECT_EQ(Set(boundaryWrapper, "lineColor", SktScriptColor{2.0f, 0.0f, 0.0f, 1.0f}), 6);
    EXPECT_EQ(Set(boundaryWrapper, "lineColor", 5), 6);

    CktTopic* summary = boundaryWrapper.CreateCallout({}, &reply);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(boundaryWrapper.GetCallout(), summary);
    EXPECT_EQ(boundaryWrapper.CreateCallout({}, &reply), nullptr);
    EXPECT_EQ(reply.GetErrorText(), "The boundary already has a callout topic");
    // The "callout" key doesn't take text. The empty value is accepted and removes the summary
    // topic, which is why GetCallout answers null afterwards.
    EXPECT_EQ(Set(boundaryWrapper, "callout", std::string("x")), 6);
    EXPECT_EQ(Set(boundaryWrapper, "callout", std::monostate()), 0);
    EXPECT_EQ(boundaryWrapper.GetCallout(), nullptr);
}

TEST_F(CktScriptModelObjectsTest, TaskValuesConvertAndRefuseOutOfRangeNumbers)
{
    CktTopic* topic = Add(m_central, u"Task");
    CktScriptTask task(topic);
    const CTime start(2026, 3, 3, 10, 0, 0, -1);
    EXPECT_EQ(Set(task, "startDate", SktScriptDate{start.GetTime()}), 0);
    EXPECT_EQ(Set(task, "hasDueDate", true), 0);
    // Switching the due date on without giving one derives it from the start: the same time one
    // day later, 86400 seconds.
    EXPECT_EQ(std::get<SktScriptDate>(Get(task, "dueDate")).m_seconds, start.GetTime() + 86400.0);

    // Changing the units keeps the count and rescales the total. Under TDu2, 16 hours are 2 units
    // of 8; under TDu3 the count stays 2 with 40 hours to a unit, so "duration" becomes 80.
    // Reading both keys shows which of the two was preserved.
    EXPECT_EQ(Set(task, "durationUnits", ScriptModelCode("TDu2")), 0);
    EXPECT_EQ(Set(task, "duration", 16), 0);
    EXPECT_EQ(Set(task, "durationUnits", ScriptModelCode("TDu3")), 0);
    EXPECT_EQ(std::get<int32_t>(Get(task, "duration")), 80);
    EXPECT_EQ(std::get<int32_t>(Get(task, "durationInCurrentUnits")), 2);
    // Both keys refuse a negative number, but with different errors: 6 for the total and -1702 for
    // the count in units.
    EXPECT_EQ(Set(task, "duration", -1), 6);
    EXPECT_EQ(Set(task, "durationInCurrentUnits", -1), -1702);

    struct Case {
        const char* key;
        CktScriptValue value;
        int32_t error;
    };
    // Tries the values just inside and just outside each range: percentages stop at 100,
    // priorities run from 1 to 9. The accepted 100 has to stay last, since the next check reads
    // the completion code it leaves behind.
    for (const Case& c : {Case{"percentComplete", 101, -1702}, Case{"percentComplete", -1, -1702},
                          Case{"priority", 0, 6}, Case{"priority", 10, 6}, Case{"priority", 9, 0},
                          Case{"percentComplete", 100, 0}}) {
        EXPECT_EQ(Set(task, c.key, c.value), c.error) << c.key;
    }
    // The codes follow the percentage but are not its tens: 100 reads as tC09, while writing tC05
    // gives 50.
    EXPECT_EQ(CodeOfValue(Get(task, "complete")), "tC09");
    EXPECT_EQ(Set(task, "complete", ScriptModelCode("tC05")), 0);
    EXPECT_EQ(std::get<int32_t>(Get(task, "percentComplete")), 50);
    // Priority is removed with the code "None", not with the number 0, which the table above
    // refuses.
    EXPECT_EQ(Set(task, "priority", ScriptModelCode("None")), 0);
    EXPECT_EQ(CodeOfValue(Get(task, "priority")), "None");
    // Writing an empty text is accepted and reads back as an empty text, whereas "categories",
    // never written, reads as no value.
    EXPECT_EQ(Set(task, "resources", std::string()), 0);
    EXPECT_EQ(std::get<std::string>(Get(task, "resources")), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(task, "categories")));
}

TEST_F(CktScriptModelObjectsTest, DurationInUnitsOnATaskWithoutUnitsStoresHours)
{
    CktScriptTask task(Add(m_central, u"Task"));
    // With no units set, one unit counts as one hour: 2 is stored as a duration of 2, and the
    // units then read as TDu1.
    EXPECT_EQ(Set(task, "durationInCurrentUnits", 2), 0);
    EXPECT_EQ(std::get<int32_t>(Get(task, "duration")), 2);
    EXPECT_EQ(CodeOfValue(Get(task, "durationUnits")), "TDu1");
}

TEST_F(CktScriptModelObjectsTest, RelationshipEndsControlPointsAndCallouts)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktTopic* c = Add(m_central, u"C");
    CktInsertRelationshipCommand insert(m_document.get(), a, b);
    // Leaves the callout list empty, so the counts checked further down include only callouts this
    // test adds.
    insert.SetAddCallout(false);
    Run(&insert);
    CktScriptRelationship wrapper(insert.GetNewRelationship());
    ASSERT_NE(wrapper.GetRelationship(), nullptr);
    // Ends are numbered from 1, not 0: 1 is the topic the line starts at and 2 the one it leads
    // to.
    EXPECT_EQ(wrapper.GetConnectedObject(1), a);
    EXPECT_EQ(wrapper.GetConnectedObject(2), b);
    const std::string before = Xml();
    // B is already at end 2. Putting it at end 1 too would tie the relationship to one topic
    // twice, so the call is ignored and the map keeps its XML.
    wrapper.SetConnectedObject(b, 1);
    EXPECT_EQ(Xml(), before);
    wrapper.SetConnectedObject(c, 1);
    EXPECT_EQ(wrapper.GetConnectedObject(1), c);

    wrapper.SetControlPoints({1.5f, -2.0f, 30.0f, 4.25f});
    // These floats are exact in binary, so plain equality works. The extra parentheses keep the
    // commas inside the braces and the template from splitting the macro's arguments.
    EXPECT_EQ(wrapper.GetControlPoints(), (std::array<float, 4>{1.5f, -2.0f, 30.0f, 4.25f}));
    // Placing the control points by hand turns automatic routing off.
    EXPECT_FALSE(wrapper.GetRelationship()->GetAutoRoute());

    EXPECT_EQ(Set(wrapper, "lineShape", ScriptModelCode("Ls02")), 0);
    EXPECT_EQ(CodeOfValue(Get(wrapper, "lineShape")), "Ls02");
    EXPECT_EQ(Set(wrapper, "endingArrowhead", ScriptModelCode("Rs02")), 0);
    EXPECT_EQ(CodeOfValue(Get(wrapper, "endingArrowhead")), "Rs02");
    // Each key is tried with every code, so a code must fail both under its own prefix with an
    // unknown number, as Ls05 does for "lineShape", and under the prefix of another property.
    for (const char* key : {"lineShape", "endingArrowhead", "lineDash"}) {
        for (const char* code : {"zzzz", "Ls05", "Rs07", "Dp09", "Rs00"})
            EXPECT_EQ(Set(wrapper, key, std::string(code)), -1703) << key << " " << code;
    }
    EXPECT_EQ(CodeOfValue(Get(wrapper, "lineShape")), "Ls02");

    CktScriptReply reply;
    CktTopic* callout = wrapper.CreateCallout({}, &reply);
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(CktScriptTopic(callout).GetParentObject(), wrapper.GetRelationship());
    // Moving a topic before the first callout.
    ASSERT_TRUE(wrapper.InsertInCallouts(a, 0, &reply)) << reply.GetErrorText();
    ASSERT_EQ(wrapper.GetCallouts().size(), 2u);
    EXPECT_EQ(Text(wrapper.GetCallouts()[0]), "A");
    // The central topic is refused here with 4, though CanBecomeCallout answers -1 for it. The two
    // calls don't share their numbers.
    EXPECT_FALSE(wrapper.InsertInCallouts(m_central, 0, &reply));
    EXPECT_EQ(reply.GetErrorNumber(), 4);
    // Two callouts exist, at 0 and 1. An index past the end is ignored without an error.
    wrapper.RemoveCalloutAtIndex(5);
    EXPECT_EQ(wrapper.GetCallouts().size(), 2u);

    // Lists: a move keeps a callout already in place and can replace the one at the index; a
    // clone copies topics only, with the properties, and reports the rest.
    CktTopic* d = Add(m_central, u"D");
    // A copy of the list as it stands, A followed by the first callout, since the moves below
    // change the list itself.
    const std::vector<CktTopic*> two = wrapper.GetCallouts();
    // A is already at index 0 and stays there, D goes to index 1, and the central topic is skipped
    // without stopping the rest. The old callout moves to index 2, which makes three.
    wrapper.MoveIntoCallouts({two[0], d, m_central}, 0, false);
    ASSERT_EQ(wrapper.GetCallouts().size(), 3u);
    EXPECT_EQ(Text(wrapper.GetCallouts()[0]), "A");
    EXPECT_EQ(Text(wrapper.GetCallouts()[1]), "D");
    CktTopic* e = Add(m_central, u"E");
    // With the last argument true, E takes the place of the callout at index 2, so the count stays
    // at three.
    wrapper.MoveIntoCallouts({e}, 2, true);
    ASSERT_EQ(wrapper.GetCallouts().size(), 3u);
    EXPECT_EQ(Text(wrapper.GetCallouts()[2]), "E");
    CktScriptReply cloned;
    // C is copied to index 1 and the relationship is reported as -1705. That error doesn't undo
    // the copy: the answer holds the one new topic, a different object from C, and the list grows
    // to four.
    const std::vector<CktTopic*> copies =
        wrapper.CloneIntoCallouts({c, wrapper.GetRelationship()}, 1, {{"leftMargin", 6.5f}}, &cloned);
    EXPECT_EQ(cloned.GetErrorNumber(), -1705);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Text(copies[0]), "C");
    EXPECT_NE(copies[0], c);
    ASSERT_EQ(wrapper.GetCallouts().size(), 4u);
    EXPECT_EQ(wrapper.GetCallouts()[1], copies[0]);
    CktScriptTopic copy(copies[0]);
    EXPECT_EQ(std::get<float>(Get(copy, "leftMargin")), 6.5f);

    // Lookup by identifier across the map answers relationships only.
    const CktScriptDocument document(m_document.get());
    CktScriptReply lookup;
    EXPECT_EQ(document.GetRelationshipWithUniqueId(wrapper.GetUniqueId(), &lookup), wrapper.GetRelationship());
    EXPECT_FALSE(lookup.HasError());
    const std::string topicId = CktScriptTopic(a).GetUniqueId();
    // One identifier belongs to a topic that does exist in the map, the other can't be an
    // identifier at all. Both get the same answer, so a script can't mistake a topic for a
    // relationship.
    for (const std::string& bad : {topicId, std::string("not an id")}) {
        CktScriptReply refused;
        EXPECT_EQ(document.GetRelationshipWithUniqueId(bad, &refused), nullptr) << bad;
        EXPECT_EQ(refused.GetErrorNumber(), -1728);
        EXPECT_EQ(refused.GetErrorText(), "The relationship with id \"" + bad + "\" does not exist");
    }
}

TEST_F(CktScriptModelObjectsTest, HyperlinkAddressIsStoredOnItsTopicOnlyAndDeleted)
{
    CktTopic* topic = Add(m_central, u"Link");
    CktTopic* other = Add(m_central, u"Other");
    // Another topic is selected on purpose. If writing the address went by the selection, it would
    // land on Other and the later check of otherLink would fail.
    Select({other});
    CktScriptHyperlink link(topic);
    EXPECT_TRUE(std::get<bool>(Get(link, "empty")));
    EXPECT_EQ(Set(link, "address", std::string("https://example.org/a")), 0);
    EXPECT_EQ(std::get<std::string>(Get(link, "address")), "https://example.org/a");
    CktScriptTopic topicWrapper(topic);
    EXPECT_EQ(std::get<std::string>(Get(topicWrapper, "hyperlinkURL")), "https://example.org/a");
    CktScriptHyperlink otherLink(other);
    EXPECT_TRUE(std::get<bool>(Get(otherLink, "empty")));
    // Keys of another kind of link and the stubs change nothing.
    const std::string before = Xml();
    // Both settings answer 0 although nothing is stored, so a script that sets them carries on.
    EXPECT_EQ(Set(link, "bookmark", std::string("x")), 0);
    EXPECT_EQ(Set(link, "target", std::string("_blank")), 0);
    EXPECT_EQ(Xml(), before);
    link.Delete();
    EXPECT_TRUE(std::get<bool>(Get(link, "empty")));
    // After deletion the address reads as an empty text, not as a missing value.
    EXPECT_EQ(std::get<std::string>(Get(link, "address")), "");
}

TEST_F(CktScriptModelObjectsTest, ZoomSelectionAndTaskVisibilityOfTheDocument)
{
    CktScriptDocument document(m_document.get());
    CktScriptReply reply;
    // Covers both ends of the range and finishes on 124, the level the refused values below must
    // leave in place.
    for (const int64_t percent : {10, 400, 124}) {
        EXPECT_TRUE(document.Zoom(percent, &reply)) << percent;
        EXPECT_EQ(document.GetZoomLevel(), percent);
    }
    for (const int64_t percent : {9, 401, -5}) {
        EXPECT_FALSE(document.Zoom(percent, &reply));
        EXPECT_EQ(reply.GetErrorText(), "Zoom magnifications should be between 10 and 400");
        EXPECT_EQ(document.GetZoomLevel(), 124);
    }
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    document.DeselectAll();
    EXPECT_TRUE(document.GetSelection().empty());
    Select({a});
    document.Select({b});
    // Selecting from a script adds to what is already selected: B joins A instead of replacing it,
    // in the order of selection.
    EXPECT_EQ(document.GetSelection(), (std::vector<CktDataModelObject*>{a, b}));
    document.SelectAll();
    // The central topic counts as well, so A and B make three.
    EXPECT_EQ(document.GetSelection().size(), 3u);
    EXPECT_TRUE(document.ShowsTaskInformation());
}

}  // namespace
