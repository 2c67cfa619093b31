#include "CommandTestFixture.h"
#include "TestImages.h"

#include "CFileException.h"
#include "CString.h"
#include "CktCommandProcessor.h"
#include "CktDialogController.h"
#include "CktDialogData.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktInsertFloatingImageFromFileCommand.h"
#include "CktInsertImageFromFileCommand.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataImageProperty.h"
#include "CktIconsProperty.h"
#include "CktInkDataProperty.h"
#include "CktInkGroupProperty.h"
#include "CktInkSketch.h"
#include "CktInkSketchProperty.h"
#include "CktStartInsertFloatingImageModeCommand.h"
#include "CktTaskProperty.h"
#include "CktVisibilityCommand.h"
#include "CktXmlByteArray.h"
#include "CktDocumentImpl.h"
#include "CktInteractiveInsertImageFromFileCommand.h"
#include "CktUpdateImageSizeFromFileCommand.h"
#include "CktInteractiveSaveImageToFileCommand.h"
#include "CktMacMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktResetImageSizeCommand.h"
#include "CktSaveImageFormats.h"
#include "CktSaveTopicImageToFileCommand.h"
#include "CktStateCluster.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <Carbon/Files.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace ThoughtLoomTest {

namespace {

// The open or save dialog of the window layer, as a test stands it in: it answers with the
// files it was given, or as cancelled.
class StandInFileDialog : public CktDialogController {
public:
    // The answers are static because the factory creates the dialog while a command runs, so a
    // test never holds the instance. SetUp resets the result, the file list and the run count,
    // while a test that saves sets the file name and chosen type itself.
    static inline int32_t s_result = CktDialogController::kResultOk;
    static inline std::vector<CString> s_fileNames;
    static inline CString s_fileName;
    static inline CString s_chosenType;
    // The file type the command had put in the data before the dialog was shown, kept so that a
    // test can check the starting choice.
    static inline CString s_presetType;
    static inline int s_runs = 0;

    // Data moves both ways through this method. With saving false the dialog is being filled, so
    // the type is recorded and the data left alone; with saving true the prepared answers are
    // written into the data for the command to read.
    void UpdateData(CktDialogData& data, bool saving) override
    {
        if (!saving) {
            s_presetType = data.m_fileType;
            return;
        }
        data.m_fileNames = s_fileNames;
        data.m_fileName = s_fileName;
        data.m_fileType = s_chosenType;
    }
    int32_t DoModal() override
    {
        // Counted before the result is returned, so a cancelled dialog counts as shown too.
        ++s_runs;
        return s_result;
    }
    // Registered as a plain function that takes no arguments, and returns a new object that the
    // caller has to release.
    static CktDialogController* Create() { return new StandInFileDialog; }
};

}  // namespace

class PictureCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, so that it already holds while the base fixture builds its
        // part.
        m_host.m_decodePictures = true;
        CommandTestFixture::SetUp();
        m_folder = MakeTestFolder("PictureCommands");
        StandInFileDialog::s_result = CktDialogController::kResultOk;
        StandInFileDialog::s_fileNames.clear();
        StandInFileDialog::s_runs = 0;
        CktDialogController::RegisterFactory(CString(u"OktInsertImageDialogController"), &StandInFileDialog::Create);
        CktDialogController::RegisterFactory(CString(u"OktSaveImageDialogController"), &StandInFileDialog::Create);
    }
    void TearDown() override
    {
        CktDialogController::RegisterFactory(CString(u"OktInsertImageDialogController"), nullptr);
        CktDialogController::RegisterFactory(CString(u"OktSaveImageDialogController"), nullptr);
        CommandTestFixture::TearDown();
    }
    // A PNG of the size in pixels, written to the folder.
    std::string Png(const char* name, uint32_t width, uint32_t height)
    {
        // One colour fills all width * height pixels, so pictures made here differ by their size,
        // and the tests use a different size wherever they must tell two apart.
        const std::vector<uint8_t> bytes = TestSupport::MakePng(width, height, std::vector<uint32_t>(width * height, 0x3366CCFFu));
        const std::string path = m_folder + "/" + name;
        // The stream is a temporary that ends with this statement, so the file is flushed and
        // closed before the path is handed to a command.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
    // string, not an error.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static CktImage* ImageOf(CktTopic* topic)
    {
        // Looks the property up with Find, so null covers both a topic without an image property
        // and a property that holds no image.
        CktImageProperty* property = topic->FindImageProperty();
        return property != nullptr ? property->GetImage() : nullptr;
    }
    static std::pair<float, float> SizeOf(CktTopic* topic)
    {
        std::pair<float, float> size;
        // The topic must have an image, since the result of ImageOf is used unchecked. Tests that
        // are unsure check ImageOf first.
        ImageOf(topic)->GetImageSizeProperty()->GetSize(size.first, size.second);
        return size;
    }
    // The natural size in millimetres of a picture file.
    static std::pair<float, float> NaturalSize(const std::string& path)
    {
        // The file must exist and be a readable picture, because the result is used without a null
        // check. Expected sizes come from the same image class that decodes pictures, so tests
        // need not assume a pixel density.
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromPath(CString(path.c_str())));
        return {picture->GetSize().width, picture->GetSize().height};
    }

    // The bytes of a file as a byte array.
    static void SetBytes(CktDataModelBinaryDataProperty* property, const std::string& path)
    {
        const std::string bytes = Read(path);
        CktXmlByteArray array;
        // A plain char may be signed, so the cast keeps the byte value: the first byte of a PNG,
        // 0x89, would otherwise read as -119 instead of 137.
        for (char byte : bytes)
            array.Add(static_cast<unsigned char>(byte));
        property->SetData(array);
    }

    // A topic with the picture of a new PNG file; the path of the file.
    std::string WithPicture(CktTopic* topic, const char* name)
    {
        const std::string path = Png(name, 20, 10);
        // Uses the real insert command with the topic named outright, so no selection is needed
        // and the picture gets its size the way a user's picture does.
        CktInsertImageFromFileCommand insert(m_document.get(), topic);
        insert.SetPath(CString(path.c_str()));
        Run(&insert);
        return path;
    }

    std::string m_folder;
};

