/*
 * Checks how typed XML attribute classes turn text into values and back. Most tests make
 * free-standing attributes through a class's schema type map, read UTF-16 text into them or set
 * the value directly, then compare the typed value or the written text. The fixture keeps the
 * attributes it made and deletes them in TearDown, before the base fixture releases the context
 * they were made in. The expected texts pin down the edge cases too: overflow, missing digits,
 * surplus bytes, empty text, copying onto itself and a locale with a decimal comma.
 */
#include "CAtlArray.h"
#include "CString.h"
#include "CktBitset.h"
#include "CktBitsetAttribute.h"
#include "CktColorAttribute.h"
#include "CktIconSignature.h"
#include "CktIconSignatureAttribute.h"
#include "CktId.h"
#include "CktIndexPathAttribute.h"
#include "CktInkScaleFactorAttribute.h"
#include "CktLevelAttribute.h"
#include "CktOffsetAttribute.h"
#include "CktOffsetPriorityAttribute.h"
#include "CktSizeAttribute.h"
#include "CktSpacingStretchFactorAttribute.h"
#include "CktSubTopicsShapeWidthFactorAttribute.h"
#include "CktTaskPercentageAttribute.h"
#include "CktTransparencyAttribute.h"
#include "CktUniqueIdAttribute.h"
#include "CktUnitAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktZoomFactorAttribute.h"
#include "DataModelTestSupport.h"
#include "TlDataModelVocabulary.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace TlDataModelAttributeTest {

using TlDataModelTest::Name;

namespace {

// Turns null into the visible text "(null)", so a null result from WriteValue shows up as a failed
// comparison and not as a crash while building the std::string.
std::string TextOf(const char16_t* text)
{
    return text != nullptr ? CString(text).GetUTF8() : std::string("(null)");
}

// LC_ALL set in the environment and applied with setlocale; both put back afterwards.
class ScopedUserLocale {
public:
    // The old settings are captured before anything is changed. A name the system doesn't know
    // leaves the current locale as it was and IsApplied() false; the destructor restores both
    // settings in either case.
    explicit ScopedUserLocale(const char* name)
    {
        // An unset LC_ALL leaves the optional empty, which is different from LC_ALL set to an
        // empty text; the destructor needs that difference to choose between setenv and unsetenv.
        if (const char* old = std::getenv("LC_ALL"))
            m_oldEnvironment = old;
        // With a null locale, setlocale just reports the current one. Its result may be
        // overwritten by the next setlocale call, so it is copied into a string here.
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_oldLocale = current;
        setenv("LC_ALL", name, 1);
        // The empty name makes setlocale take the locale from the environment, where LC_ALL wins
        // over LANG and the other LC_ variables. That is why the variable has to be set first.
        m_applied = std::setlocale(LC_ALL, "") != nullptr;
    }
    ~ScopedUserLocale()
    {
        if (m_oldEnvironment)
            setenv("LC_ALL", m_oldEnvironment->c_str(), 1);
        else
            unsetenv("LC_ALL");
        // Restores by the saved name and not through the environment, since the earlier locale
        // need not have been the one the environment names. "C", the locale a program starts with,
        // serves when no name could be saved.
        std::setlocale(LC_ALL, m_oldLocale.empty() ? "C" : m_oldLocale.c_str());
    }
    // A copy would restore the settings a second time, perhaps after another scope had changed
    // them.
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;
    bool IsApplied() const { return m_applied; }

private:
    std::optional<std::string> m_oldEnvironment;
    std::string m_oldLocale;
    bool m_applied = false;
};

// Fills the signature with consecutive byte values, so a swapped or shifted byte changes the
// result: first = 0x10 gives 0x10, 0x11 and so on up to 0x1f. The cast wraps values above 255.
CktIconSignature SignatureOfBytes(unsigned char first)
{
    CktIconSignature signature;
    for (size_t i = 0; i < CktIconSignature::ByteCount; ++i)
        signature.GetBytes()[i] = static_cast<unsigned char>(first + i);
    return signature;
}

}  // namespace

