// A web link's icon: the picture of the desktop's program for the link's scheme, else the stock
// picture. GIO reads the desktop's programs once per process: the case with a program runs in a
// process of its own, whose desktop gets one before anything asks.
#include "ApplicationTestSupport.h"
#include "CktIconRefGraphicsImage.h"
#include "CktStockImages.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"

#include <ImageIO/IconServices.h>

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace WebLinkIconTests {

void TheHandlersIconIsTheLinks()
{
    const std::filesystem::path data(g_get_user_data_dir());
    const std::filesystem::path config(g_get_user_config_dir());
    std::filesystem::create_directories(data / "applications");
    std::filesystem::create_directories(config);
    std::ofstream(data / "applications" / "tl-web-handler.desktop")
        << "[Desktop Entry]\nType=Application\nName=Web handler\nExec=true %u\nIcon=tl-web-handler\n"
           "MimeType=x-scheme-handler/tlweb;\n";
    std::ofstream(config / "mimeapps.list") << "[Default Applications]\nx-scheme-handler/tlweb=tl-web-handler.desktop\n";

    CktURLHyperlink handled(CktURL::Create(CString(), CString(u"tlweb://example.org/page")));
    auto* icon = dynamic_cast<CktIconRefGraphicsImage*>(handled.GetIcon());
    const bool ownIcon = icon != nullptr && std::string(GetIconRefApplicationIcon(icon->GetIcon())) == "tl-web-handler";
    // This process ends here, without the test program's tidying up.
    std::error_code ignored;
    std::filesystem::remove_all(ThoughtLoomTest::TestHome(), ignored);
    std::exit(ownIcon ? 0 : 1);
}

TEST(WebLinkIconTest, AWebLinksIconIsThatOfTheProgramThatWouldOpenIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TheHandlersIconIsTheLinks(), ::testing::ExitedWithCode(0), "");

    // No program opens this scheme: the stock picture, which the link does not own.
    CktURLHyperlink unhandled(CktURL::Create(CString(), CString(u"tlnohandler://example.org/")));
    EXPECT_EQ(CktStockImages::GetHyperlinkMapImage(), unhandled.GetIcon());
}

}  // namespace WebLinkIconTests