TEST_F(PictureCommandsTest, InsertingAPictureReplacesTheOldOneAndKeepsItWithinTheLimit)
{
    CktTopic* one = Add(m_central, u"One");
    CktTopic* two = Add(m_central, u"Two");
    const std::string small = Png("small.png", 20, 10);
    const std::string large = Png("large.png", 600, 300);
    const auto natural = NaturalSize(large);
    // Guards the test itself: if the large picture already fitted within the limit, the scaling
    // checks below would prove nothing.
    ASSERT_GT(natural.first, CktUpdateImageSizeFromFileCommand::kSizeLimit);

    CktInsertImageFromFileCommand first(m_document.get(), one);
    first.SetPath(CString(small.c_str()));
    RunAndCheckUndo(&first, [&] { EXPECT_EQ(NaturalSize(small), SizeOf(one)); });

    Select({one, two});
    // No topic is passed, so the command works on the selection. Topic one already has the small
    // picture and topic two has none, which covers replacing and adding in one run.
    CktInsertImageFromFileCommand both(m_document.get());
    both.SetPath(CString(large.c_str()));
    RunAndCheckUndo(&both, [&] {
        for (CktTopic* topic : {one, two}) {
            EXPECT_FLOAT_EQ(CktUpdateImageSizeFromFileCommand::kSizeLimit, SizeOf(topic).first);
            // The picture is 600 by 300 pixels, twice as wide as high. Width is cut to kSizeLimit,
            // and height must follow to half of that for the proportions to stay.
            EXPECT_FLOAT_EQ(CktUpdateImageSizeFromFileCommand::kSizeLimit / 2, SizeOf(topic).second);
        }
    });

    // A file that cannot be read keeps the picture the topic has.
    const std::string broken = m_folder + "/broken.png";
    std::ofstream(broken) << "not a picture";
    const std::string before = Xml();
    CktInsertImageFromFileCommand unreadable(m_document.get(), one);
    unreadable.SetPath(CString(broken.c_str()));
    // The command reports false, and the comparison of the document before and after shows that no
    // part of it was touched, not even the picture of topic one.
    EXPECT_FALSE(Run(&unreadable));
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(PictureCommandsTest, AFloatingPictureWithNothingSelectedGoesOnTheCentralTopic)
{
    const std::string path = Png("float.png", 20, 10);
    Select({});
    CktInsertFloatingImageFromFileCommand command(m_document.get());
    command.SetPath(CString(path.c_str()));
    command.SetPosition(40.0f, -20.0f);
    ASSERT_TRUE(command.CanExecute());
    RunAndCheckUndo(&command, [&] {
        CktTopicCollection* floating = m_central->GetFloatingTopics();
        // An ASSERT inside a lambda leaves the lambda and not the test, which is enough here to
        // avoid taking the head of an empty collection.
        ASSERT_EQ(1u, floating->GetCount());
        CktTopic* topic = floating->GetHead();
        EXPECT_EQ("", Text(topic));
        ASSERT_NE(nullptr, ImageOf(topic));
        EXPECT_EQ(NaturalSize(path), SizeOf(topic));
    });
}

TEST_F(PictureCommandsTest, ResetSizeIsOfferedOnlyForAPictureNotAtItsNaturalSize)
{
    CktTopic* topic = Add(m_central, u"One");
    const std::string path = WithPicture(topic, "reset.png");
    Select({topic});
    CktResetImageSizeCommand natural(m_document.get());
    // The insert command has just stored the natural size of this 20 by 10 picture, so there is
    // nothing to reset.
    EXPECT_FALSE(natural.CanExecute());
    // Written straight to the property to make the size differ, without going through a resize
    // command.
    ImageOf(topic)->GetImageSizeProperty()->SetSize(3.0f, 4.0f);
    Select({topic});
    // An open picture editor is ended first.
    std::vector<int32_t> events;
    // Listens on the root cluster, so the test sees the stop event without having to start a real
    // editing session.
    m_controller->GetStateMachine()->GetRootCluster()->AddEventHandler(
        CktMapViewEvents::kStopEditMode, [&events](CktStateMachineEvent*, CktStateMachineEventResult*) {
            events.push_back(CktMapViewEvents::kStopEditMode);
            return int32_t{-1};
        });
    // Giving the image editor a topic is what makes the reset command see an open editor.
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(topic);
    CktResetImageSizeCommand reset(m_document.get());
    ASSERT_TRUE(reset.CanExecute());
    RunAndCheckUndo(&reset, [&] { EXPECT_EQ(NaturalSize(path), SizeOf(topic)); });
    // The whole list is compared, so the event must come exactly once over the run and its undo
    // check; a second one would fail here.
    EXPECT_EQ(std::vector<int32_t>{CktMapViewEvents::kStopEditMode}, events);
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(nullptr);

    // A picture without a stored size is at its natural size, and asking stores none.
    CktTopic* unsized = Add(m_central, u"Two");
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromPath(CString(path.c_str())));
    // Sets the image object directly, because the insert command would store a size as well and
    // this case needs a picture without one. The unique_ptr goes on owning the graphics image.
    unsized->GetImageProperty()->AddImage(nullptr)->SetImageObject(kImageTypePngImage, picture.get());
    ASSERT_FALSE(ImageOf(unsized)->HasImageSizeProperty());
    Select({unsized});
    EXPECT_FALSE(CktResetImageSizeCommand(m_document.get()).CanExecute());
    // Repeats the check made before CanExecute. A query that created the size property would
    // change the document merely by being asked.
    EXPECT_FALSE(ImageOf(unsized)->HasImageSizeProperty());
}

