/*
 * These tests check the enumerated attribute classes against one table of expectations, held as
 * rows that pair a class's type map with its type name, default numbers and value names. Loops
 * over that table make attributes through the type map, push texts in with ReadValue, and compare
 * the stored number and the text that WriteValue gives back. The fixture owns the attributes and
 * deletes them in TearDown. Later tests take single classes to pin exact numbers, text matching
 * and the order in which a kept text gives way to a value. The last one goes through an element
 * that holds the attribute as a member.
 */
#include "CString.h"
#include "CktEnumeratedAttribute.h"
#include "CktXmlAttributeMarker.h"
#include "CktXmlContext.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlTypedComplexElement.h"
#include "DataModelTestSupport.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlClassStatics.h"
#include "CktAttachmentTypeAttribute.h"
#include "CktAttributeDataValueFormatAttribute.h"
#include "CktAttributeDataValueTypeAttribute.h"
#include "CktAxesStyleTypeAttribute.h"
#include "CktAxesTitleFormatAttribute.h"
#include "CktBarStyleAttribute.h"
#include "CktBoundaryShapeAttribute.h"
#include "CktBusinessDataTypeAttribute.h"
#include "CktCalloutFloatingTopicShapeAttribute.h"
#include "CktCellBorderTypeAttribute.h"
#include "CktChartStackedTypeAttribute.h"
#include "CktChartTickMarkTypeAttribute.h"
#include "CktConnectionShapeAttribute.h"
#include "CktCustomFormatOptionAttribute.h"
#include "CktDurationUnitAttribute.h"
#include "CktGroupByAttribute.h"
#include "CktHyperlinkSourceHandlingAttribute.h"
#include "CktHyperlinkTypeAttribute.h"
#include "CktIconTypeAttribute.h"
#include "CktImageTileOptionAttribute.h"
#include "CktImageTypeAttribute.h"
#include "CktLabelFloatingTopicShapeAttribute.h"
#include "CktLineDashStyleAttribute.h"
#include "CktLineShapeAttribute.h"
#include "CktNegativeCurrencyRepresentationAttribute.h"
#include "CktNegativeNumberRepresentationAttribute.h"
#include "CktPageOrientationAttribute.h"
#include "CktPaletteTypeAttribute.h"
#include "CktPdfChangesAllowedAttribute.h"
#include "CktPdfEncryptionLevelAttribute.h"
#include "CktPdfPageOrderAttribute.h"
#include "CktPdfPagePerSheetAttribute.h"
#include "CktPdfPrintingDocumentAttribute.h"
#include "CktPdfResolutionAttribute.h"
#include "CktPdfUnitsAttribute.h"
#include "CktPdfVersionAttribute.h"
#include "CktPointShapeAttribute.h"
#include "CktPositiveCurrencyRepresentationAttribute.h"
#include "CktSeriesStyleAttribute.h"
#include "CktStructureGrowthDirectionAttribute.h"
#include "CktSubTopicShapeAttribute.h"
#include "CktSubTopicsAlignmentAttribute.h"
#include "CktSubTopicsConnectionPointAttribute.h"
#include "CktSubTopicsConnectionStyleAttribute.h"
#include "CktSubTopicsGrowthAttribute.h"
#include "CktSubTopicsGrowthDirectionAttribute.h"
#include "CktSubTopicsShapeAttribute.h"
#include "CktSubTopicsVerticalAlignmentAttribute.h"
#include "CktSubTopicsVerticalGrowthDirectionAttribute.h"
#include "CktTableDataValueFormatAttribute.h"
#include "CktTableDataValueTypeAttribute.h"
#include "CktTaskPriorityAttribute.h"
#include "CktTextAlignmentAttribute.h"
#include "CktTextCapitalizationAttribute.h"
#include "CktTopicLayoutHorizontalAlignmentAttribute.h"
#include "CktTopicLayoutVerticalAlignmentAttribute.h"
#include "CktTopicTextAndImagePositionAttribute.h"
#include "CktTopicWidthControlAttribute.h"
#include "CktVerticalTextAlignmentAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TlDataModelAttributeTest {

using TlDataModelTest::Name;