// Outside the anonymous namespace: the test classes derive from it.
class CktVocabularyValueAttributeTest : public TlDataModelTest::DataModelTest {
protected:
    // A free-standing attribute made through the class's type map, as the reader makes one.
    CktXmlTypedAttribute* NewAttribute(const CktXmlSchemaTypeMap* map)
    {
        CktXmlAttribute* attribute = map->CreateAttribute(m_pContext, Name(u"value"));
        EXPECT_NE(attribute, nullptr);
        m_attributes.push_back(attribute);
        // The cast is unchecked, so the map passed in must belong to a class derived from
        // CktXmlTypedAttribute.
        return static_cast<CktXmlTypedAttribute*>(attribute);
    }
    // The attributes have no parent element that would delete them, so the fixture does it. This
    // must come before the base TearDown, which frees the node memory and deletes the context.
    void TearDown() override
    {
        for (CktXmlAttribute* attribute : m_attributes)
            attribute->DeleteNow();
        m_attributes.clear();
        TlDataModelTest::DataModelTest::TearDown();
    }

    // Gives direct access to the stored value, past any text conversion. Nothing checks T: it must
    // be the type the attribute class really stores, such as uint32_t for a color or CktId for a
    // unique id.
    template <typename T>
    static T& ValueOf(CktXmlTypedAttribute* attribute)
    {
        return *static_cast<T*>(attribute->GetValue());
    }
    void Read(CktXmlTypedAttribute* attribute, const char16_t* text) { attribute->ReadValue(text, m_pContext); }
    // Copies the written text into a std::string at once, so callers hold no pointer into the
    // attribute or the context.
    std::string Written(CktXmlTypedAttribute* attribute) { return TextOf(attribute->WriteValue(m_pContext)); }

    // Copies the array into a vector, because EXPECT_EQ can compare and print vectors.
    static std::vector<uint32_t> Numbers(CktXmlTypedAttribute* attribute)
    {
        const CAtlArray<uint32_t>& array = ValueOf<CAtlArray<uint32_t>>(attribute);
        std::vector<uint32_t> numbers;
        for (size_t i = 0; i < array.GetCount(); ++i)
            numbers.push_back(array[i]);
        return numbers;
    }
    // Replaces the numbers directly, without going through ReadValue, which would append to them.
    // An empty list empties the value.
    static void SetNumbers(CktXmlTypedAttribute* attribute, std::initializer_list<uint32_t> numbers)
    {
        CAtlArray<uint32_t>& array = ValueOf<CAtlArray<uint32_t>>(attribute);
        array.RemoveAll();
        for (uint32_t number : numbers)
            array.Add(number);
    }

private:
    std::vector<CktXmlAttribute*> m_attributes;
};

