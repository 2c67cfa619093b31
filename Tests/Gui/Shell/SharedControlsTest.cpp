// The shared controls in real GTK widgets: the length formatter on an entry, the colour well's
// per-tag chooser set-up and its marks, the document window's order lock and cascade, the
// colour-kind pop-up's hidden item and the file well's drops and choices.
#include "ShellTestSupport.h"

#include "FileNameAndIconPreview.h"
#include "OktApplicationDelegate.h"
#include "OktColorTypePopup.h"
#include "OktColorWell.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktScalePopup.h"
#include "OktTextFieldLengthFormatter.h"
#include "OktWindow.h"
#include "ZoomComboBoxDataSource.h"
#include "CktMacMapView.h"

#include <AppKit/TlWindow.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace SharedControlsTests {

using ShellTest::Pump;

TEST(SharedControlsTest, ALengthLimitRefusesWhatWouldMakeTheTextTooLong)
{
    GtkWidget* entry = gtk_entry_new();
    g_object_ref_sink(entry);
    OktTextFieldLengthFormatter::Attach(GTK_ENTRY(entry), 10);
    gint position = 0;
    for (const char* character : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "X"})
        gtk_editable_insert_text(GTK_EDITABLE(entry), character, -1, &position);
    // The eleventh character is refused.
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "1234567890");
    // A paste that would go past the limit goes in not at all; one that fits goes in.
    gtk_editable_delete_text(GTK_EDITABLE(entry), 8, -1);
    position = 8;
    gtk_editable_insert_text(GTK_EDITABLE(entry), "abc", -1, &position);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "12345678");
    gtk_editable_insert_text(GTK_EDITABLE(entry), "ab", -1, &position);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "12345678ab");
    gtk_widget_destroy(entry);
    g_object_unref(entry);

    struct Case {
        uint32_t limit;
        const char* proposed;
        bool valid;
    } cases[] = {
        {0, "no limit at all, however long the text grows", true},
        {3, "abc", true},
        {3, "abcd", false},
        {3, "\xC3\xA9t\xC3\xA9", true},          // "été": three units
        {3, "a\xF0\x9F\x98\x80", true},          // an emoji counts two units
        {2, "a\xF0\x9F\x98\x80", false},
    };
    for (const Case& c : cases) {
        std::string error = "old";
        EXPECT_EQ(OktTextFieldLengthFormatter(c.limit).IsPartialStringValid(c.proposed, &error), c.valid) << c.proposed;
        EXPECT_EQ(error, "");
    }
}

TEST(SharedControlsTest, AColorWellSetsTheChooserUpByItsTagAndPostsItsActivation)
{
    OktColorWell::RegisterNoAlphaTag(701);
    OktColorWell::RegisterNoAlphaTag(701);
    OktColorWell::RegisterDiscreteUpdateTag(702);
    OktColorWell plain(700), noAlpha(701), discrete(702);
    std::vector<std::pair<const void*, int32_t>> posted;
    const uint64_t observer = TlNotificationCenter::Default().AddObserver(
        OktColorWell::kActivationChangeNotification, nullptr,
        [&](const std::string&, const void* object) { posted.emplace_back(object, OktColorWell::ActiveTag()); });

    EXPECT_EQ(OktColorWell::ActiveTag(), -1);
    noAlpha.Activate();
    EXPECT_EQ(OktColorWell::ActiveTag(), 701);
    EXPECT_FALSE(noAlpha.ShowsAlpha());
    EXPECT_TRUE(noAlpha.IsContinuous());
    discrete.Activate();
    EXPECT_TRUE(discrete.ShowsAlpha());
    EXPECT_FALSE(discrete.IsContinuous());
    // Deactivating a well that is no longer the active one changes nothing.
    noAlpha.Deactivate();
    EXPECT_EQ(OktColorWell::ActiveTag(), 702);
    discrete.Deactivate();
    EXPECT_EQ(OktColorWell::ActiveTag(), -1);
    // The click that opens the chooser activates the well first.
    gtk_button_clicked(GTK_BUTTON(plain.GetWidget()));
    EXPECT_EQ(OktColorWell::ActiveTag(), 700);
    EXPECT_TRUE(plain.ShowsAlpha());
    Pump(50);
    for (GList* windows = gtk_window_list_toplevels(), *w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_COLOR_CHOOSER_DIALOG(w->data))
            gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_CANCEL);
        if (w->next == nullptr)
            g_list_free(windows);
    }
    plain.Deactivate();
    TlNotificationCenter::Default().RemoveObserver(observer);

    const std::vector<std::pair<const void*, int32_t>> expected{
        {&noAlpha, 701}, {&discrete, 702}, {&discrete, 702}, {&plain, 700}, {&plain, 700}};
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(OktColorWell::SpecialColorKeyPath("fillColor"), "fillColorType");
}

