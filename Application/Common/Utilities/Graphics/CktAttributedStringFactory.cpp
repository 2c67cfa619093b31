/*
 * Keeps one process-wide factory pointer, set by Install and handed back by Get, and supplies
 * defaults a derived factory may keep: measuring with the fully painted string, and no line
 * indents for RTF.
 */
#include "CktAttributedStringFactory.h"

namespace CktAttributedStringFactoryDetail {

CktAttributedStringFactory* g_installed = nullptr;

}  // namespace CktAttributedStringFactoryDetail

CktAttributedStringFactory::~CktAttributedStringFactory() = default;

TlAttributedString CktAttributedStringFactory::CreateMeasuredString(CktTextProperty* text, bool& painted)
{
    painted = true;
    return CreateAttributedString(text, false);
}

CktAttributedStringFactory* CktAttributedStringFactory::Get()
{
    return CktAttributedStringFactoryDetail::g_installed;
}

void CktAttributedStringFactory::Install(CktAttributedStringFactory* factory)
{
    // The factory replaced is not deleted; passing null leaves none installed.
    CktAttributedStringFactoryDetail::g_installed = factory;
}

std::vector<int32_t> CktAttributedStringFactory::GetRTFLineIndents(const CString&)
{
    return {};
}
