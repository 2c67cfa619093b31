// Tables with numbers for chart previews, and reading the pictures the previews hold.
#pragma once

#include "PixelDifference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CktChartPreviewImageProperty;
class CktGraphicsImage;
class CktTableBusinessDataProperty;

namespace ThoughtLoomTest {

// Rows of cells from row 0 and column 0: a number cell, or a text cell ("n/a") for nullopt; a
// short row lacks the cells after its end. Columns are made for the longest row.
using ChartRows = std::vector<std::vector<std::optional<double>>>;
void FillChartTable(CktTableBusinessDataProperty* table, const ChartRows& rows);

std::vector<uint8_t> EncodedBytes(CktGraphicsImage* image);
std::vector<uint8_t> PreviewBytes(CktChartPreviewImageProperty* preview);

// Whether the pixel has the colour (0xRRGGBB, opaque) within a small tolerance; the message says
// what it has instead.
::testing::AssertionResult PixelIs(const TestSupport::TestBitmap& bitmap, int x, int y, uint32_t rgb);
// Opaque 0xRRGGBB of a series colour.
uint32_t SeriesRgb(size_t series);
constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace ThoughtLoomTest