// An element with one enumerated attribute member, "Style", as the document classes hold them.
class CktTestEnumerationOwner : public CktXmlTypedComplexElement {
    // The definitions these two declarations call for are supplied by the
    // IMPLEMENT_XML_COMPLEX_CLASS and BEGIN_XML_DIRECT_NODES blocks below. NewOwner later fills in
    // the class's type map under the name xmlSchemaTypeMapCktTestEnumerationOwner, so renaming the
    // class means changing that name as well.
    DECLARE_XML_COMPLEX_CLASS(CktTestEnumerationOwner, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    // The first template argument is the enum type callers see, the second the attribute class
    // that turns text into it. XML_DIRECT_NODE below ties the member to the name "Style", which is
    // how an AddAttribute by name ends up filling it.
    CktXmlDirectAttribute<EktSubTopicsConnectionStyle, CktSubTopicsConnectionStyleAttribute> m_style;
};

// The text here names the element's type, not the element: NewOwner makes the element itself under
// the name "Owner".
IMPLEMENT_XML_COMPLEX_CLASS(CktTestEnumerationOwner, TlDataModelTest::TestNamespaceUri,
                            u"EnumerationOwnerType")

BEGIN_XML_DIRECT_NODES(CktTestEnumerationOwner)
    XML_DIRECT_NODE(m_style, TlDataModelTest::TestNamespaceUri, u"Style")
END_XML_DIRECT_NODES()

namespace {

// What the document schemas say of every enumerated type: its name in the Primitive namespace,
// the value of a new attribute, the value an unknown text reads as, the text written for a value
// outside the table (null: none) and the value names from 1.
struct EnumerationCase {
    // The map is both the factory for the attribute under test and the object the registry is
    // expected to hold, so the tests compare it by address.
    const CktXmlSchemaTypeMap* map;
    // The name follows the schema and cannot be derived from the class name:
    // CktAttributeDataValueTypeAttribute goes with "CustomPropertyDataValueType", and
    // CktChartTickMarkTypeAttribute with "TickMarkType".
    const char* typeName;
    // Counted from 1, because the tests look up its text as names[initial - 1]. It must therefore
    // lie between 1 and names.size(); a 0 would index before the start of the vector.
    uint32_t initial;
    // Counted from 1 under the same limits as initial. It equals initial in the rows below except
    // for TaskPriority (1 and 9) and NegativeCurrencyRepresentation (1 and 2), so those two rows
    // are what tells the two numbers apart.
    uint32_t unknown;
    // Unlike the entries of names this is a complete text with its prefix, since it is compared
    // with the written text as it stands and does not pass through UrnOf.
    const char16_t* outOfTableText;
    // Bare names without the "urn:corvane:" prefix. The position carries the meaning: names[0] is
    // value 1, so a new value must be put at the position of its number, and swapping two entries
    // makes the tests fail.
    std::vector<std::string> names;
};

// The rows are built on the first call, not during static initialization, so the
// GetThisSchemaTypeMap calls run once a test is already under way. Later callers share the same
// vector by reference.
const std::vector<EnumerationCase>& EnumerationCases()
{
    // Each row gives the map, the type name, the initial value, the unknown-text value, the
    // out-of-table text and the names. In the StructureGrowthDirection row, for instance, 4 and 4
    // mean that both a new attribute and one that read an unknown text stand at "Automatic", the
    // fourth name, and nullptr means that a value such as 5 writes nothing.
    static const std::vector<EnumerationCase> cases = {
        {CktStructureGrowthDirectionAttribute::GetThisSchemaTypeMap(), "StructureGrowthDirection", 4, 4, nullptr,
         {"Left", "Right", "LeftAndRight", "Automatic"}},
        {CktSubTopicsGrowthAttribute::GetThisSchemaTypeMap(), "SubTopicsGrowth", 1, 1, nullptr,
         {"Horizontal", "Vertical"}},
        {CktSubTopicsGrowthDirectionAttribute::GetThisSchemaTypeMap(), "SubTopicsGrowthDirection", 1, 1, nullptr,
         {"AutomaticHorizontal", "Left", "Right", "LeftAndRight"}},
        {CktSubTopicsVerticalGrowthDirectionAttribute::GetThisSchemaTypeMap(), "SubTopicsVerticalGrowthDirection", 1, 1, nullptr,
         {"AutomaticVertical", "Up", "Down", "UpAndDown"}},
        {CktSubTopicsAlignmentAttribute::GetThisSchemaTypeMap(), "SubTopicsAlignment", 1, 1, nullptr,
         {"Top", "Bottom", "Center"}},
        {CktSubTopicsVerticalAlignmentAttribute::GetThisSchemaTypeMap(), "SubTopicsVerticalAlignment", 1, 1, nullptr,
         {"Left", "Right", "Middle"}},
        {CktSubTopicsShapeAttribute::GetThisSchemaTypeMap(), "SubTopicsShape", 1, 1, nullptr,
         {"Vertical", "ConvexEllipse", "ConcaveEllipse", "ConvexCorner", "ConcaveCorner", "Inclined",
          "Declined"}},
        {CktSubTopicsConnectionPointAttribute::GetThisSchemaTypeMap(), "SubTopicsConnectionPoint", 1, 1, nullptr,
         {"Center", "Outside", "Spread", "Inside"}},
        {CktSubTopicsConnectionStyleAttribute::GetThisSchemaTypeMap(), "SubTopicsConnectionStyle", 2, 2, nullptr,
         {"None", "Straight", "Arc", "Curve", "Elbow", "RoundedElbow", "ShearedElbow", "Angle"}},
        {CktTopicWidthControlAttribute::GetThisSchemaTypeMap(), "TopicWidthControl", 1, 1, nullptr,
         {"FixedWidth", "AutoWidth", "NoWrap"}},
        {CktTopicTextAndImagePositionAttribute::GetThisSchemaTypeMap(), "TopicTextAndImagePosition", 1, 1, nullptr,
         {"TextLeftImageRight", "TextRightImageLeft", "TextTopImageBottom", "TextBottomImageTop"}},
        {CktTopicLayoutHorizontalAlignmentAttribute::GetThisSchemaTypeMap(), "TopicLayoutHorizontalAlignment", 1, 1, nullptr,
         {"Left", "Center", "Right"}},
        {CktTopicLayoutVerticalAlignmentAttribute::GetThisSchemaTypeMap(), "TopicLayoutVerticalAlignment", 1, 1, nullptr,
         {"Top", "Center", "Bottom"}},
        {CktSubTopicShapeAttribute::GetThisSchemaTypeMap(), "SubTopicShape", 1, 1, nullptr,
         {"None", "Line", "Rectangle", "RoundedRectangle", "Hexagon", "Octagon", "Circle", "Oval", "Image"}},
        {CktLabelFloatingTopicShapeAttribute::GetThisSchemaTypeMap(), "LabelFloatingTopicShape", 1, 1, nullptr,
         {"None", "Rectangle", "RoundedRectangle", "Oval", "Highlight", "Image", "Hexagon", "Octagon",
          "Circle", "Line"}},
        {CktCalloutFloatingTopicShapeAttribute::GetThisSchemaTypeMap(), "CalloutFloatingTopicShape", 1, 1, nullptr,
         {"None", "CalloutLine", "RectangleBalloon", "RoundedRectangleBalloon", "OvalBalloon",
          "ThoughtBubble", "Highlight", "Image", "Rectangle", "Hexagon", "Octagon"}},
        {CktBoundaryShapeAttribute::GetThisSchemaTypeMap(), "BoundaryShape", 1, 1, nullptr,
         {"Lines", "Zigzag", "Scallops", "Waves", "CurvedLine", "Rectangle", "CurvedRectangle",
          "SummaryElbow", "SummaryShearedElbow", "SummaryArc", "SummaryCurve"}},
        {CktLineShapeAttribute::GetThisSchemaTypeMap(), "LineShape", 1, 1, nullptr,
         {"Bezier", "Straight", "Angled", "Curved"}},
        {CktLineDashStyleAttribute::GetThisSchemaTypeMap(), "LineDashStyle", 1, 1, nullptr,
         {"Solid", "RoundDot", "SquareDot", "Dash", "DashDot", "LongDash", "LongDashDot", "LongDashDotDot"}},
        {CktConnectionShapeAttribute::GetThisSchemaTypeMap(), "ConnectionShape", 1, 1, nullptr,
         {"NoArrow", "Arrow", "OpenArrow", "StealthArrow", "DiamondArrow", "OvalArrow"}},
        {CktTextAlignmentAttribute::GetThisSchemaTypeMap(), "TextAlignment", 1, 1, nullptr,
         {"Left", "Right", "Center"}},
        {CktVerticalTextAlignmentAttribute::GetThisSchemaTypeMap(), "VerticalTextAlignment", 1, 1, nullptr,
         {"Top", "Center", "Bottom"}},
        {CktTextCapitalizationAttribute::GetThisSchemaTypeMap(), "TextCapitalization", 1, 1, nullptr,
         {"None", "SentenceStyle", "BookTitleStyle", "AllUpperCase", "AllLowerCase"}},
        {CktImageTypeAttribute::GetThisSchemaTypeMap(), "ImageType", 1, 1, nullptr,
         {"PngImage", "MetafileImage", "IconImage"}},
        {CktImageTileOptionAttribute::GetThisSchemaTypeMap(), "ImageTileOption", 3, 3, nullptr,
         {"Center", "StretchFit", "NoFlip", "FlipX", "FlipY", "FlipXY"}},
        {CktHyperlinkTypeAttribute::GetThisSchemaTypeMap(), "HyperlinkType", 1, 1, nullptr,
         {"Unknown", "DocumentHyperlink", "WebHyperlink"}},
        {CktHyperlinkSourceHandlingAttribute::GetThisSchemaTypeMap(), "HyperlinkSourceHandling", 1, 1, nullptr,
         {"CopySource", "LinkToSource", "KeepLink"}},
        {CktTaskPriorityAttribute::GetThisSchemaTypeMap(), "TaskPriority", 1, 9, nullptr,
         {"Prio1", "Prio2", "Prio3", "Prio4", "Prio5", "Prio6", "Prio7", "Prio8", "Prio9"}},
        {CktDurationUnitAttribute::GetThisSchemaTypeMap(), "DurationUnit", 1, 1, nullptr,
         {"Hour", "Day", "Week", "Month"}},
        {CktIconTypeAttribute::GetThisSchemaTypeMap(), "IconType", 1, 1, nullptr,
         {"Unknown", "SmileyHappy", "SmileyNeutral", "SmileySad", "SmileyAngry", "SmileyScreaming",
          "Clock", "Calendar", "Letter", "Email", "Mailbox", "Megaphone", "House", "Rolodex", "Dollar",
          "Euro", "FlagRed", "FlagBlue", "FlagGreen", "FlagBlack", "FlagOrange", "FlagYellow",
          "FlagPurple", "TrafficLightsRed", "Marker1", "Marker2", "Marker3", "Marker4", "Marker5",
          "Marker6", "Marker7", "Resource1", "Resource2", "PadlockLocked", "PadlockUnlocked", "ArrowUp",
          "ArrowRight", "TwoEndArrow", "Phone", "Cellphone", "Camera", "Fax", "Stop", "ExclamationMark",
          "QuestionMark", "ThumbsUp", "OnHold", "Hourglass", "Emergency", "NoEntry", "Bomb", "Key",
          "Glasses", "JudgeHammer", "Rocket", "Scales", "Redo", "Lightbulb", "CoffeeCup", "TwoFeet",
          "Meeting", "Check", "Note", "ThumbsDown", "ArrowLeft", "ArrowDown", "Book", "MagnifyingGlass",
          "BrokenConnection", "Information", "Folder"}},
        {CktBusinessDataTypeAttribute::GetThisSchemaTypeMap(), "BusinessDataType", 1, 1, nullptr,
         {"None", "Custom", "CustomProperties", "Table"}},
        {CktAttributeDataValueTypeAttribute::GetThisSchemaTypeMap(), "CustomPropertyDataValueType", 1, 1, nullptr,
         {"Text", "Number", "Color", "DateTime", "Integer"}},
        {CktAttributeDataValueFormatAttribute::GetThisSchemaTypeMap(), "CustomPropertyDataValueFormat", 3, 3, nullptr,
         {"Currency", "Percentage", "Text", "Color", "Date", "Time", "DateAndTime", "MaskedField",
          "Integer", "List", "MultiLineText", "Boolean", "FileLink", "Real", "Custom"}},
        {CktTableDataValueTypeAttribute::GetThisSchemaTypeMap(), "TableDataValueType", 1, 1, nullptr,
         {"Text", "Number"}},
        {CktTableDataValueFormatAttribute::GetThisSchemaTypeMap(), "TableDataValueFormat", 1, 1, nullptr,
         {"General", "Number", "Currency", "Percentage", "Text"}},
        {CktCellBorderTypeAttribute::GetThisSchemaTypeMap(), "CellBorderType", 1, 1, nullptr,
         {"CellBorderTypeNone", "CellBorderTypeSingleLine"}},
        {CktNegativeNumberRepresentationAttribute::GetThisSchemaTypeMap(), "NegativeNumberRepresentation", 1, 1, nullptr,
         {"AlwaysNegative", "RedNoNegative", "BlackParenthesis", "RedParenthesis"}},
        {CktNegativeCurrencyRepresentationAttribute::GetThisSchemaTypeMap(), "NegativeCurrencyRepresentation", 1, 2, u"urn:corvane:SignSymbolNumber",
         {"ParenthesisSymbolNumber", "SignSymbolNumber", "SymbolSignNumber", "SymbolNumberSign",
          "ParenthesisNumberSymbol", "SignNumberSymbol", "NumberSignSymbol", "NumberSymbolSign",
          "SignNumberSpaceSymbol", "SignSymbolSpaceNumber", "NumberSpaceSymbolSign",
          "SymbolSpaceNumberSign", "SymbolSpaceSignNumber", "NumberSignSpaceSymbol",
          "ParenthesisSymbolSpaceNumber", "ParenthesisNumberSpaceSymbol"}},
        {CktPositiveCurrencyRepresentationAttribute::GetThisSchemaTypeMap(), "PositiveCurrencyRepresentation", 1, 1, u"urn:corvane:SymbolNumber",
         {"SymbolNumber", "NumberSymbol", "SymbolSpaceNumber", "NumberSpaceSymbol"}},
        {CktGroupByAttribute::GetThisSchemaTypeMap(), "GroupBy", 1, 1, nullptr,
         {"Rows", "Columns"}},
        {CktChartStackedTypeAttribute::GetThisSchemaTypeMap(), "ChartStackedType", 1, 1, nullptr,
         {"SideBySide", "Stacked", "Stacked100Percent"}},
        {CktChartTickMarkTypeAttribute::GetThisSchemaTypeMap(), "TickMarkType", 1, 1, nullptr,
         {"None", "Outside", "Inside", "Cross"}},
        {CktAxesStyleTypeAttribute::GetThisSchemaTypeMap(), "AxesStyleType", 1, 1, nullptr,
         {"ThreeDimensional", "Math", "Flat"}},
        {CktAxesTitleFormatAttribute::GetThisSchemaTypeMap(), "AxesTitleFormat", 1, 1, nullptr,
         {"None", "Number", "Currency", "Scientific", "Percentage"}},
        {CktBarStyleAttribute::GetThisSchemaTypeMap(), "BarStyle", 1, 1, nullptr,
         {"Square", "Cylinder", "Cone"}},
        {CktPointShapeAttribute::GetThisSchemaTypeMap(), "PointShape", 1, 1, nullptr,
         {"None", "Stacked", "CircleOne", "Triangle", "Diamond", "HorizontalLine", "VerticalLine", "Cross",
          "TriangleDown", "Cascade", "ThreeShapes", "CircleTwo"}},
        {CktSeriesStyleAttribute::GetThisSchemaTypeMap(), "SeriesStyle", 6, 6, nullptr,
         {"Line", "Area", "Curve", "AreaCurve", "Scatter", "Bar", "Gantt", "Cube", "Pie", "Doughnut",
          "Pyramid"}},
        {CktPaletteTypeAttribute::GetThisSchemaTypeMap(), "PaletteType", 1, 1, nullptr,
         {"PaletteDefault", "Aquamarine", "DarkPastels", "ElectricFire", "Excel", "Fall", "GrayScale",
          "LightPastels", "Nature", "Sephia", "Spring", "Sunset", "Windows", "Sky", "EarthTones",
          "ModernBusiness", "Mesa", "Adventure", "HighContrast", "Vivid"}},
        {CktPageOrientationAttribute::GetThisSchemaTypeMap(), "PageOrientation", 1, 1, nullptr,
         {"Automatic", "Portrait", "Landscape"}},
        {CktPdfVersionAttribute::GetThisSchemaTypeMap(), "PdfVersion", 1, 1, nullptr,
         {"PdfVersion1_3", "PdfVersion1_4", "PdfVersion1_5"}},
        {CktPdfResolutionAttribute::GetThisSchemaTypeMap(), "PdfResolution", 6, 6, nullptr,
         {"PdfResolution72", "PdfResolution96", "PdfResolution100", "PdfResolution150", "PdfResolution200",
          "PdfResolution300", "PdfResolution400", "PdfResolution600", "PdfResolution1200",
          "PdfResolution2400"}},
        {CktPdfUnitsAttribute::GetThisSchemaTypeMap(), "PdfUnits", 1, 1, nullptr,
         {"PdfUnitsInches", "PdfUnitsMilimeter", "PdfUnitsPoints"}},
        {CktPdfPagePerSheetAttribute::GetThisSchemaTypeMap(), "PdfPagePerSheet", 1, 1, nullptr,
         {"PdfPagePerSheet1", "PdfPagePerSheet2", "PdfPagePerSheet4", "PdfPagePerSheet6",
          "PdfPagePerSheet8", "PdfPagePerSheet9", "PdfPagePerSheet16"}},
        {CktPdfPageOrderAttribute::GetThisSchemaTypeMap(), "PdfPageOrder", 1, 1, nullptr,
         {"PdfPageOrderNone", "PdfPageOrderLeftToRight", "PdfPageOrderRightToLeft",
          "PdfPageOrderAcrossFromLeft", "PdfPageOrderDownFromLeft", "PdfPageOrderAcrossFromRight",
          "PdfPageOrderDownFromRight"}},
        {CktPdfEncryptionLevelAttribute::GetThisSchemaTypeMap(), "PdfEncryptionLevel", 1, 1, nullptr,
         {"PdfEncryptionLevel40Bit", "PdfEncryptionLevel128Bit"}},
        {CktPdfPrintingDocumentAttribute::GetThisSchemaTypeMap(), "PdfPrintingDocument", 1, 1, nullptr,
         {"NotAllowed", "LowResolution", "FullyAllowed"}},
        {CktPdfChangesAllowedAttribute::GetThisSchemaTypeMap(), "PdfChangesAllowed", 1, 1, nullptr,
         {"None", "OnlyDocumentAssembly", "OnlyFormField", "CommentAuthoring", "GeneralEditing"}},
        {CktCustomFormatOptionAttribute::GetThisSchemaTypeMap(), "CustomFormatOption", 1, 1, nullptr,
         {"Inline", "Dropdown", "PopupDialog"}},
        {CktAttachmentTypeAttribute::GetThisSchemaTypeMap(), "AttachmentType", 1, 1, nullptr,
         {"File", "Folder"}},
    };
    return cases;
}

// Turns a missing text into the visible string "(null)", so that expected and actual values can be
// compared as std::string even when there is none. It cannot be mistaken for a table text, because
// those start with "urn:corvane:".
std::string Utf8(const char16_t* text)
{
    // Both branches end up as a std::string, which is built while the temporary CString still
    // exists.
    return text != nullptr ? CString(text).GetUTF8() : std::string("(null)");
}

// Adds the prefix that value texts carry in the file format: "Left" becomes "urn:corvane:Left".
std::string UrnOf(const std::string& name)
{
    return "urn:corvane:" + name;
}

}  // namespace

// Outside the anonymous namespace: the test classes derive from it.
class CktEnumeratedAttributeTest : public TlDataModelTest::DataModelTest {
protected:
    // A free-standing attribute made through the class's type map, as the reader makes one.
    CktEnumeratedAttribute* NewAttribute(const CktXmlSchemaTypeMap* map)
    {
        // The attribute belongs to no element, so the name "value" is arbitrary and has no part in
        // how its text is read or written.
        CktXmlAttribute* attribute = map->CreateAttribute(m_pContext, Name(u"value"));
        // This is EXPECT and not ASSERT because a fatal gtest assertion can only be used in a
        // function that returns void.
        EXPECT_NE(attribute, nullptr);
        // No element will delete this attribute, so it is recorded here for TearDown.
        m_attributes.push_back(attribute);
        // The cast is unchecked and relies on the map creating a class derived from
        // CktEnumeratedAttribute. The first test verifies that derivation for the maps in the
        // table, so a map used with NewAttribute should have a row there.
        return static_cast<CktEnumeratedAttribute*>(attribute);
    }
    // The attributes go first and the base class afterwards, because they were made with the
    // m_pContext that the base class provides.
    void TearDown() override
    {
        for (CktXmlAttribute* attribute : m_attributes)
            attribute->DeleteNow();
        // Emptied so that the vector holds no pointers to deleted attributes while the base class
        // tears down.
        m_attributes.clear();
        TlDataModelTest::DataModelTest::TearDown();
    }