// The colour of the well's drawing at a point of its swatch, as fractions.
struct Pixel {
    double red, green, blue;
};
Pixel DrawnAt(OktColorWell& well, double fx, double fy)
{
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), well.GetWidget());
    gtk_widget_show_all(window);
    Pump(50);
    GtkWidget* swatch = gtk_bin_get_child(GTK_BIN(well.GetWidget()));
    GtkAllocation button{}, inner{};
    gtk_widget_get_allocation(well.GetWidget(), &button);
    gtk_widget_get_allocation(swatch, &inner);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, button.width, button.height);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(well.GetWidget(), cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const int x = inner.x - button.x + static_cast<int>(fx * inner.width);
    const int y = inner.y - button.y + static_cast<int>(fy * inner.height);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    const uint32_t value = row[x];
    cairo_surface_destroy(surface);
    gtk_container_remove(GTK_CONTAINER(window), well.GetWidget());
    gtk_widget_destroy(window);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

TEST(SharedControlsTest, ANoColorWellShowsItsMarkAndAnAutomaticOneItsCorners)
{
    OktColorWell::RegisterNoAlphaTag(711);
    OktColorWell well(711);
    well.SetColor(0.0, 0.0, 1.0, 1.0);
    const Pixel blue = DrawnAt(well, 0.5, 0.5);
    EXPECT_GT(blue.blue, 0.8);
    EXPECT_LT(blue.red, 0.2);

    well.SetSpecialColor(OktColorWell::kNoColor);
    // White above the diagonal, black below it.
    const Pixel upperRight = DrawnAt(well, 0.9, 0.1);
    const Pixel lowerLeft = DrawnAt(well, 0.1, 0.9);
    EXPECT_GT(upperRight.red + upperRight.green + upperRight.blue, 2.7);
    EXPECT_LT(lowerLeft.red + lowerLeft.green + lowerLeft.blue, 0.3);

    well.SetSpecialColor(OktColorWell::kAutomaticColor);
    // The colour shows in the middle, the corner marks at the corners.
    EXPECT_GT(DrawnAt(well, 0.5, 0.5).blue, 0.8);
    const Pixel corner = DrawnAt(well, 0.02, 0.05);
    EXPECT_LT(corner.blue, 0.5);
    // A chosen colour is an ordinary one again.
    g_signal_emit_by_name(well.GetWidget(), "color-set");
    EXPECT_EQ(well.GetSpecialColor(), OktColorWell::kOrdinaryColor);
}

TEST(SharedControlsTest, ADocumentWindowFollowsTheOrderLockAndMayRefuseToCascade)
{
    TlWindow window(OktApplicationDelegate::GetApplication(), {});
    window.Show();
    OktWindow document(&window);
    EXPECT_TRUE(document.CanBecomeMainWindow());
    TlNotificationCenter::Default().Post(OktWindow::kDocumentOrderFixedNotification, nullptr);
    EXPECT_FALSE(document.CanBecomeMainWindow());
    EXPECT_FALSE(gtk_window_get_accept_focus(window.GetGtkWindow()));
    TlNotificationCenter::Default().Post(OktWindow::kDocumentOrderUnfixedNotification, nullptr);
    EXPECT_TRUE(document.CanBecomeMainWindow());
    EXPECT_TRUE(gtk_window_get_accept_focus(window.GetGtkWindow()));

    window.SetFrame(300, 200, 400, 300);
    Pump(100);
    document.SetPreventCascade(true);
    int x = 40, y = 50;
    document.CascadeTopLeftFromPoint(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    Pump(100);
    int left = 0, top = 0, width = 0, height = 0;
    window.GetFrame(left, top, width, height);
    EXPECT_EQ(left, 300);
    EXPECT_EQ(top, 200);
    document.SetPreventCascade(false);
    document.CascadeTopLeftFromPoint(x, y);
    EXPECT_EQ(x, 40 + OktWindow::kCascadeStep);
    Pump(100);
    window.GetFrame(left, top, width, height);
    EXPECT_EQ(left, 40);
    EXPECT_EQ(top, 50);
    window.Close();
    Pump(10);
}

TEST(SharedControlsTest, TheDummyKindCanBeCurrentButIsNeverOffered)
{
    OktColorTypePopup popup;
    popup.AddItem("Automatic", 0);
    popup.AddItem("Solid", 1);
    popup.AddItem("None", 2);
    EXPECT_EQ(popup.GetOfferedTags(), (std::vector<int32_t>{0, 1, 2, OktColorTypePopup::kDummyTag}));
    popup.SelectTag(OktColorTypePopup::kDummyTag);
    popup.MenuWillOpen();
    EXPECT_EQ(popup.GetOfferedTags(), (std::vector<int32_t>{0, 1, 2}));
    popup.MenuDidClose();
    EXPECT_EQ(popup.GetSelectedTag(), OktColorTypePopup::kDummyTag);
    // Chosen from the open menu, an item replaces the dummy as the current one.
    popup.MenuWillOpen();
    popup.SelectTag(1);
    popup.MenuDidClose();
    EXPECT_EQ(popup.GetSelectedTag(), 1);
    EXPECT_EQ(popup.GetOfferedTags().back(), OktColorTypePopup::kDummyTag);
}

TEST(SharedControlsTest, AFileWellTakesOneAllowedFileAndRefusesDropsOnABadSelection)
{
    FileNameAndIconPreview well;
    std::vector<std::string> written;
    well.Bind([&](const std::string& path) { written.push_back(path); });
    FileNameAndIconPreview::Delegate pictures;
    pictures.allowedFileTypes = [] { return std::vector<std::string>{"png", "jpg"}; };
    well.SetDelegate(pictures);
    using Op = FileNameAndIconPreview::DragOperation;
    struct Case {
        std::vector<std::string> paths;
        Op operation;
    } cases[] = {
        {{"/tmp/a.png"}, FileNameAndIconPreview::kDragLink},
        {{"/tmp/a.PNG"}, FileNameAndIconPreview::kDragLink},
        {{"/tmp/a.png", "/tmp/b.png"}, FileNameAndIconPreview::kDragNone},
        {{"/tmp/notes.txt"}, FileNameAndIconPreview::kDragNone},
        {{"/tmp/dir.png/noextension"}, FileNameAndIconPreview::kDragNone},
        {{}, FileNameAndIconPreview::kDragNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(well.DragEntered(c.paths), c.operation) << (c.paths.empty() ? "" : c.paths[0]);
        EXPECT_EQ(well.IsDragInProgress(), c.operation != FileNameAndIconPreview::kDragNone);
        well.DragExited();
    }

    ASSERT_TRUE(well.PerformDrop({"/home/ann/Pictures/Sea.png"}));
    EXPECT_EQ(well.GetFilePath(), "/home/ann/Pictures/Sea.png");
    EXPECT_EQ(well.GetShownName(), "Sea.png");
    EXPECT_EQ(written, (std::vector<std::string>{"/home/ann/Pictures/Sea.png"}));

    // Bound to several topics at once: nothing shows and drops are refused.
    well.ObservedValueChanged(FileNameAndIconPreview::kMultipleValues);
    EXPECT_EQ(well.GetShownName(), "");
    EXPECT_EQ(well.DragEntered({"/tmp/a.png"}), FileNameAndIconPreview::kDragNone);
    well.ObservedValueChanged(std::string("/tmp/one.jpg"));
    EXPECT_EQ(well.DragEntered({"/tmp/a.png"}), FileNameAndIconPreview::kDragLink);
    well.DragExited();

    // Choose: the delegate's types go to the dialog; a choice is written back, Cancel is not.
    std::vector<std::string> offered;
    std::vector<int> results;
    FileNameAndIconPreview::Delegate documents;
    documents.allowedFileTypes = [] { return std::vector<std::string>{"pdf"}; };
    documents.openPanelDidEnd = [&](int result) { results.push_back(result); };
    well.SetDelegate(documents);
    std::string answer = "/tmp/Report.pdf";
    const auto saved = FileNameAndIconPreview::s_runChooser;
    FileNameAndIconPreview::s_runChooser = [&](GtkWidget*, bool directories, bool files, const std::vector<std::string>& types) {
        EXPECT_FALSE(directories);
        EXPECT_TRUE(files);
        offered = types;
        return answer;
    };
    well.ChooseFile();
    answer.clear();
    well.ChooseFile();
    FileNameAndIconPreview::s_runChooser = saved;
    EXPECT_EQ(offered, (std::vector<std::string>{"pdf"}));
    EXPECT_EQ(well.GetFilePath(), "/tmp/Report.pdf");
    EXPECT_EQ(written.back(), "/tmp/Report.pdf");
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
}

TEST(SharedControlsTest, TheZoomItemsAndTypedPercentages)
{
    EXPECT_EQ(ZoomComboBoxDataSource::NumberOfItems(), 12);
    EXPECT_FLOAT_EQ(ZoomComboBoxDataSource::FactorAt(1), 0.33f) << "33 %, not one third";
    EXPECT_FLOAT_EQ(ZoomComboBoxDataSource::FactorAt(9), 4.0f);
    EXPECT_EQ(ZoomComboBoxDataSource::FactorAt(10), 0.0f);
    EXPECT_EQ(ZoomComboBoxDataSource::FactorAt(-1), 0.0f);
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(0), "25%");
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(10), "Whole Map");
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(11), "Fit Selection");
    EXPECT_EQ(ZoomComboBoxDataSource::TitleAt(12), "");
    struct Case {
        const char* text;
        bool valid;
        float factor;
    } cases[] = {
        {"150", true, 1.5f}, {" 80 % ", true, 0.8f}, {"12.5%", true, 0.125f}, {"", false, 0.0f},
        {"%", false, 0.0f},  {"abc", false, 0.0f},   {"50x", false, 0.0f},     {"-20", false, 0.0f},
        {"0", false, 0.0f},
    };
    for (const Case& c : cases) {
        float factor = 0.0f;
        EXPECT_EQ(ZoomComboBoxDataSource::ParsePercentage(c.text, factor), c.valid) << c.text;
        if (c.valid) {
            EXPECT_FLOAT_EQ(factor, c.factor) << c.text;
        }
    }
}