// For each row, checks that the registry maps the type name to the same map object the class
// returns, that the run-time class derives directly from the expected base, and that the map's
// factory makes an instance of that very class. The rows for Offset and Size expect
// CktUnitAttribute as base, one step further from the float attribute than their neighbours.
TEST_F(CktVocabularyValueAttributeTest, EveryClassIsBoundToItsTypeOverItsBase)
{
    const struct {
        const CktXmlSchemaTypeMap* map;
        const char16_t* namespaceUri;
        const char* typeName;
        const CRuntimeClass* base;
    } cases[] = {
        {CktIconSignatureAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "IconSignature",
         CktXmlBase64BinaryAttribute::GetThisClass()},
        {CktColorAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "Color",
         CktXmlHexBinaryAttribute::GetThisClass()},
        {CktIndexPathAttribute::GetThisSchemaTypeMap(), ThoughtLoomCoreNamespaceUri, "IndexPath",
         CktXmlUnsignedIntAttribute::GetThisClass()},
        {CktLevelAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "Level",
         CktXmlUnsignedIntAttribute::GetThisClass()},
        {CktOffsetPriorityAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "OffsetPriority",
         CktXmlUnsignedIntAttribute::GetThisClass()},
        {CktTransparencyAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "Transparency",
         CktXmlUnsignedIntAttribute::GetThisClass()},
        {CktTaskPercentageAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "TaskPercentage",
         CktXmlUnsignedByteAttribute::GetThisClass()},
        {CktInkScaleFactorAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "InkScaleFactor",
         CktXmlFloatAttribute::GetThisClass()},
        {CktSpacingStretchFactorAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri,
         "SpacingStretchFactor", CktXmlFloatAttribute::GetThisClass()},
        {CktSubTopicsShapeWidthFactorAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri,
         "SubTopicsShapeWidthFactor", CktXmlFloatAttribute::GetThisClass()},
        {CktZoomFactorAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "ZoomFactor",
         CktXmlFloatAttribute::GetThisClass()},
        {CktUnitAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "Unit",
         CktXmlFloatAttribute::GetThisClass()},
        {CktOffsetAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "Offset",
         CktUnitAttribute::GetThisClass()},
        {CktSizeAttribute::GetThisSchemaTypeMap(), ThoughtLoomPrimitiveNamespaceUri, "Size",
         CktUnitAttribute::GetThisClass()},
    };
    // The registry is reached through a pointer, so this stops the test before Lookup would go
    // through null.
    ASSERT_NE(CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        const CktXmlName typeName(CString(c.namespaceUri), CString(c.typeName));
        EXPECT_EQ(c.map->GetTypeName(), typeName);
        const auto* registered = CktXmlSchemaTypeRegistry::m_pSchemaAttributeTypeMaps->Lookup(typeName);
        ASSERT_NE(registered, nullptr);
        // Compares addresses: a second map with an equal name would not do.
        EXPECT_EQ(registered->m_value, c.map);
        const CRuntimeClass* record = c.map->GetTypeRuntimeClass();
        EXPECT_EQ(record->m_pBaseClass, c.base);
        CktXmlTypedAttribute* attribute = NewAttribute(c.map);
        EXPECT_EQ(attribute->GetRuntimeClass(), record);
        EXPECT_EQ(attribute->GetSchemaTypeMap(), c.map);
    }
}