TEST_F(PictureCommandsTest, SavingAPictureReplacesAChosenFileWholeAndLeavesNoUndoEntry)
{
    CktTopic* topic = Add(m_central, u"One");
    const std::string path = WithPicture(topic, "source.png");
    Select({topic});

    // The topic has a picture but none in its notes, so the kind decides, not whether the topic
    // has some picture.
    CktSaveTopicImageToFileCommand none(m_document.get(), CktSaveTopicImageToFileCommand::kNotes, 0);
    EXPECT_FALSE(none.CanExecute());

    // The user chose a file that exists: it is replaced.
    const std::string target = m_folder + "/saved.png";
    std::ofstream(target) << "old contents";
    CktSaveTopicImageToFileCommand save(m_document.get(), CktSaveTopicImageToFileCommand::kPicture, 0);
    ASSERT_TRUE(save.CanExecute());
    save.SetPath(CString(target.c_str()));
    // Run reports whether an undo entry was made, so false is right for a save that worked.
    // IsSaved is what tells success.
    EXPECT_FALSE(Run(&save));
    EXPECT_TRUE(save.IsSaved());
    // The written file matches the source byte for byte, so a save that decoded and encoded the
    // picture again could fail here even if it looked the same.
    EXPECT_EQ(Read(path), Read(target));

    // A folder that does not exist: the file error passes out and the processor is idle again.
    CktSaveTopicImageToFileCommand missing(m_document.get(), CktSaveTopicImageToFileCommand::kPicture, 0);
    missing.SetPath(CString((m_folder + "/no/such/folder/x.png").c_str()));
    // The checks in the catch block run only if something is thrown, so this flag makes a silent
    // failure visible.
    bool thrown = false;
    try {
        // Processed directly and not through Run, so that the test itself catches the exception.
        CktCommand::ProcessInDocument(&missing);
    } catch (CFileException* exception) {
        thrown = true;
        // The result code of the File Manager, as the file exceptions of an opened file carry.
        EXPECT_EQ(FSErrnoToOSErr(ENOENT), exception->m_osError);
        // The exception arrives as a pointer, and whoever catches it has to release it with
        // Delete.
        exception->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(missing.IsSaved());
    EXPECT_FALSE(m_document->GetCommandProcessor()->IsBusy());
    // A further insert shows that the processor not only reports itself idle but takes new
    // commands after the exception.
    CktInsertImageFromFileCommand after(m_document.get(), Add(m_central, u"Two"));
    after.SetPath(CString(path.c_str()));
    EXPECT_TRUE(Run(&after));
}

TEST_F(PictureCommandsTest, InteractiveCommandsRunTheirResultOnlyWhenTheDialogIsAccepted)
{
    CktTopic* topic = Add(m_central, u"One");
    const std::string path = Png("chosen.png", 20, 10);
    Select({topic});
    StandInFileDialog::s_fileNames = {CString(path.c_str())};
    // The file name is already in place, so the cancelled result alone has to keep the picture
    // out.
    StandInFileDialog::s_result = CktDialogController::kResultCancel;
    CktInteractiveInsertImageFromFileCommand cancelled(m_document.get());
    EXPECT_FALSE(Run(&cancelled));
    EXPECT_EQ(nullptr, ImageOf(topic));

    StandInFileDialog::s_result = CktDialogController::kResultOk;
    Select({topic});
    CktInteractiveInsertImageFromFileCommand accepted(m_document.get());
    EXPECT_EQ("Insert Picture", Utf8(accepted.GetName()));
    EXPECT_TRUE(Run(&accepted));
    EXPECT_NE(nullptr, ImageOf(topic));

    // The save dialog starts from the picture's own type and saves in the chosen one.
    const std::string target = m_folder + "/interactive.png";
    StandInFileDialog::s_fileName = CString(target.c_str());
    StandInFileDialog::s_chosenType = CString(u"public.png");
    Select({topic});
    CktInteractiveSaveImageToFileCommand save(m_document.get());
    EXPECT_EQ("Save Picture", Utf8(save.GetName()));
    EXPECT_FALSE(save.CanExecute()) << "no picture selected in the picture editor";
    // The topic is selected already, yet saving was refused above: this command takes its picture
    // from the picture editor. The same command object now accepts, so CanExecute looks at the
    // current state each time.
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(topic);
    ASSERT_TRUE(save.CanExecute());
    EXPECT_FALSE(Run(&save));
    // Recorded when the dialog was filled, before the chosen type was handed back. It therefore
    // shows what the command proposed, although both are public.png here.
    EXPECT_EQ("public.png", Utf8(StandInFileDialog::s_presetType));
    EXPECT_EQ(Read(path), Read(target));
    m_controller->GetInteractionManagers()->GetImageEditor()->SetTopic(nullptr);

    // Without a dialog of the window layer nothing runs.
    CktDialogController::RegisterFactory(CString(u"OktInsertImageDialogController"), nullptr);
    const int runs = StandInFileDialog::s_runs;
    CktInteractiveInsertImageFromFileCommand noWindow(m_document.get());
    EXPECT_FALSE(Run(&noWindow));
    EXPECT_EQ(runs, StandInFileDialog::s_runs);
}

TEST_F(PictureCommandsTest, APictureInPlaceOfAnInkSketchRemovesTheSketch)
{
    CktTopic* topic = Add(m_central, u"One");
    // The sketch is 14 by 7 and the picture 20 by 10, so the size checked below can only match the
    // inserted picture.
    SetBytes(topic->GetInkSketchProperty()->AddInkSketch(nullptr)->GetInkDataProperty(), Png("sketch.png", 14, 7));
    const std::string path = Png("picture.png", 20, 10);
    CktInsertImageFromFileCommand insert(m_document.get(), topic);
    insert.SetPath(CString(path.c_str()));
    RunAndCheckUndo(&insert, [&] {
        EXPECT_EQ(nullptr, topic->GetInkSketchProperty()->GetInkSketch());
        EXPECT_EQ(NaturalSize(path), SizeOf(topic));
    });
    // A topic without a sketch gains no empty sketch part.
    CktTopic* plain = Add(m_central, u"Two");
    CktInsertImageFromFileCommand second(m_document.get(), plain);
    second.SetPath(CString(path.c_str()));
    Run(&second);
    // Asked with Find, because GetInkSketchProperty hands back a usable property even for a new
    // topic, as the start of this test relies on, and would hide that none was there.
    EXPECT_EQ(nullptr, plain->FindInkSketchProperty());
}

TEST_F(PictureCommandsTest, EachKindSavesItsOwnPictureOfTheSelectedTopic)
{
    using Kind = CktSaveTopicImageToFileCommand;
    CktTopic* topic = Add(m_central, u"One");
    Select({topic});
    const auto canSave = [&](uint32_t kind, int32_t index) { return Kind(m_document.get(), kind, index).CanExecute(); };
    // A topic without any: no kind has a picture, and asking makes nothing in the document.
    const std::string before = Xml();
    // The range runs from kNone to one past kBusinessData, so values that name no picture are
    // tried along with the real kinds.
    for (uint32_t kind = Kind::kNone; kind <= Kind::kBusinessData + 1; ++kind)
        EXPECT_FALSE(canSave(kind, 0)) << kind;
    EXPECT_EQ("", Difference(before, Xml()));

    // The sizes 12 by 6, 14 by 7 and 16 by 8 tell which source a save took, and the picture added
    // at the end is 20 by 10.
    const std::string ink = Png("ink.png", 12, 6);
    const std::string sketch = Png("sketch.png", 14, 7);
    const std::string business = Png("business.png", 16, 8);
    SetBytes(topic->GetInkGroupProperty()->GetInkDataProperty(), ink);
    SetBytes(topic->GetInkSketchProperty()->AddInkSketch(nullptr)->GetInkDataProperty(), sketch);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromPath(CString(business.c_str())));
    topic->GetBusinessDataGroupProperty()->GetCustomBusinessDataGroupProperty()->GetCustomBusinessDataImageProperty()->SetImageObject(
        kImageTypePngImage, picture.get(), CString());
    topic->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(2));
    topic->GetTaskProperty()->m_taskPercentage.SetValue(50);
    // Adds a single icon, so among the icon cases below index 0 is valid while 1 and -1 lie
    // outside the list.
    topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(3), false, 0);

    // The natural size of the file a kind saves; none when nothing is saved.
    const auto savedSize = [&](uint32_t kind, const char* name) {
        Kind save(m_document.get(), kind, 0);
        const std::string target = m_folder + "/" + name;
        save.SetPath(CString(target.c_str()));
        EXPECT_FALSE(Run(&save)) << "no undo entry";
        // The pair of zeros for an unsaved picture equals no real picture's size, so a save that
        // did nothing fails the comparison.
        return save.IsSaved() ? NaturalSize(target) : std::pair<float, float>();
    };
    EXPECT_EQ(NaturalSize(ink), savedSize(Kind::kInk, "kind2.png"));
    EXPECT_EQ(NaturalSize(sketch), savedSize(Kind::kPicture, "kind3.png")) << "without a picture, its ink sketch";
    EXPECT_EQ(NaturalSize(business), savedSize(Kind::kBusinessData, "kind7.png"));

    // Asked while the topic has ink, a sketch, a business picture, a priority, a percentage and an
    // icon. A refusal therefore comes from the kind or the index, not from an empty topic.
    const struct {
        uint32_t kind;
        int32_t index;
        bool saves;
    } cases[] = {
        {Kind::kNone, 0, false},     {Kind::kPriority, 0, true}, {Kind::kCompletion, 0, true}, {Kind::kIcon, 0, true},
        {Kind::kIcon, 1, false},     {Kind::kIcon, -1, false},   {Kind::kBusinessData + 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.saves, canSave(c.kind, c.index)) << c.kind << " at " << c.index;

    // A picture of its own goes before the sketch.
    const std::string own = WithPicture(topic, "own.png");
    // Inserting a picture removes the sketch, so it is added again afterwards. In the other order
    // the topic would have no sketch left and the precedence would go untested.
    topic->GetInkSketchProperty()->AddInkSketch(nullptr);
    SetBytes(topic->GetInkSketchProperty()->GetInkSketch()->GetInkDataProperty(), sketch);
    Select({topic});
    EXPECT_EQ(NaturalSize(own), savedSize(Kind::kPicture, "kind3-own.png"));
}

