/*
 * Builds chart input for tests and turns the resulting pictures into values that can be compared.
 * A table is filled from nested rows of optional numbers; images and previews come back as byte
 * vectors, empty when there is no picture. Pixel checks accept small differences, and series
 * colours are taken from the renderer itself, so expected colours follow its palette.
 */
#include "ChartTestSupport.h"

#include "CMemFile.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktChartPreviewImageProperty.h"
#include "CktChartPreviewRenderer.h"
#include "CktColumn.h"
#include "CktGraphicsImage.h"
#include "CktRGBAColor.h"
#include "CktRow.h"
#include "CktTableBusinessDataProperty.h"
#include "CktXmlByteArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace ThoughtLoomTest {

void FillChartTable(CktTableBusinessDataProperty* table, const ChartRows& rows)
{
    size_t columnCount = 0;
    for (const auto& row : rows)
        columnCount = std::max(columnCount, row.size());
    // The columns and rows are added between BeforeModified and AfterModified, so the whole fill
    // is one modification.
    table->BeforeModified();
    std::vector<CString> columns;
    for (uint32_t index = 0; index < columnCount; ++index) {
        // The ids are kept because AddCell below needs the id of the column a cell belongs to.
        columns.push_back(CString(("urn:col:" + std::to_string(index)).c_str()));
        table->AddColumn(columns.back(), index);
    }
    for (uint32_t index = 0; index < rows.size(); ++index) {
        CktRow* row = table->AddRow(CString(("urn:row:" + std::to_string(index)).c_str()), index);
        for (size_t column = 0; column < rows[index].size(); ++column) {
            CktCellValue* value = row->AddCell(columns[column])->GetCellValue();
            if (rows[index][column]) {
                value->SetNumber(*rows[index][column]);
                value->SetType(kTableDataValueTypeNumber);
            } else {
                value->SetText(CString(u"n/a"));
            }
        }
    }
    table->AfterModified();
}

std::vector<uint8_t> EncodedBytes(CktGraphicsImage* image)
{
    if (image == nullptr)
        return {};
    CMemFile file;
    image->WriteData(&file);
    std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end, so without this the read would get no bytes.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

std::vector<uint8_t> PreviewBytes(CktChartPreviewImageProperty* preview)
{
    if (preview == nullptr || preview->IsDataNull())
        return {};
    const CktXmlByteArray& data = preview->GetData();
    return std::vector<uint8_t>(data.GetData(), data.GetData() + data.GetCount());
}

::testing::AssertionResult PixelIs(const TestSupport::TestBitmap& bitmap, int x, int y, uint32_t rgb)
{
    // Checked before At is called, so a wrong coordinate fails the test instead of reading outside
    // the pixels.
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the picture";
    const uint8_t* pixel = bitmap.At(x, y);
    // 0x12AB34 becomes 12, AB, 34 and alpha FF, in the byte order of the bitmap.
    const int expected[4] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF), 0xFF};
    for (int channel = 0; channel < 4; ++channel) {
        // A channel may differ by 6; 7 fails.
        if (std::abs(int(pixel[channel]) - expected[channel]) > 6) {
            char text[64];
            std::snprintf(text, sizeof text, "%02X%02X%02X alpha %02X", pixel[0], pixel[1], pixel[2], pixel[3]);
            char wanted[16];
            std::snprintf(wanted, sizeof wanted, "%06X", rgb);
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << text << ", not " << wanted;
        }
    }
    return ::testing::AssertionSuccess();
}

uint32_t SeriesRgb(size_t series)
{
    const CktRGBAColor color = CktChartPreviewRenderer::GetSeriesColor(series);
    // Rounds instead of truncating: 0.5 gives 127.5 and so 128.
    const auto channel = [](float value) { return static_cast<uint32_t>(std::lround(value * 255.0f)); };
    return channel(color.GetRed()) << 16 | channel(color.GetGreen()) << 8 | channel(color.GetBlue());
}

}  // namespace ThoughtLoomTest