// The derived types add no limits of their own, so a value outside the integer width wraps. For
// Level 4294967296 is 2 to the power 32 and becomes 0; TaskPercentage holds one byte, so 300
// becomes 300 - 256 = 44, while 150 stays although it is above 100. Floats are written with six
// decimals and no exponent, as 1000000 shows.
TEST_F(CktVocabularyValueAttributeTest, NumericTypesReadAndWriteAsTheirBaseWithoutRangeChecks)
{
    const struct {
        const CktXmlSchemaTypeMap* map;
        const char16_t* text;
        const char* written;
    } cases[] = {
        {CktLevelAttribute::GetThisSchemaTypeMap(), u"3", "3"},
        {CktLevelAttribute::GetThisSchemaTypeMap(), u"4294967295", "4294967295"},
        {CktLevelAttribute::GetThisSchemaTypeMap(), u"4294967296", "0"},
        {CktOffsetPriorityAttribute::GetThisSchemaTypeMap(), u"7", "7"},
        {CktTransparencyAttribute::GetThisSchemaTypeMap(), u"250", "250"},
        {CktTaskPercentageAttribute::GetThisSchemaTypeMap(), u"150", "150"},
        {CktTaskPercentageAttribute::GetThisSchemaTypeMap(), u"300", "44"},
        {CktInkScaleFactorAttribute::GetThisSchemaTypeMap(), u"2", "2.000000"},
        {CktSpacingStretchFactorAttribute::GetThisSchemaTypeMap(), u"0.1", "0.100000"},
        {CktSubTopicsShapeWidthFactorAttribute::GetThisSchemaTypeMap(), u"-1.25", "-1.250000"},
        {CktZoomFactorAttribute::GetThisSchemaTypeMap(), u"1.5", "1.500000"},
        {CktUnitAttribute::GetThisSchemaTypeMap(), u"25.4", "25.400000"},
        {CktOffsetAttribute::GetThisSchemaTypeMap(), u"-2.25", "-2.250000"},
        {CktSizeAttribute::GetThisSchemaTypeMap(), u"1000000", "1000000.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TextOf(c.text));
        CktXmlTypedAttribute* attribute = NewAttribute(c.map);
        Read(attribute, c.text);
        EXPECT_EQ(Written(attribute), c.written);
    }
}

TEST_F(CktVocabularyValueAttributeTest, IconSignatureIsTheBase64OfItsSixteenBytes)
{
    CktXmlTypedAttribute* attribute = NewAttribute(CktIconSignatureAttribute::GetThisSchemaTypeMap());
    EXPECT_EQ(ValueOf<CktIconSignature>(attribute), CktIconSignature());
    EXPECT_EQ(Written(attribute), "AAAAAAAAAAAAAAAAAAAAAA==");

    // Bytes 0 to 15 make a text of 24 characters, two of them padding. The value is reset before
    // the reverse direction, so the read has to produce the bytes itself.
    ValueOf<CktIconSignature>(attribute) = SignatureOfBytes(0);
    EXPECT_EQ(Written(attribute), "AAECAwQFBgcICQoLDA0ODw==");
    ValueOf<CktIconSignature>(attribute) = CktIconSignature();
    Read(attribute, u"AAECAwQFBgcICQoLDA0ODw==");
    EXPECT_EQ(ValueOf<CktIconSignature>(attribute), SignatureOfBytes(0));

    // Seventeen bytes, or no text, leave the value as it is.
    Read(attribute, u"AAECAwQFBgcICQoLDA0ODxA=");
    EXPECT_EQ(ValueOf<CktIconSignature>(attribute), SignatureOfBytes(0));
    // Twenty bytes, a whole number of four-byte words, are refused just like seventeen.
    Read(attribute, u"AAECAwQFBgcICQoLDA0ODxAREhM=");
    EXPECT_EQ(ValueOf<CktIconSignature>(attribute), SignatureOfBytes(0));
    Read(attribute, u"");
    EXPECT_EQ(ValueOf<CktIconSignature>(attribute), SignatureOfBytes(0));

    // Fewer bytes: the rest are zero.
    Read(attribute, u"AQI=");
    CktIconSignature expected;
    expected.GetBytes()[0] = 1;
    expected.GetBytes()[1] = 2;
    EXPECT_EQ(ValueOf<CktIconSignature>(attribute), expected);

    CktXmlTypedAttribute* copy = NewAttribute(CktIconSignatureAttribute::GetThisSchemaTypeMap());
    copy->CopyValue(attribute->GetValue());
    EXPECT_EQ(ValueOf<CktIconSignature>(copy), expected);
    // Source and target are the same object here; the value has to survive that.
    copy->CopyValue(copy->GetValue());
    EXPECT_EQ(ValueOf<CktIconSignature>(copy), expected);
}

// Unlike an icon signature, which starts as zeros, a new unique id already has a value of its own,
// so two fresh attributes differ. Texts that are empty or decode to seventeen bytes must leave
// that value alone.
TEST_F(CktVocabularyValueAttributeTest, UniqueIdStartsUniqueAndKeepsItsValueForTextsOfMoreThanSixteenBytes)
{
    CktXmlTypedAttribute* first = NewAttribute(CktUniqueIdAttribute::GetThisSchemaTypeMap());
    CktXmlTypedAttribute* second = NewAttribute(CktUniqueIdAttribute::GetThisSchemaTypeMap());
    EXPECT_FALSE(ValueOf<CktId>(first).IsNull());
    EXPECT_NE(ValueOf<CktId>(first), ValueOf<CktId>(second));

    // Kept as a copy, because the reads below work on the attribute's own value.
    const CktId made = ValueOf<CktId>(first);
    for (const char16_t* text : {u"", u"AAECAwQFBgcICQoLDA0ODxA="}) {
        SCOPED_TRACE(TextOf(text));
        Read(first, text);
        EXPECT_EQ(ValueOf<CktId>(first), made);
    }
    Read(first, u"AAECAwQFBgcICQoLDA0ODw==");
    EXPECT_EQ(Written(first), "AAECAwQFBgcICQoLDA0ODw==");
    EXPECT_EQ(ValueOf<CktId>(first).GetBytes()[15], 15);
}

// The value 0x0000000100000002 has high word 1 and low word 2 and is written with the high word's
// eight digits first. Reading accepts capital digits, while writing gives small ones.
TEST_F(CktVocabularyValueAttributeTest, BitsetIsSixteenHexadecimalDigitsHighWordFirst)
{
    CktXmlTypedAttribute* attribute = NewAttribute(CktBitsetAttribute::GetThisSchemaTypeMap());
    EXPECT_EQ(ValueOf<CktBitset>(attribute), CktBitset());
    ValueOf<CktBitset>(attribute) = CktBitset(0x0000000100000002ull);
    EXPECT_EQ(Written(attribute), "0000000100000002");
    ValueOf<CktBitset>(attribute) = CktBitset();
    Read(attribute, u"0000000100000002");
    EXPECT_EQ(ValueOf<CktBitset>(attribute).GetHighWord(), 1u);
    EXPECT_EQ(ValueOf<CktBitset>(attribute).GetLowWord(), 2u);
    Read(attribute, u"FFFFFFFF0000000A");
    EXPECT_EQ(Written(attribute), "ffffffff0000000a");
}

// Changing just the last byte must make two signatures unequal, which shows that the comparison
// covers the full length. Words are little-endian: bytes 10 11 12 13 give 0x13121110. The hash is
// the exclusive or of the four words, so an all-zero signature hashes to 0.
TEST(CktIconSignatureTest, ComparesBytewiseAndHashesItsFourWords)
{
    const CktIconSignature a = SignatureOfBytes(0x10);
    CktIconSignature b = a;
    EXPECT_EQ(a, b);
    b.GetBytes()[15] ^= 1;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetWord(0), 0x13121110u);
    EXPECT_EQ(a.Hash(), 0x13121110u ^ 0x17161514u ^ 0x1b1a1918u ^ 0x1f1e1d1cu);
    EXPECT_EQ(CktIconSignature().Hash(), 0u);
}