TEST_F(PictureCommandsTest, PictureInsertionModeIsOfferedOnlyWhereLabelTopicsShowInAMap)
{
    EXPECT_TRUE(CktStartInsertFloatingImageModeCommand(m_document.get()).CanExecute());
    CktVisibilityCommand hide(m_document.get());
    CktVisibilityCommand::SetLabelFloatingTopicsHidden(&hide, true);
    // Run must succeed here, or the refusal checked next would not be due to the hidden label
    // topics.
    ASSERT_TRUE(Run(&hide));
    EXPECT_FALSE(CktStartInsertFloatingImageModeCommand(m_document.get()).CanExecute());
    CktVisibilityCommand show(m_document.get());
    CktVisibilityCommand::SetLabelFloatingTopicsHidden(&show, false);
    ASSERT_TRUE(Run(&show));
    EXPECT_TRUE(CktStartInsertFloatingImageModeCommand(m_document.get()).CanExecute());
    // Label topics are shown again by now, so this refusal comes from the document type alone.
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapPartArchive);
    EXPECT_FALSE(CktStartInsertFloatingImageModeCommand(m_document.get()).CanExecute());
    // Puts a map type back before the fixture takes the document down.
    m_document->GetImpl()->SetDocumentType(kDocumentTypeMapArchive);
}

