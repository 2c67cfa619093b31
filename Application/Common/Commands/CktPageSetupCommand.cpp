#include "CktPageSetupCommand.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktPrintingOptionsProperty.h"
#include "EktPageOrientation.h"
#include "EktTextAlignment.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktPageSetupCommand, CktCommand)

CktPageSetupCommand::CktPageSetupCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FILE_PAGE_SETUP"));
    CktPrintingOptionsProperty* options = GetPrintingOptions();
    if (options == nullptr)
        return;
    m_leftMargin = options->m_leftMargin.GetValue();
    m_topMargin = options->m_topMargin.GetValue();
    m_rightMargin = options->m_rightMargin.GetValue();
    m_bottomMargin = options->m_bottomMargin.GetValue();
    m_pageOrientation = options->m_pageOrientation.GetValue();
    m_verticalNumberOfPages = options->m_verticalNumberOfPages.GetValue();
    m_horizontalNumberOfPages = options->m_horizontalNumberOfPages.GetValue();
    m_fitToPage = options->m_fitToPage.GetValue();
    m_printPageSeparators = options->m_printPageSeparators.GetValue();
    m_printPageNumbers = options->m_printPageNumbers.GetValue();
    m_printBackground = options->m_printBackground.GetValue();
    m_printBorder = options->m_printBorder.GetValue();
    m_printHeader = options->m_printHeader.GetValue();
    m_printFooter = options->m_printFooter.GetValue();
    m_borderColor = options->m_borderColor.GetValue();
    m_headerTextAlignment = options->m_headerTextAlignment.GetValue();
    m_footerTextAlignment = options->m_footerTextAlignment.GetValue();
    m_headerText = options->m_headerText.GetValue();
    m_footerText = options->m_footerText.GetValue();
    m_headerFont = {options->GetHeaderFontName(),      options->IsHeaderFontBold(), options->IsHeaderFontItalic(),
                    options->IsHeaderFontUnderline(), options->IsHeaderFontStrikethrough(), options->GetHeaderFontSize(),
                    options->GetHeaderFontColor()};
    m_footerFont = {options->GetFooterFontName(),      options->IsFooterFontBold(), options->IsFooterFontItalic(),
                    options->IsFooterFontUnderline(), options->IsFooterFontStrikethrough(), options->GetFooterFontSize(),
                    options->GetFooterFontColor()};
}

CktPageSetupCommand::~CktPageSetupCommand() = default;

CktPrintingOptionsProperty* CktPageSetupCommand::GetPrintingOptions() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktDocumentGroupProperty* group = map != nullptr ? map->GetDocumentGroupProperty() : nullptr;
    return group != nullptr ? group->GetPrintingOptionsProperty() : nullptr;
}

bool CktPageSetupCommand::CanExecute()
{
    return m_pDocument != nullptr;
}

void CktPageSetupCommand::Execute()
{
    CktPrintingOptionsProperty* options = GetPrintingOptions();
    if (options == nullptr)
        return;
    options->m_leftMargin.SetValue(m_leftMargin);
    options->m_topMargin.SetValue(m_topMargin);
    options->m_rightMargin.SetValue(m_rightMargin);
    options->m_bottomMargin.SetValue(m_bottomMargin);
    options->m_pageOrientation.SetValue(static_cast<EktPageOrientation>(m_pageOrientation));
    options->m_verticalNumberOfPages.SetValue(m_verticalNumberOfPages);
    options->m_horizontalNumberOfPages.SetValue(m_horizontalNumberOfPages);
    options->m_fitToPage.SetValue(m_fitToPage);
    options->m_printPageSeparators.SetValue(m_printPageSeparators);
    options->m_printPageNumbers.SetValue(m_printPageNumbers);
    options->m_printBackground.SetValue(m_printBackground);
    options->m_printBorder.SetValue(m_printBorder);
    options->m_printHeader.SetValue(m_printHeader);
    options->m_printFooter.SetValue(m_printFooter);
    options->m_borderColor.SetValue(m_borderColor);
    options->m_headerTextAlignment.SetValue(static_cast<EktTextAlignment>(m_headerTextAlignment));
    options->m_footerTextAlignment.SetValue(static_cast<EktTextAlignment>(m_footerTextAlignment));
    options->m_headerText.SetValue(m_headerText);
    options->m_footerText.SetValue(m_footerText);
    options->SetHeaderFontName(m_headerFont.name);
    options->SetHeaderFontBold(m_headerFont.bold);
    options->SetHeaderFontItalic(m_headerFont.italic);
    options->SetHeaderFontUnderline(m_headerFont.underline);
    options->SetHeaderFontStrikethrough(m_headerFont.strikethrough);
    options->SetHeaderFontSize(m_headerFont.size);
    options->SetHeaderFontColor(m_headerFont.color);
    options->SetFooterFontName(m_footerFont.name);
    options->SetFooterFontBold(m_footerFont.bold);
    options->SetFooterFontItalic(m_footerFont.italic);
    options->SetFooterFontUnderline(m_footerFont.underline);
    options->SetFooterFontStrikethrough(m_footerFont.strikethrough);
    options->SetFooterFontSize(m_footerFont.size);
    options->SetFooterFontColor(m_footerFont.color);
}
