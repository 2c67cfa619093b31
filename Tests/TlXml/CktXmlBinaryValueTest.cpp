/*
 * Checks how binary values travel between bytes and XML text, in base64 and in hex, first at the
 * codec functions and then through the attribute and element classes built on them. Most buffers
 * are made larger than the size given to the codec and filled with 0xEE or '?', so a write past
 * that size shows up as a changed filler. The typed tests take m_pContext from their fixture and
 * release what they create with DeleteNow. ReadWrite sends a text through an attribute and hands
 * back what the attribute writes.
 */
#include "CktXmlBase64.h"
#include "CktXmlBase64BinaryAttribute.h"
#include "CktXmlBase64BinarySimpleElement.h"
#include "CktXmlByteArray.h"
#include "CktXmlContext.h"
#include "CktXmlHexBinaryAttribute.h"
#include "CktXmlHexUtility.h"
#include "TlXmlTestSupport.h"
#include "TlXmlValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TlXmlTest {
namespace {

// Passes outSize to the decoder but returns the whole room, so the caller can inspect the bytes
// behind the decoded ones. The room must be at least outSize, because the decoder learns nothing
// of the real buffer size.
std::vector<uint8_t> DecodeBase64Into(const char16_t* text, size_t outSize, size_t room, uint8_t fill = 0xEE)
{
    std::vector<uint8_t> out(room, fill);
    CktXmlBase64::DecodeBytes(text, out.data(), outSize);
    return out;
}

std::vector<uint8_t> ByteVector(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(CktXmlBase64Test, AgreesWithTheStandardEncodingWithPadding)
{
    // The lengths cover each remainder of a division by three: one byte left over gives two digits
    // and "==", two give three digits and "=". The last row reaches the non-alphanumeric part of
    // the alphabet: ff fe 00 splits into the 6-bit values 63, 63, 56, 0, which are '/', '/', '4',
    // 'A'.
    const struct {
        const char* bytes;
        const char16_t* text;
    } cases[] = {{"", u""},         {"f", u"Zg=="},         {"fo", u"Zm8="},        {"foo", u"Zm9v"},
                 {"foob", u"Zm9vYg=="}, {"fooba", u"Zm9vYmE="}, {"foobar", u"Zm9vYmFy"}, {"\xff\xfe\x00", u"//4A"}};
    for (const auto& c : cases) {
        // The row starting with 0xff holds a zero as its third byte, where length() would stop at
        // 2, so its size is given by hand.
        const std::string bytes(c.bytes, c.bytes[0] == '\xff' ? 3 : std::char_traits<char>::length(c.bytes));
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CktXmlBase64::CalculateEncodedLength(bytes.data(), bytes.size()), std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(Utf8(CktXmlBase64::EncodeBytes(bytes.data(), bytes.size())), Utf8(c.text));
        EXPECT_EQ(Utf8(CktXmlBase64BinaryAttribute::Encode(bytes.data(), bytes.size())), Utf8(c.text));
        // The decoded length is worked out from the text first and then serves as the output size,
        // the order a caller needs to size its buffer.
        const size_t length = CktXmlBase64::CalculateDecodedLength(c.text);
        EXPECT_EQ(length, bytes.size());
        std::vector<uint8_t> decoded = DecodeBase64Into(c.text, length, length + 4);
        EXPECT_EQ(std::vector<uint8_t>(decoded.begin(), decoded.begin() + length), ByteVector(bytes));
        EXPECT_EQ(std::vector<uint8_t>(decoded.begin() + length, decoded.end()), std::vector<uint8_t>(4, 0xEE));
    }
}

TEST(CktXmlBase64Test, DecodingStaysInsideTheGivenBuffer)
{
    // A buffer smaller than the text needs: only outSize bytes are written.
    std::vector<uint8_t> decoded = DecodeBase64Into(u"Zm9vYmFy", 4, 8);
    // The full text would give the six bytes of "foobar". A size of 4 cuts inside the second
    // group, so just its first byte, 'b', is written.
    EXPECT_EQ(decoded, (std::vector<uint8_t>{'f', 'o', 'o', 'b', 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(DecodeBase64Into(u"Zm9v", 0, 2), (std::vector<uint8_t>{0xEE, 0xEE}));

    // Padding before the last group never makes the decoder write beyond the counted bytes.
    for (const char16_t* text : {u"Zg==Zm9v", u"====", u"A===", u"AB=C", u"=", u"Zm9vY", u"Zm9vYm"}) {
        SCOPED_TRACE(Utf8(text));
        // These malformed texts have no agreed decoding, so what comes out is not compared. The
        // test asks that the decoder keep to the length calculated for the same text.
        const size_t length = CktXmlBase64::CalculateDecodedLength(text);
        std::vector<uint8_t> out = DecodeBase64Into(text, length, length + 3);
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + length, out.end()), std::vector<uint8_t>(3, 0xEE));
    }
    EXPECT_EQ(CktXmlBase64::CalculateDecodedLength(u"="), 0u);
    EXPECT_EQ(CktXmlBase64::CalculateDecodedLength(u"Zm9vY"), 3u);  // a shorter tail is ignored
    // One group of four stands for three bytes, and no more than two are taken off for padding: 3
    // - 2 = 1, although all four characters are '='.
    EXPECT_EQ(CktXmlBase64::CalculateDecodedLength(u"===="), 1u);
}

TEST(CktXmlBase64Test, CharactersOutsideTheAlphabetCountAsAllBits)
{
    // Codes above 127 are no table index: they decode like any other foreign character.
    const char16_t wide[] = {u'Z', u'm', u'9', 0x00E9, 0};
    // The largest 16-bit unit. Both arrays are built element by element, so they need their own
    // closing 0.
    const char16_t wider[] = {u'Z', u'm', u'9', 0xFFFF, 0};
    const std::vector<uint8_t> foreign = DecodeBase64Into(u"Zm9*", 3, 3);
    EXPECT_EQ(DecodeBase64Into(wide, 3, 3), foreign);
    EXPECT_EQ(DecodeBase64Into(wider, 3, 3), foreign);
    // '9' has the value 61, or 0x3D. Shifted by 6 it is 0xF40, and with 0xFF set it becomes 0xFFF,
    // whose low byte is 0xFF. Six set bits alone would give 0x7F, so the foreign character also
    // overwrites the top bits that came from '9'.
    EXPECT_EQ(foreign[2], static_cast<uint8_t>((61 << 6) | 0xFF));

    // White space is not skipped.
    const size_t length = CktXmlBase64::CalculateDecodedLength(u"Zm9v\nYmFy");
    std::vector<uint8_t> withBreak = DecodeBase64Into(u"Zm9v\nYmFy", length, length);
    // The newline takes the place of a digit, so the second group is "\nYmF" and 'y' is left over
    // as a short tail.
    EXPECT_NE(withBreak, ByteVector("foobar"));
}

class CktXmlBase64ValueTest : public XmlTest {};

TEST_F(CktXmlBase64ValueTest, AttributeWritesBackTheTextItRead)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlBase64BinaryAttribute::xmlSchemaTypeMapCktXmlBase64BinaryAttribute, m_pContext);
    // Bound once and used after later reads, so the test relies on the attribute refilling the
    // same array object.
    const CktXmlByteArray& bytes = *static_cast<CktXmlByteArray*>(attribute->GetValue());
    for (const char16_t* text : {u"Zm9vYmFy", u"AAECAwQFBgcICQoLDA0ODw==", u"Zg==", u""}) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_EQ(ReadWrite(attribute, text, m_pContext), Utf8(text));
    }
    // The loop ends with the empty text, which must clear the bytes of the value before it.
    EXPECT_EQ(bytes.GetCount(), 0u);