TEST(SaveImageFormatsTest, TheTypedExtensionOrTheHiddenOneDecidesTheFormat)
{
    // The order of the entries gives the index of the selected format, and the first extension of
    // an entry is the one added when extensions are hidden, so jpg comes from public.jpeg and not
    // jpeg.
    const CktSaveImageFormats formats({{CString(u"public.png"), {CString(u"png")}},
                                       {CString(u"public.jpeg"), {CString(u"jpg"), CString(u"jpeg")}},
                                       {CString(u"public.tiff"), {CString(u"tiff"), CString(u"tif")}}});
    const struct {
        const char16_t* typed;
        size_t selected;
        bool hide;
        const char* name;
        const char* type;  // null: refused
    } cases[] = {
        {u"a.png", 0, false, "a.png", "public.png"},
        {u"a.JPEG", 0, false, "a.JPEG", "public.jpeg"},
        {u"a.Tif", 1, false, "a.Tif", "public.tiff"},
        {u"a.gif", 0, false, "a.gif", nullptr},
        {u"a.gif", 1, true, "a.jpg", "public.jpeg"},
        {u"dir.v2/a", 2, true, "dir.v2/a.tiff", "public.tiff"},
        {u"a.png", 2, true, "a.tiff", "public.tiff"},
    };
    for (const auto& c : cases) {
        CString name(c.typed);
        CString type;
        // Choose may rewrite the name and fills in the type, so both are made afresh for each
        // case.
        const bool chosen = formats.Choose(c.selected, c.hide, name, type);
        EXPECT_EQ(c.type != nullptr, chosen) << Utf8(CString(c.typed));
        // For a refused name only the result is checked, so the name column of that row is not
        // compared.
        if (c.type != nullptr) {
            EXPECT_EQ(c.name, Utf8(name));
            EXPECT_EQ(c.type, Utf8(type));
        }
    }
    EXPECT_EQ(1u, formats.IndexOfType(CString(u"public.jpeg")));
    // A type that is not in the list gives 0, the same index as the first entry, so the result
    // cannot be used to test whether a type is supported.
    EXPECT_EQ(0u, formats.IndexOfType(CString(u"public.heic")));
}

}  // namespace ThoughtLoomTest