TEST(SharedControlsTest, TheWindowsZoomPopUpZoomsTheMapAndFollowsIt)
{
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "ScalePopup"));
    ASSERT_NE(nullptr, document);
    Pump();
    OktMapWindowController* window = document->GetWindowController();
    OktScalePopup* popup = window->GetScalePopup();
    ASSERT_NE(nullptr, popup);
    CktMacMapView* bridge = window->GetMapView()->GetBridge();
    EXPECT_EQ(popup->GetText(), "100%");

    gtk_combo_box_set_active(GTK_COMBO_BOX(popup->GetWidget()), 7);
    Pump(10);
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 2.0f);
    EXPECT_EQ(popup->GetText(), "200%");
    popup->EnterText("50");
    Pump(10);
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 0.5f);
    EXPECT_EQ(popup->GetText(), "50%");
    // Beyond the limits the zoom is clamped; nonsense changes nothing.
    popup->EnterText("1000");
    Pump(10);
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 4.0f);
    popup->EnterText("big");
    Pump(10);
    EXPECT_FLOAT_EQ(bridge->GetZoomFactor(), 4.0f);
    EXPECT_EQ(popup->GetText(), "400%");
    // The menu's zoom reaches the pop-up too.
    window->GetWindow()->ActivateAction("zoomActualSize");
    Pump(10);
    EXPECT_EQ(popup->GetText(), "100%");
    gtk_combo_box_set_active(GTK_COMBO_BOX(popup->GetWidget()), ZoomComboBoxDataSource::kWholeMapItem);
    Pump(10);
    EXPECT_EQ(popup->GetText(), std::to_string(static_cast<int>(std::lround(bridge->GetZoomFactor() * 100.0f))) + "%");
    ShellTest::CloseWithoutSaving(controller);
    Pump(10);
}

}  // namespace SharedControlsTests
