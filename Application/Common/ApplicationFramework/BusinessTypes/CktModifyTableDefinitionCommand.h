// Changes the table defaults of a business type: counts, header defaults, the alternate row
// colour, the row-headers width and the option bits. An application command: it needs no
// document, and every open document hears that its tables must be laid out again.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktBusinessTypeRegistry;
class CktTableDataContainerDefinition;

class CktModifyTableDefinitionCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktModifyTableDefinitionCommand)
public:
    // The definition of the type registered for the URI in the registry (the application's
    // when none is given); the members start as its values, counts with their defaults.
    explicit CktModifyTableDefinitionCommand(const CString& businessTypeUri, CktBusinessTypeRegistry* registry = nullptr);
    ~CktModifyTableDefinitionCommand() override;

    bool IsExecutable() override { return CanExecute(); }
    bool CanExecute() override;
    void Execute() override;

    void SetRowCount(uint32_t count) { m_rowCount = count; }
    void SetColumnCount(uint32_t count) { m_columnCount = count; }
    void SetRowHeaderShown(bool shown) { m_rowHeaderShown = shown; }
    void SetColumnHeaderShown(bool shown) { m_columnHeaderShown = shown; }
    void SetFurtherFlag(bool flag) { m_furtherFlag = flag; }
    // A packed colour; a null colour leaves the definition without one.
    void SetAlternateRowColor(uint32_t color) { m_alternateRowColor = color, m_alternateRowColorNull = false; }
    void SetAlternateRowColorNull() { m_alternateRowColorNull = true; }
    void SetRowHeadersWidth(float width) { m_rowHeadersWidth = width; }
    // One of the bits 0x1, 0x2, 0x4, 0x8 and 0x10.
    void SetOptionBit(uint32_t bit, bool set) { m_optionBits = set ? (m_optionBits | bit) : (m_optionBits & ~bit); }
    // Whether the last Execute changed the definition.
    bool Changed() const { return m_changed; }

private:
    CString m_businessTypeUri;
    CktTableDataContainerDefinition* m_pDefinition = nullptr;
    uint32_t m_rowCount = 0;
    uint32_t m_columnCount = 0;
    bool m_rowHeaderShown = true;
    bool m_columnHeaderShown = true;
    bool m_furtherFlag = false;
    uint32_t m_alternateRowColor;
    bool m_alternateRowColorNull = true;
    float m_rowHeadersWidth = 0.0f;
    uint32_t m_optionBits = 0;
    bool m_changed = false;
};
