// Export of a map document to the file types it does not store natively: UTF-8 plain text, RTF
// and RTFD of the topics' texts and notes, bitmap pictures of the map in every type the image
// writer knows, and PDF. Every export is written whole beside its target and then renamed over
// it, so a failed export leaves no partial file and the old file whole.
#pragma once

#include "CString.h"
#include "CktExportFileChooser.h"
#include "OktAccumulatedNotesDocument.h"

#include <cstdint>
#include <string>
#include <vector>

class CktAccumulatedNotesDocument;
class CktDocument;
class CktExportFileChooser;
class CktView;

enum class EktExportError : int32_t {
    None,
    NoMapView,        // the view is not a map view
    NoImage,          // the picture could not be made
    ImageTooLarge,    // the bitmap would have more pixels than allowed
    UnsupportedType,  // the image writer does not know the type
    WriteFailed       // the file could not be written
};

class OktMapExporter {
public:
    static constexpr const char* kTextType = "public.utf8-plain-text";
    static constexpr const char* kRTFType = "public.rtf";
    static constexpr const char* kRTFDType = "com.apple.rtfd";
    // The file inside an RTFD folder that holds the RTF.
    static constexpr const char* kRTFDTextName = "TXT.rtf";

    // The view defaults to the document's active view.
    explicit OktMapExporter(CktDocument* document, CktView* view = nullptr);

    // The formats the save panel offers, in order.
    static std::vector<SktExportFormat> GetExportFormats();

    // The export command: asks the chooser for the file and format, exports and reports a
    // failure through the chooser. False when cancelled or failed.
    bool Export(CktExportFileChooser* chooser);

    // Exports by type: text, RTF, RTFD, otherwise a picture of that type.
    bool ExportToURL(const CString& path, const CString& type);
    // A new collector filled with the topics the view shows, in map order; the caller's.
    CktAccumulatedNotesDocument* NewAttributedNotesDocument();
    bool ExportText(const CString& path);
    bool ExportRTF(const CString& path);
    // A folder of the RTF ("TXT.rtf") and a file for each of its pictures.
    bool ExportRTFD(const CString& path);
    bool ExportImage(const CString& path, const CString& type);
    // The text written in UTF-8 through a temporary file.
    bool WriteStringToURL(const CString& text, const CString& path);

    // The bitmap size of an export of a map of that size (millimetres) at that zoom:
    // 72 / 25.4 pixels a millimetre, truncated.
    static void GetBitmapPixelSize(float width, float height, float zoom, int64_t& pixelWidth, int64_t& pixelHeight);

    // Where the notes come from in place of the topics' own notes.
    void SetNotesSource(OktAccumulatedNotesDocument::NotesSource source) { m_notesSource = std::move(source); }

    EktExportError GetError() const { return m_error; }
    // The text that tells the user what went wrong; empty after a success.
    const CString& GetErrorMessage() const { return m_errorMessage; }

private:
    bool Fail(EktExportError error, const CString& path, int osError = 0);
    bool WriteBytes(const std::string& bytes, const CString& path);
    float GetZoomFactor() const;

    CktDocument* m_pDocument;
    CktView* m_pView;
    OktAccumulatedNotesDocument::NotesSource m_notesSource;
    EktExportError m_error = EktExportError::None;
    CString m_errorMessage;
};
