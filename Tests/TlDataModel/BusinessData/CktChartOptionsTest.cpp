// Chart options of a table: the values they take when made or read without them, emptiness,
// enumeration texts, copying and emptying, and the preview picture.
#include "AttributeBoxTestSupport.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktChartAxesOptionsProperty.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktMap.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapContentTestSupport.h"
#include "MapModel/MapModelTestSupport.h"

#include <string>

namespace TlDataModelTest {
namespace {

// Exercises the chart options that hang below a topic's table: general options, one set for each
// axis, series shapes and a preview picture. Options are either made on a topic inside a document
// map or read from a fragment of XML, and are then judged by their values, by which values are
// null and by the text they are written as. A thread through the tests is the difference between a
// default, which is present but does not make its options worth writing, and an absent value.
// Edits that must survive undo and redo go through ExpectUndoAndRedo on the map.
class ChartOptionsTest : public MapModelTest {
protected:
    // The topic is added below the map's central topic, so the XML of the map contains its chart
    // and edits to it can be undone through the map.
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
    }

    // Walks down from the topic at each call. The tests call it again inside an undoable edit and
    // after undo and redo, so they do not depend on a pointer taken before.
    CktChartBusinessDataGroupProperty* Chart(CktTopic* topic)
    {
        return topic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetChartBusinessDataGroupProperty();
    }