    // Gives direct access to the stored number. Assigning through it changes the number alone and
    // leaves a kept text in place, unlike SetValue on a direct member, so a test that wants the
    // number written must start from an attribute that keeps no text.
    static uint32_t& ValueOf(CktEnumeratedAttribute* attribute) { return *static_cast<uint32_t*>(attribute->GetValue()); }
    // Reads a text and at once writes the attribute again, so one comparison covers the round
    // trip. The result does not show whether it came from the table or from a kept text; the tests
    // look at ValueOf and GetText for that.
    std::string Read(CktEnumeratedAttribute* attribute, const std::string& text)
    {
        // The temporary CString lives to the end of this statement, so the pointer is good for the
        // whole of ReadValue. It is gone when Written runs on the next line.
        attribute->ReadValue(CString(text.c_str()).GetUTF16Ptr(), m_pContext);
        return Written(attribute);
    }
    // WriteValue returns null when there is no text to write, which Utf8 turns into "(null)".
    std::string Written(CktEnumeratedAttribute* attribute) { return Utf8(attribute->WriteValue(m_pContext)); }

    // An owner of a "Style" attribute, with the declaration the schema gives it.
    CktTestEnumerationOwner* NewOwner()
    {
        // The type map belongs to the class and is shared by its instances, so the schema
        // declaration is installed once per process. The static initializer makes sure of that
        // however many owners the tests ask for.
        static const bool installed = [] {
            const CktXmlSchemaComplexTypeMap& map = CktTestEnumerationOwner::xmlSchemaTypeMapCktTestEnumerationOwner;
            map.SetContentKind(CktXmlSchemaTypeMap::ElementOnlyContentKind);
            // The marker links the attribute name to the type map of the connection style
            // attribute. The name has to match the one given to XML_DIRECT_NODE, or the
            // declaration and the member would speak of different attributes.
            map.SetAttributeMarker(Name(u"Style"), new CktXmlAttributeMarker(
                                                       CString(), false, CktSubTopicsConnectionStyleAttribute::GetThisSchemaTypeMap()));
            map.SetAttributeName(CString(u"Style"), Name(u"Style"));
            // Comes last, when the content kind, the marker and the attribute name are already in
            // place.
            map.SetInitialized(true);
            return true;
        }();
        (void)installed;
        // Runs after the static initializer, so the element's type map is complete before the
        // first owner exists.
        return Make<CktTestEnumerationOwner>(u"Owner");
    }

private:
    // Free-standing attributes from NewAttribute, waiting for TearDown. Elements and their clones
    // do not belong here, since the base fixture keeps track of those.
    std::vector<CktXmlAttribute*> m_attributes;
};

TEST_F(CktEnumeratedAttributeTest, EveryClassIsBoundToItsPrimitiveTypeAsAnAttributeType)
{
    // Fatal, because the loop calls Lookup through this pointer.
    ASSERT_NE(CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps, nullptr);
    for (const EnumerationCase& c : EnumerationCases()) {
        SCOPED_TRACE(c.typeName);
        // Built from the row alone, so the name the map reports and the key in the registry are
        // both held against the same independent expectation.
        const CktXmlName typeName(CString(ThoughtLoomPrimitiveNamespaceUri), CString(c.typeName));
        EXPECT_EQ(c.map->GetTypeName(), typeName);
        // The lookup gives an entry, or null if the type is not registered. The assertion after it
        // is fatal, so the first unregistered type ends the whole test and the rows behind it are
        // not checked in that run.
        const auto* registered = CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps->Lookup(typeName);
        ASSERT_NE(registered, nullptr);
        // Compares addresses: the registry must hold this very map, not another with the same type
        // name.
        EXPECT_EQ(registered->m_value, c.map);
        // This is what makes the cast in NewAttribute valid. The next check asks for the any-URI
        // attribute class as a further base, which fits value texts that are URNs.
        EXPECT_TRUE(c.map->GetTypeRuntimeClass()->IsDerivedFrom(CktEnumeratedAttribute::GetThisClass()));
        EXPECT_TRUE(c.map->GetTypeRuntimeClass()->IsDerivedFrom(CktXmlAnyUriAttribute::GetThisClass()));

        // The made attribute must lead back to the map that created it and report the same type
        // name.
        CktEnumeratedAttribute* attribute = NewAttribute(c.map);
        EXPECT_EQ(attribute->GetSchemaTypeMap(), c.map);
        EXPECT_EQ(attribute->GetXmlTypeName(), typeName);
        // Catches a value that was added to the class's table but not to the row. The round-trip
        // test walks through the row's names and would not notice it.
        EXPECT_EQ(attribute->GetEnumerationTable().m_count, c.names.size());
    }
}

TEST_F(CktEnumeratedAttributeTest, EveryValueTextReadsAsItsNumberAndTheNumberWritesTheText)
{
    for (const EnumerationCase& c : EnumerationCases()) {
        SCOPED_TRACE(c.typeName);
        // Two attributes are used so that the writing half is independent of the reading half. The
        // writer is never given a text, so what it writes can only come from its number.
        CktEnumeratedAttribute* reader = NewAttribute(c.map);
        CktEnumeratedAttribute* writer = NewAttribute(c.map);
        // Values run from 1 up to and including the number of names, hence value - 1 as the index.
        // For LineShape this goes from 1, "Bezier", to 4, "Curved".
        for (uint32_t value = 1; value <= c.names.size(); ++value) {
            const std::string text = UrnOf(c.names[value - 1]);
            SCOPED_TRACE(text);
            // Zero is the number of no name, so a read that failed to store the value could not
            // pass by finding the right number already there.
            ValueOf(reader) = 0;
            EXPECT_EQ(Read(reader, text), text);
            EXPECT_EQ(ValueOf(reader), value);
            // A known text must not be kept. If it were, the comparison above could succeed on the
            // kept text without the table having been consulted.
            EXPECT_TRUE(reader->GetText().IsEmpty());
            ValueOf(writer) = value;
            EXPECT_EQ(Written(writer), text);
        }
    }
}

TEST_F(CktEnumeratedAttributeTest, NewAttributeStartsAtItsInitialValueAndAnUnknownTextIsKept)
{
    for (const EnumerationCase& c : EnumerationCases()) {
        SCOPED_TRACE(c.typeName);
        CktEnumeratedAttribute* attribute = NewAttribute(c.map);
        // Must come before the first Read, which replaces the number. TaskPriority starts at 1
        // here and stands at 9 after the unknown texts below.
        EXPECT_EQ(ValueOf(attribute), c.initial);
        EXPECT_EQ(Written(attribute), UrnOf(c.names[c.initial - 1]));

        // Four ways to be unknown: the right prefix with a name in none of the tables, a name some
        // tables do have but without its prefix, a known name behind another prefix, and a text
        // with blanks at both ends.
        for (const char* unknown : {"urn:corvane:NoSuchValue", "Automatic", "urn:thoughtloom:Left", " x "}) {
            SCOPED_TRACE(unknown);
            // The text comes back unchanged, including the blanks of " x ", so a document with
            // values this program does not know is not altered by reading and writing it.
            EXPECT_EQ(Read(attribute, unknown), unknown);
            EXPECT_EQ(ValueOf(attribute), c.unknown);
        }
        // An empty text keeps nothing: the unknown-text value is written from the table.
        EXPECT_EQ(Read(attribute, ""), UrnOf(c.names[c.unknown - 1]));
        // TaskPriority shows which default applies: after an empty text it stands at 9 and writes
        // Prio9, not at its initial 1.
        EXPECT_EQ(ValueOf(attribute), c.unknown);
    }
}

TEST_F(CktEnumeratedAttributeTest, ValueOutsideTheTableWritesNoTextExceptForTheCurrencyRepresentations)
{
    for (const EnumerationCase& c : EnumerationCases()) {
        SCOPED_TRACE(c.typeName);
        // A fresh attribute keeps no text. That matters because a kept text is written in
        // preference to the table text and would hide what the number alone produces.
        CktEnumeratedAttribute* attribute = NewAttribute(c.map);
        // The numbers just below the table, just above it, and the largest possible one; for
        // TextAlignment with its three names these are 0, 4 and 4294967295. The cast gives the
        // list a single element type, without which the loop would not compile where size_t is
        // wider than 32 bits.
        for (uint32_t value : {0u, static_cast<uint32_t>(c.names.size()) + 1, 0xFFFFFFFFu}) {
            SCOPED_TRACE(value);
            ValueOf(attribute) = value;
            // Both sides pass through Utf8, so a null expectation and a null result meet as
            // "(null)".
            EXPECT_EQ(Written(attribute), Utf8(c.outOfTableText));
        }
    }
}

// The cases the file format is known by.
TEST_F(CktEnumeratedAttributeTest, ValuesThatDifferBetweenNewUnknownAndOutOfTable)
{
    // Prio1 to Prio9 exist, so a new attribute has the first priority while Prio10 is unknown and
    // falls to the last. The text read back is of no interest here, only the number.
    CktEnumeratedAttribute* priority = NewAttribute(CktTaskPriorityAttribute::GetThisSchemaTypeMap());
    EXPECT_EQ(ValueOf(priority), static_cast<uint32_t>(kTaskPriorityPrio1));
    Read(priority, "urn:corvane:Prio10");
    EXPECT_EQ(ValueOf(priority), static_cast<uint32_t>(kTaskPriorityPrio9));

    // Three different outcomes meet in this class: a new attribute has 1, an unknown text gives 2,
    // and a number outside the table writes the text of value 2 without the number being 2.
    CktEnumeratedAttribute* negative = NewAttribute(CktNegativeCurrencyRepresentationAttribute::GetThisSchemaTypeMap());
    EXPECT_EQ(ValueOf(negative), 1u);
    EXPECT_EQ(Read(negative, "urn:corvane:Minus"), "urn:corvane:Minus");
    EXPECT_EQ(ValueOf(negative), 2u);
    // The table has 16 names, so 0 and 17 are the nearest numbers outside it.
    for (uint32_t value : {0u, 17u}) {
        ValueOf(negative) = value;
        // Reading a known text works from an out-of-table number too. In the first pass it also
        // drops the "urn:corvane:Minus" kept from above, which would otherwise be written instead
        // of the fallback.
        EXPECT_EQ(Read(negative, "urn:corvane:SymbolNumberSign"), "urn:corvane:SymbolNumberSign");
        // Set again because the Read stored 4, the number of SymbolNumberSign.
        ValueOf(negative) = value;
        EXPECT_EQ(Written(negative), "urn:corvane:SignSymbolNumber");
    }

    CktEnumeratedAttribute* positive = NewAttribute(CktPositiveCurrencyRepresentationAttribute::GetThisSchemaTypeMap());
    // One past the four names; the fallback here is the first name, not the second.
    ValueOf(positive) = 5;
    EXPECT_EQ(Written(positive), "urn:corvane:SymbolNumber");
    CktEnumeratedAttribute* alignment = NewAttribute(CktTextAlignmentAttribute::GetThisSchemaTypeMap());
    ValueOf(alignment) = 4;
    // Calls WriteValue directly so that a real null pointer is checked, not the "(null)" that
    // Written would make of it. The number 4 is one past the three alignments.
    EXPECT_EQ(alignment->WriteValue(m_pContext), nullptr);

    CktEnumeratedAttribute* icon = NewAttribute(CktIconTypeAttribute::GetThisSchemaTypeMap());
    // Written as a literal, so the longest table is checked against a number that does not come
    // from the row's own list.
    EXPECT_EQ(icon->GetEnumerationTable().m_count, 71u);
    Read(icon, "urn:corvane:Folder");
    EXPECT_EQ(ValueOf(icon), static_cast<uint32_t>(kIconTypeFolder));
    // The loops above work with positions in the table and never use the enumerators. These lines
    // tie enumerators to their numbers, so an entry inserted in the middle of an enum is noticed:
    // Elbow, for example, is the fifth connection style.
    EXPECT_EQ(kIconTypeFolder, 71);
    EXPECT_EQ(kSubTopicsConnectionStyleElbow, 5);
    EXPECT_EQ(kPdfResolution300, 6);
    EXPECT_EQ(kCellBorderTypeSingleLine, 2);
    EXPECT_EQ(kCustomFormatOptionPopupDialog, 3);
    EXPECT_EQ(kAttachmentTypeFolder, 2);
}

TEST_F(CktEnumeratedAttributeTest, TextsCompareWholeAndWithCase)
{
    CktEnumeratedAttribute* shape = NewAttribute(CktBoundaryShapeAttribute::GetThisSchemaTypeMap());
    // One exact text followed by near misses: another letter case in the name or the prefix, a
    // blank before or after, no prefix, one letter too few or too many, and the prefix alone.
    const struct {
        const char* text;
        bool known;
    } cases[] = {{"urn:corvane:Lines", true},     {"urn:corvane:lines", false},  {"urn:corvane:Lines ", false},
                 {" urn:corvane:Lines", false},   {"URN:CORVANE:Lines", false},  {"Lines", false},
                 {"urn:corvane:Line", false},     {"urn:corvane:LinesX", false}, {"urn:corvane:", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 5 is a valid value, CurvedLine, and differs from the expected 1, so a Read that left the
        // number alone would be caught.
        ValueOf(shape) = 5;
        EXPECT_EQ(Read(shape, c.text), c.text);
        EXPECT_EQ(ValueOf(shape), 1u);
        // This check separates the cases. "Lines" is value 1 and the unknown-text value is 1 as
        // well, so the number is the same in both and only the kept text reveals whether the text
        // was recognized.
        EXPECT_EQ(shape->GetText().IsEmpty(), c.known);
    }
}

TEST_F(CktEnumeratedAttributeTest, KnownTextReadAfterAnUnknownOneIsWrittenFromTheTable)
{
    CktEnumeratedAttribute* style = NewAttribute(CktSubTopicsConnectionStyleAttribute::GetThisSchemaTypeMap());
    // Zigzag is a boundary shape and not a connection style, so it is unknown here and is kept as
    // text.
    EXPECT_EQ(Read(style, "urn:corvane:Zigzag"), "urn:corvane:Zigzag");
    EXPECT_EQ(Read(style, "urn:corvane:Arc"), "urn:corvane:Arc");
    EXPECT_EQ(ValueOf(style), 3u);
    // Writing the number directly does not remove a kept text, so getting "Curve" for 4 shows that
    // reading "Arc" had already dropped the old "Zigzag".
    ValueOf(style) = 4;
    EXPECT_EQ(Written(style), "urn:corvane:Curve");
}

TEST_F(CktEnumeratedAttributeTest, DirectMemberKeepsAnUnknownTextUntilTheProgramSetsTheValue)
{
    CktTestEnumerationOwner* owner = NewOwner();
    // The attribute arrives by name, as it would from a document, and has to land in m_style,
    // which the next check confirms.
    ASSERT_NE(owner->AddAttribute(Name(u"Style"), u"urn:corvane:Zigzag"), nullptr);
    ASSERT_FALSE(owner->m_style.IsNull());
    // Straight is value 2, the unknown-text value of this class. The program sees a usable enum
    // value while the string value still shows what was read.
    EXPECT_EQ(owner->m_style.GetValue(), kSubTopicsConnectionStyleStraight);
    EXPECT_EQ(TlDataModelTest::Utf8(owner->m_style.GetStringValue()), "urn:corvane:Zigzag");

    // A clone keeps the text too.
    CktXmlElement* clone = owner->Clone();
    ASSERT_NE(clone, nullptr);
    // Hands the clone to the fixture, which deletes it at the end. It comes after the null check
    // and before checks that may fail.
    Track(clone);
    CktTestEnumerationOwner* copy = static_cast<CktTestEnumerationOwner*>(clone);
    EXPECT_EQ(copy->m_style.GetValue(), kSubTopicsConnectionStyleStraight);
    EXPECT_EQ(TlDataModelTest::Utf8(copy->m_style.GetStringValue()), "urn:corvane:Zigzag");

    // SetValue drops the kept text, so the string value follows the new number. The clone is not
    // touched by this and still holds Straight with "Zigzag" when the copy below begins.
    owner->m_style.SetValue(kSubTopicsConnectionStyleElbow);
    EXPECT_EQ(TlDataModelTest::Utf8(owner->m_style.GetStringValue()), "urn:corvane:Elbow");

    // Copied onto the clone's attribute, the value brings no text: the clone's old one goes.
    owner->CloneAttributesInto(copy);
    // The existing attribute on the clone is overwritten in both respects. Had its old text
    // survived, the value would be Elbow while the string value still read "urn:corvane:Zigzag".
    EXPECT_EQ(copy->m_style.GetValue(), kSubTopicsConnectionStyleElbow);
    EXPECT_EQ(TlDataModelTest::Utf8(copy->m_style.GetStringValue()), "urn:corvane:Elbow");
}

}  // namespace TlDataModelAttributeTest