TEST_F(CktVocabularyValueAttributeTest, ColorIsEightHexadecimalDigits)
{
    CktXmlTypedAttribute* attribute = NewAttribute(CktColorAttribute::GetThisSchemaTypeMap());
    EXPECT_EQ(ValueOf<uint32_t>(attribute), 0u);
    EXPECT_EQ(Written(attribute), "00000000");
    ValueOf<uint32_t>(attribute) = 0xFF336699;
    EXPECT_EQ(Written(attribute), "ff336699");
    // Writing hands out the text without leaving it behind in the attribute's own text.
    EXPECT_TRUE(attribute->GetText().IsEmpty());

    // Digits are taken in pairs from the highest byte down. A pair that is not hexadecimal counts
    // as 0 ("zz336699" gives 0x00336699), missing pairs are 0 ("ff" gives 0xFF000000), and a ninth
    // digit is ignored. Empty text gives 0, whereas the icon signature keeps its old value for it.
    const struct {
        const char16_t* text;
        uint32_t value;
    } reads[] = {{u"FF336699", 0xFF336699}, {u"0000ff00", 0xFF00},      {u"80ff0000", 0x80FF0000},
                 {u"zz336699", 0x00336699}, {u"ff", 0xFF000000},         {u"", 0},
                 {u"ff3366990", 0xFF336699}};
    for (const auto& c : reads) {
        SCOPED_TRACE(TextOf(c.text));
        // Starts from a value none of the cases expects, so a read that left the color untouched
        // would fail.
        ValueOf<uint32_t>(attribute) = 0x12345678;
        Read(attribute, c.text);
        EXPECT_EQ(ValueOf<uint32_t>(attribute), c.value);
    }
}