    // A long value grows the shared buffer.
    std::vector<uint8_t> data(30000);
    // The cast wraps at 256, and as 7 is odd, every byte value turns up before the pattern
    // repeats.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    const CString text(CktXmlBase64BinaryAttribute::Encode(data.data(), data.size()));
    // 30000 bytes are 10000 groups of three with no padding, at four digits each.
    EXPECT_EQ(static_cast<size_t>(text.GetLength()), 40000u);
    attribute->ReadValue(text.GetUTF16Ptr(), m_pContext);
    ASSERT_EQ(bytes.GetCount(), data.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetCount()), data);
    attribute->DeleteNow();
}

TEST_F(CktXmlBase64ValueTest, SimpleElementHoldsBytesAndIsNullWithNone)
{
    CktXmlByteArray value;
    // 00 10 83 splits into the values 0, 1, 2, 3, hence "ABCD". The single ff left over gives 63
    // and 48, hence "/w==".
    for (uint8_t byte : {0x00, 0x10, 0x83, 0xFF})
        value.Add(byte);
    CktXmlBase64BinarySimpleElement* element = CktXmlBase64BinarySimpleElement::New(m_pContext, value);
    EXPECT_FALSE(element->IsNull());
    EXPECT_EQ(Utf8(element->WriteCharacters(m_pContext)), "ABCD/w==");
    // Counts decoded bytes, not characters: two groups make 6, less 2 for the padding.
    EXPECT_EQ(CktXmlBase64BinarySimpleElement::GetLength(CString(u"ABCD/w==")), 4u);

    element->ReadCharacters(u"Zm9v", m_pContext);
    EXPECT_EQ(element->GetValue().GetCount(), 3u);
    CktXmlBase64BinarySimpleElement* copy = CktXmlBase64BinarySimpleElement::New(m_pContext);
    copy->Copy(element);
    EXPECT_EQ(Utf8(copy->WriteCharacters(m_pContext)), "Zm9v");

    // Setting null also drops the bytes. The copy still holds the three bytes of "Zm9v" here, so
    // the next Copy has to clear them as well as carry the null state over.
    element->SetNull(true);
    EXPECT_EQ(element->GetValue().GetCount(), 0u);
    copy->Copy(element);
    EXPECT_TRUE(copy->IsNull());
    EXPECT_EQ(copy->GetValue().GetCount(), 0u);
    element->DeleteNow();
    copy->DeleteNow();
}

