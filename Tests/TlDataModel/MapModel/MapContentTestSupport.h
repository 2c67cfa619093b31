// Builders of topic content shared by the map-model tests and the golden documents: formatted
// text, a task and a hyperlink, attachments, notes with pictures and ink sketches.
#pragma once

class CktAttachmentDataProperty;
class CktAttachmentGroupProperty;
class CktNotesGroupProperty;
class CktNotesXhtmlDataProperty;
class CktTopic;
class CktXmlByteArray;

namespace TlDataModelTest {

// Replaces the bytes with those of the text.
void FillTestBytes(CktXmlByteArray& bytes, const char* text);

// Formatted text with runs, an ignore-spelling range and capitalisation on the first topic, a
// task on the second, and a hyperlink and spelling options on the third.
void FillTestTopicText(CktTopic* formatted, CktTopic* withTask, CktTopic* withHyperlink);

// A file attachment of the bytes of the content, with its name, size and times.
CktAttachmentDataProperty* AddTestAttachment(CktAttachmentGroupProperty* group, const char16_t* name, const char* content);

// In the form the reader captures fragments (end tags followed by CR LF), so that it reads
// back byte for byte.
extern const char* const NotesTestXhtml;
void NotesTestReadXhtml(CktNotesXhtmlDataProperty* xhtml, const char* text);
// Notes with two pictures (a PNG and a PDF), ink, the XHTML above and its preview.
void FillTestNotes(CktNotesGroupProperty* notes);

// An ink sketch with scale factors and handwriting with its recognised text.
void FillTestInk(CktTopic* topic);

}  // namespace TlDataModelTest
