// A map document whose central topic holds a table, with short ways to fill cells and to read
// what the map view shows of them.
#pragma once

#include "CString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CktCell;
class CktDocument;
class CktTableBusinessDataProperty;
class CktTopic;

namespace ThoughtLoomTest {

class TableDisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The cell at (row, column), made with its row and column when missing.
    CktCell* Cell(uint32_t row, uint32_t column);
    void Number(const char* name, double value);
    void Text(const char* name, const char* text);
    void Formula(const char* name, const char* formula);
    // What the cell shows (formatted) and the error code of a formula cell.
    std::string Shown(const char* name);
    int ErrorOf(const char* name);
    // Evaluates a formula as if it stood in the named cell.
    int ErrorOfFormula(const char* formula, const char* cellName = "J99");
    std::string ShownFormula(const char* formula, const char* cellName = "J99");

    CktDocument* m_pDocument = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktTableBusinessDataProperty* m_pTable = nullptr;
};

}  // namespace ThoughtLoomTest