    // A topic read with the chart group's content.
    CktTopic* ReadChart(const std::string& content)
    {
        // The content is placed inside the chart group, which sits in the table group of the
        // business data group; callers pass only the option elements.
        const std::string group = "<ap:BusinessDataGroup><ap:TableBusinessDataGroup><ap:ChartBusinessDataGroup>" + content
                                  + "</ap:ChartBusinessDataGroup></ap:TableBusinessDataGroup></ap:BusinessDataGroup>";
        // The cast gives null when no topic was read. Null is then returned untracked, which is
        // why callers assert on the result before using it.
        auto* topic = dynamic_cast<CktTopic*>(ReadTestTopicWithBusinessData(m_pMapContext, group.c_str()));
        if (topic != nullptr)
            Track(topic);
        return topic;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
};

// Follows fresh options from their defaults to the first change that makes each of them worth
// writing.
TEST_F(ChartOptionsTest, NewOptionsHoldTheirDefaultsOnlyAndAreEmpty)
{
    CktChartBusinessDataGroupProperty* chart = Chart(m_pTopic);
    CktGeneralChartOptionsProperty* general = chart->GetGeneralChartOptionsProperty();
    EXPECT_EQ(kPaletteTypePaletteDefault, general->m_paletteType.GetValue());
    EXPECT_EQ(kChartStackedTypeSideBySide, general->m_chartStackedType.GetValue());
    EXPECT_EQ(kAxesStyleTypeThreeDimensional, general->m_axesStyleType.GetValue());
    EXPECT_EQ(0x00EEEEEEU, general->m_backgroundColor.GetValue());
    EXPECT_EQ(0x00FFFFFFU, general->m_chartBoxColor.GetValue());
    // Defaults are real, present values. The options are nevertheless empty further down, so
    // IsEmpty has to look at whether a value differs from its default and not merely at whether it
    // is present.
    EXPECT_FALSE(general->m_paletteType.IsNull() || general->m_backgroundColor.IsNull() || general->m_chartBoxColor.IsNull());
    // These have no default and start out absent.
    EXPECT_TRUE(general->m_threeDimensional.IsNull() && general->m_cluster.IsNull() && general->m_title.IsNull());
    CktChartAxesOptionsProperty* x = chart->GetChartXAxesOptionsProperty();
    EXPECT_EQ(kTickMarkTypeNone, x->m_tickMarkType.GetValue());
    EXPECT_EQ(kAxesTitleFormatTypeNone, x->m_axesTitleFormat.GetValue());
    EXPECT_TRUE(x->m_decimalPlaces.IsNull() && x->m_minimumValue.IsNull() && x->m_minorStep.IsNull());
    CktChartSeriesShapesOptionsProperty* series = chart->GetChartSeriesShapesOptionsProperty();
    EXPECT_EQ(kGroupByTypeColumns, series->m_groupBy.GetValue());
    EXPECT_EQ(kSeriesStyleTypeBar, series->m_seriesStyle.GetValue());
    EXPECT_EQ(kBarStyleTypeSquare, series->m_barStyle.GetValue());
    EXPECT_EQ(kPointShapeTypeNone, series->m_pointShape.GetValue());
    EXPECT_TRUE(general->IsEmpty() && x->IsEmpty() && series->IsEmpty());
    EXPECT_TRUE(chart->IsMandatory());

    // A value of its own, or a default changed, makes an options property worth writing.
    general->m_title.SetValue(CString());
    // The title is an empty string, but it is present, and that alone is enough.
    EXPECT_FALSE(general->IsEmpty());
    // Removed again so that the next check rests on the background colour alone.
    general->m_title.SetNull();
    // Zero differs from the default 0x00EEEEEE, so it counts as a change even though it is zero.
    general->m_backgroundColor.SetValue(0);
    EXPECT_FALSE(general->IsEmpty());
    // False still counts, because the zero line has no default to be equal to.
    x->m_zeroLine.SetValue(false);
    EXPECT_FALSE(x->IsEmpty());
    series->m_pointShape.SetValue(kPointShapeTypeStacked);
    EXPECT_FALSE(series->IsEmpty());
    const std::string text = XmlText(m_pMap);
    EXPECT_NE(std::string::npos, text.find("PointShape=\"urn:corvane:Stacked\"")) << text;
    EXPECT_NE(std::string::npos, text.find("BackgroundColor=\"00000000\"")) << text;
    // Options that hold only their defaults are not written.
    EXPECT_EQ(std::string::npos, text.find("ChartYAxesOptions")) << text;
}

// The three elements name only a title, a label flag and a gap width. Reading fills in the
// defaults beside them, and because each element now has a value of its own, those defaults are
// written out with it.
TEST_F(ChartOptionsTest, OptionsReadWithoutTheirDefaultsTakeThemAndWriteThem)
{
    CktTopic* topic = ReadChart("<ap:GeneralChartOptions Title=\"Sales\"/><ap:ChartYAxesOptions ShowLabels=\"true\"/>"
                                "<ap:ChartSeriesShapesOptions GapWidth=\"1.5\"/>");
    ASSERT_NE(nullptr, topic);
    CktGeneralChartOptionsProperty* general = Chart(topic)->GetGeneralChartOptionsProperty();
    EXPECT_EQ("Sales", Utf8Of(general->m_title.GetValue()));
    EXPECT_EQ(kPaletteTypePaletteDefault, general->m_paletteType.GetValue());
    const std::string text = XmlText(topic);
    // None of these attributes stood in the text that was read. Colours come out as eight
    // lower-case hexadecimal digits, so 0x00EEEEEE becomes 00eeeeee.
    for (const char* expected :
         {"PaletteType=\"urn:corvane:PaletteDefault\"", "ChartStackedType=\"urn:corvane:SideBySide\"",
          "AxesStyleType=\"urn:corvane:ThreeDimensional\"", "BackgroundColor=\"00eeeeee\"", "ChartBoxColor=\"00ffffff\"",
          "TickMarkType=\"urn:corvane:None\"", "AxesTitleFormat=\"urn:corvane:None\"", "GroupBy=\"urn:corvane:Columns\"",
          "SeriesStyle=\"urn:corvane:Bar\"", "BarStyle=\"urn:corvane:Square\"", "PointShape=\"urn:corvane:None\""})
        EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
    // The X axis had no element in the input, and defaults alone do not bring one into the output.
    EXPECT_EQ(std::string::npos, text.find("ChartXAxesOptions")) << text;
}

TEST_F(ChartOptionsTest, EnumerationTextsReadToTheirValuesAndUnknownOnesAreKept)
{
    // Known texts give their own value; unknown ones give the default, as Rainbow gives
    // PaletteDefault and Radar gives Bar. The lower-case "bar" also gives Bar, and the later
    // search for the text, which is case-sensitive, shows that it is not rewritten as "Bar".
    const struct {
        const char* attribute;
        // Chooses the element the attribute is put in: the general options when true, the series
        // shapes when false.
        bool general;
        // A plain integer, because the cases draw on three different enumerations.
        int32_t value;
    } cases[] = {
        {"PaletteType=\"urn:corvane:Sephia\"", true, kPaletteTypeSephia},
        {"ChartStackedType=\"urn:corvane:Stacked100Percent\"", true, kChartStackedTypeStacked100Percent},
        {"PaletteType=\"urn:corvane:Rainbow\"", true, kPaletteTypePaletteDefault},
        {"SeriesStyle=\"urn:corvane:Pyramid\"", false, kSeriesStyleTypePyramid},
        {"SeriesStyle=\"urn:corvane:Radar\"", false, kSeriesStyleTypeBar},
        {"SeriesStyle=\"urn:corvane:bar\"", false, kSeriesStyleTypeBar},
    };
    for (const auto& c : cases) {
        const std::string element = c.general ? "GeneralChartOptions" : "ChartSeriesShapesOptions";
        CktTopic* topic = ReadChart("<ap:" + element + " " + c.attribute + "/>");
        ASSERT_NE(nullptr, topic) << c.attribute;
        CktChartBusinessDataGroupProperty* chart = Chart(topic);
        // rfind with position 0 tests whether the attribute starts with "Palette". Any other
        // general attribute is read as the stacked type, so a case for a third general attribute
        // needs a branch of its own here.
        const int32_t read = c.general ? (std::string(c.attribute).rfind("Palette", 0) == 0
                                              ? int32_t(chart->GetGeneralChartOptionsProperty()->m_paletteType.GetValue())
                                              : int32_t(chart->GetGeneralChartOptionsProperty()->m_chartStackedType.GetValue()))
                                       : int32_t(chart->GetChartSeriesShapesOptionsProperty()->m_seriesStyle.GetValue());
        EXPECT_EQ(c.value, read) << c.attribute;
        // Written back as read, also where the text is unknown and the value is the default.
        EXPECT_NE(std::string::npos, XmlText(topic).find(c.attribute)) << c.attribute;
    }
}

// An unknown text is kept beside the value it falls back to, so copying options must carry both.
TEST_F(ChartOptionsTest, UndoGivesBackAnUnknownTextThatWasRead)
{
    CktTopic* topic = ReadChart("<ap:ChartSeriesShapesOptions SeriesStyle=\"urn:corvane:Radar\" GapWidth=\"2\"/>");
    ASSERT_NE(nullptr, topic);
    CktChartSeriesShapesOptionsProperty* series = Chart(m_pTopic)->GetChartSeriesShapesOptionsProperty();
    // Copies from the topic that was read into the one in the map; the next check finds Radar in
    // the map's XML, although the value it reads as is Bar.
    series->SetFrom(Chart(topic)->GetChartSeriesShapesOptionsProperty());
    EXPECT_NE(std::string::npos, XmlText(m_pMap).find("SeriesStyle=\"urn:corvane:Radar\""));
    // Undo copies the options back: the text comes back with its value.
    ExpectUndoAndRedo(m_pMap, [&] { Chart(m_pTopic)->GetChartSeriesShapesOptionsProperty()->m_seriesStyle.SetValue(kSeriesStyleTypeLine); });
}

// Also separates two kinds of content in the chart group: Empty clears the options but leaves the
// preview picture alone.
TEST_F(ChartOptionsTest, TheTwoAxesAreSeparateAndEmptyingKeepsThePicture)
{
    CktChartBusinessDataGroupProperty* chart = Chart(m_pTopic);
    chart->GetChartXAxesOptionsProperty()->m_title.SetValue(CString(u"Months"));
    chart->GetChartYAxesOptionsProperty()->m_maximumValue.SetValue(100.0F);
    chart->GetChartYAxesOptionsProperty()->m_decimalPlaces.SetValue(2);
    // Each axis was given values the other was not, so a shared object would show up here as a
    // value that is not null.
    EXPECT_TRUE(chart->GetChartXAxesOptionsProperty()->m_maximumValue.IsNull());
    EXPECT_TRUE(chart->GetChartYAxesOptionsProperty()->m_title.IsNull());
    chart->GetGeneralChartOptionsProperty()->m_cluster.SetValue(true);
    chart->GetChartSeriesShapesOptionsProperty()->m_showPointLabels.SetValue(true);
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "PIC chart 4 3");
    chart->GetChartPreviewImageProperty()->SetData(bytes);
    std::string text = XmlText(m_pMap);
    EXPECT_NE(std::string::npos, text.find("<ap:ChartXAxesOptions")) << text;
    // The order in the XML is fixed: X axis before Y axis, and series shapes before the picture.
    EXPECT_LT(text.find("<ap:ChartXAxesOptions"), text.find("<ap:ChartYAxesOptions"));
    EXPECT_LT(text.find("<ap:ChartSeriesShapesOptions"), text.find("<ap:ChartPreviewImage"));

