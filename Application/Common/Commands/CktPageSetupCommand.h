// Carries a map's page setup (its printing options) between the document and the print
// settings: read at construction into plain fields, written back by Execute through the
// printing options' setters as one undoable step (none when nothing changes). Margins are
// millimetres.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <cstdint>

class CktPrintingOptionsProperty;

class CktPageSetupCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktPageSetupCommand)
public:
    struct SktFont {
        CString name;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
        float size = 0.0f;
        uint32_t color = 0;
    };

    explicit CktPageSetupCommand(CktDocument* document);
    ~CktPageSetupCommand() override;

    bool CanExecute() override;
    void Execute() override;

    float m_leftMargin = 0.0f;
    float m_topMargin = 0.0f;
    float m_rightMargin = 0.0f;
    float m_bottomMargin = 0.0f;
    // 1 automatic, 2 portrait, 3 landscape.
    int32_t m_pageOrientation = 0;
    uint32_t m_verticalNumberOfPages = 0;
    uint32_t m_horizontalNumberOfPages = 0;
    bool m_fitToPage = false;
    bool m_printPageSeparators = false;
    bool m_printPageNumbers = false;
    bool m_printBackground = false;
    bool m_printBorder = false;
    bool m_printHeader = false;
    bool m_printFooter = false;
    uint32_t m_borderColor = 0;
    int32_t m_headerTextAlignment = 0;
    int32_t m_footerTextAlignment = 0;
    CString m_headerText;
    CString m_footerText;
    SktFont m_headerFont;
    SktFont m_footerFont;

private:
    // The map's printing options; null for a document without a map.
    CktPrintingOptionsProperty* GetPrintingOptions() const;
};