// Covers both directions and the reader's treatment of separators: a tab, a line feed or a
// carriage return separates numbers as well as a space does, but a separator where a number should
// start ends the list.
TEST_F(CktVocabularyValueAttributeTest, IndexPathIsDecimalNumbersSeparatedBySpaces)
{
    CktXmlTypedAttribute* attribute = NewAttribute(CktIndexPathAttribute::GetThisSchemaTypeMap());
    EXPECT_TRUE(Numbers(attribute).empty());
    EXPECT_EQ(Written(attribute), "");
    SetNumbers(attribute, {0, 3, 12});
    EXPECT_EQ(Written(attribute), "0 3 12");
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so the round trip would fail if
    // either direction went through a signed int.
    SetNumbers(attribute, {4000000000u, 7});
    // Must outlive the table below, whose last row points into this string.
    const CString large(Written(attribute).c_str());

    const struct {
        const char16_t* text;
        std::vector<uint32_t> numbers;
    } reads[] = {
        {u"0 3 12", {0, 3, 12}},
        {u"7", {7}},
        {u"1\t2\n3\r4", {1, 2, 3, 4}},
        {u"1  2", {1}},     // two separators in a row end the list
        {u" 1", {}},        // so does one at the start
        {u"1 2 ", {1, 2}},
        {u"x 5", {0, 5}},   // a token that is not a number reads as 0
        {u"12ab 3", {12, 3}},
        {u"", {}},
        {large.GetUTF16Ptr(), {4000000000u, 7}},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(TextOf(c.text));
        // A fresh attribute for each case, because reading appends and numbers of an earlier case
        // would stay in the list.
        CktXmlTypedAttribute* read = NewAttribute(CktIndexPathAttribute::GetThisSchemaTypeMap());
        Read(read, c.text);
        EXPECT_EQ(Numbers(read), c.numbers);
    }

    // Reading appends to what the value holds.
    SetNumbers(attribute, {1, 2});
    Read(attribute, u"3 4");
    EXPECT_EQ(Numbers(attribute), (std::vector<uint32_t>{1, 2, 3, 4}));
}

// Copying replaces where reading appends: {1} becomes {5, 6, 7}, not {1, 5, 6, 7}.
TEST_F(CktVocabularyValueAttributeTest, IndexPathCopyReplacesTheNumbers)
{
    CktXmlTypedAttribute* source = NewAttribute(CktIndexPathAttribute::GetThisSchemaTypeMap());
    CktXmlTypedAttribute* target = NewAttribute(CktIndexPathAttribute::GetThisSchemaTypeMap());
    SetNumbers(source, {5, 6, 7});
    SetNumbers(target, {1});
    target->CopyValue(source->GetValue());
    EXPECT_EQ(Numbers(target), (std::vector<uint32_t>{5, 6, 7}));
    // A copy that emptied the target before looking at the source would lose the numbers here.
    target->CopyValue(target->GetValue());
    EXPECT_EQ(Numbers(target), (std::vector<uint32_t>{5, 6, 7}));
    // An empty source must empty the target too, and not count as nothing to copy.
    SetNumbers(source, {});
    target->CopyValue(source->GetValue());
    EXPECT_TRUE(Numbers(target).empty());
}

// German conventions use a comma for decimals and a dot for grouping, so a conversion that
// followed the locale would write "1,500000" or stop reading "2.5" at the dot.
TEST_F(CktVocabularyValueAttributeTest, NumbersIgnoreTheUserLocale)
{
    ScopedUserLocale locale("de_DE.UTF-8");
    // The skip returns from the test, and the destructor of locale still puts the settings back.
    if (!locale.IsApplied())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CktXmlTypedAttribute* zoom = NewAttribute(CktZoomFactorAttribute::GetThisSchemaTypeMap());
    ValueOf<float>(zoom) = 1.5f;
    EXPECT_EQ(Written(zoom), "1.500000");
    Read(zoom, u"2.5");
    EXPECT_EQ(ValueOf<float>(zoom), 2.5f);
    CktXmlTypedAttribute* size = NewAttribute(CktSizeAttribute::GetThisSchemaTypeMap());
    Read(size, u"1234.75");
    EXPECT_EQ(Written(size), "1234.750000");

    // Integers are checked as well, since digit grouping could otherwise slip into "1234567" or
    // "1000 20000".
    CktXmlTypedAttribute* level = NewAttribute(CktLevelAttribute::GetThisSchemaTypeMap());
    Read(level, u"1234567");
    EXPECT_EQ(Written(level), "1234567");
    CktXmlTypedAttribute* path = NewAttribute(CktIndexPathAttribute::GetThisSchemaTypeMap());
    Read(path, u"1000 20000");
    EXPECT_EQ(Written(path), "1000 20000");
}

}  // namespace TlDataModelAttributeTest