    // The edit stays in force afterwards, since it is redone last; the checks below look at the
    // emptied chart.
    ExpectUndoAndRedo(m_pMap, [&] { Chart(m_pTopic)->Empty(); });
    text = XmlText(m_pMap);
    // The element names of the general, axis and series options each contain "Options", so one
    // search rules them all out, while the picture's name does not contain it.
    EXPECT_EQ(std::string::npos, text.find("Options")) << text;
    EXPECT_NE(std::string::npos, text.find("<ap:ChartPreviewImage")) << text;

    // Every value goes, defaults too, until the options are made anew.
    chart = Chart(m_pTopic);
    CktGeneralChartOptionsProperty* general = chart->GetGeneralChartOptionsProperty();
    general->m_cluster.SetValue(true);
    // Called for its effect: asking for the Y axis options makes them if need be, with their
    // default tick mark, so that Empty has something to clear.
    chart->GetChartYAxesOptionsProperty();
    chart->Empty();
    // Emptying is not a return to the defaults. The palette type, which new options hold as a
    // present value, is now null.
    EXPECT_TRUE(general->m_cluster.IsNull() && general->m_paletteType.IsNull() && general->m_backgroundColor.IsNull());
    // The getter hands back the emptied options and does not make new ones, whose tick mark would
    // be present as kTickMarkTypeNone.
    EXPECT_TRUE(chart->GetChartYAxesOptionsProperty()->m_tickMarkType.IsNull());
    EXPECT_FALSE(chart->GetChartPreviewImageProperty()->IsDataNull());
}

// Emptying must not bring options into being. The picture is added afterwards to give the chart
// group some content to write.
TEST_F(ChartOptionsTest, EmptyingAChartGroupWithoutOptionsMakesNone)
{
    CktChartBusinessDataGroupProperty* chart = Chart(m_pTopic);
    chart->Empty();
    CktXmlByteArray bytes;
    FillTestBytes(bytes, "PIC");
    chart->GetChartPreviewImageProperty()->SetData(bytes);
    EXPECT_EQ(std::string::npos, XmlText(m_pMap).find("Options"));
}

// A copy replaces the whole set of values: what the source lacks is removed from the target and
// not left as it was.
TEST_F(ChartOptionsTest, CopiedGeneralOptionsTakeTheOthersValuesAndAbsences)
{
    CktGeneralChartOptionsProperty* target = Chart(m_pTopic)->GetGeneralChartOptionsProperty();
    target->m_title.SetValue(CString(u"old"));
    CktGeneralChartOptionsProperty* source = CktGeneralChartOptionsProperty::New(m_pMapContext);
    Track(source);
    // The target still holds the default box colour, so this checks that an absence wins over a
    // default that is present.
    source->m_chartBoxColor.SetNull();
    source->m_backgroundColor.SetValue(0x00123456);
    source->m_threeDimensional.SetValue(true);
    ExpectUndoAndRedo(m_pMap, [&] { Chart(m_pTopic)->GetGeneralChartOptionsProperty()->SetFrom(source); });
    // Fetched again, as the edit has been undone and redone since the first pointer was taken.
    target = Chart(m_pTopic)->GetGeneralChartOptionsProperty();
    // The target's "old" title is gone, because the source never had one.
    EXPECT_TRUE(target->m_title.IsNull());
    EXPECT_TRUE(target->m_chartBoxColor.IsNull());
    EXPECT_EQ(0x00123456U, target->m_backgroundColor.GetValue());
    EXPECT_TRUE(target->m_threeDimensional.GetValue());
}

}  // namespace
}  // namespace TlDataModelTest