TEST(CktXmlHexUtilityTest, FixedWidthNumbers)
{
    // The number in the name counts bytes, so WriteHex4 gives eight digits and WriteHex8 sixteen,
    // in lower case with leading zeros.
    EXPECT_EQ(Utf8(CktXmlHexUtility::WriteHex4(0xff00)), "0000ff00");
    EXPECT_EQ(Utf8(CktXmlHexUtility::WriteHex4(0xDEADBEEF)), "deadbeef");
    EXPECT_EQ(Utf8(CktXmlHexUtility::WriteHex8(0x0123456789ABCDEFull)), "0123456789abcdef");
    EXPECT_EQ(Utf8(CktXmlHexBinaryAttribute::WriteHex8(255)), "00000000000000ff");
    // Digits are placed from the top: "ff" fills the highest byte and gives 0xff000000, not 0xff.
    // Characters that are no hex digits count as 0, and anything after the eighth is ignored.
    const struct {
        const char16_t* text;
        uint32_t value;
    } reads[] = {{u"0000FF00", 0xff00},  {u"0000ff00", 0xff00}, {u"deadBEEF", 0xdeadbeef},
                 {u"zz00ff00", 0xff00},  {u"0000ff00ff", 0xff00}, {u"ff", 0xff000000}, {u"", 0}};
    for (const auto& c : reads) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(CktXmlHexUtility::ReadHex4(c.text), c.value);
        EXPECT_EQ(CktXmlHexBinaryAttribute::ReadHex4(c.text), c.value);
    }
    EXPECT_EQ(CktXmlHexUtility::ReadHex8(u"00000000000000ff"), 255u);
    EXPECT_EQ(CktXmlHexBinaryAttribute::ReadHex8(u"FFFFFFFFFFFFFFFF"), UINT64_MAX);
}

TEST(CktXmlHexUtilityTest, BytesRoundTripAndStayInTheirBuffers)
{
    const uint8_t data[] = {0x01, 0xab};
    EXPECT_EQ(Utf8(CktXmlHexUtility::WriteHex(data, 2)), "01ab");
    uint8_t back[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // The result is the number of bytes written, not of digits read.
    EXPECT_EQ(CktXmlHexUtility::ReadHex(u"01ab", back, 4), 2u);
    EXPECT_EQ(back[0], 0x01);
    EXPECT_EQ(back[1], 0xab);
    EXPECT_EQ(back[2], 0xEE);

    // An odd tail fills the low nibble of the last byte; the size bounds what is written.
    uint8_t odd[3] = {0xEE, 0xEE, 0xEE};
    EXPECT_EQ(CktXmlHexUtility::ReadHex(u"ABc", odd, 3), 2u);
    EXPECT_EQ(odd[0], 0xab);
    EXPECT_EQ(odd[1], 0x0c);
    EXPECT_EQ(odd[2], 0xEE);
    uint8_t small[3] = {0xEE, 0xEE, 0xEE};
    // The text holds five bytes, but the size of 2 limits both the writing and the returned count.
    EXPECT_EQ(CktXmlHexUtility::ReadHex(u"0102030405", small, 2), 2u);
    EXPECT_EQ(small[2], 0xEE);

    // A longer text than 255 digits is served whole.
    std::vector<uint8_t> many(300);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<uint8_t>(i);
    const CString text = CktXmlHexUtility::WriteHex(many.data(), many.size());
    EXPECT_EQ(text.GetLength(), 600);
    std::vector<uint8_t> read(many.size());
    EXPECT_EQ(CktXmlHexUtility::ReadHex(text.GetUTF16Ptr(), read.data(), read.size()), many.size());
    EXPECT_EQ(read, many);

    // Writing more digits than the data has pads with zero units instead of reading beyond it.
    char16_t out[8];
    std::fill(std::begin(out), std::end(out), u'?');
    // Six digits are asked for and the data has four. Units 4 and 5 are padded, unit 6 gets the
    // closing zero and unit 7 stays '?', so the buffer needs one unit more than the digits
    // requested. The result counts the real digits.
    EXPECT_EQ(CktXmlHexUtility::WriteHex(data, 2, out, 6), 4u);
    EXPECT_EQ(Utf8(out), "01ab");
    EXPECT_EQ(out[6], 0);
    EXPECT_EQ(out[7], u'?');
}

class CktXmlHexBinaryValueTest : public XmlTest {};

TEST_F(CktXmlHexBinaryValueTest, AttributeKeepsTheTextItRead)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlHexBinaryAttribute::xmlSchemaTypeMapCktXmlHexBinaryAttribute, m_pContext);
    // There is no typed value to fetch, even before the first read. The text itself is kept, which
    // is why upper case and even "not hex" come back unchanged.
    EXPECT_EQ(attribute->GetValue(), nullptr);
    EXPECT_EQ(ReadWrite(attribute, u"00FFAB", m_pContext), "00FFAB");
    EXPECT_EQ(ReadWrite(attribute, u"not hex", m_pContext), "not hex");
    attribute->DeleteNow();
}

}  // namespace
}  // namespace TlXmlTest
