// The fields of a template's central-topic text ("&{AUTHOR_NAME}" and the others), replaced by
// values of the new document; "&&" stands for a literal "&".
#pragma once

#include <cstdint>

class CString;
class CktDocument;

enum EktTemplateField : int32_t {
    kTemplateFieldNone = 0,
    kTemplateFieldAuthorName = 1,
    kTemplateFieldAuthorEmail = 2,
    kTemplateFieldDate = 3,
    kTemplateFieldFileName = 4,
    kTemplateFieldFilePath = 5,
    kTemplateFieldMapTitle = 6,
    kTemplateFieldModificationDate = 7,
    kTemplateFieldModificationTime = 8,
    kTemplateFieldTime = 9,
    kTemplateFieldRevision = 10
};

class CktTemplateFieldUtilities {
public:
    // The token of the field; empty for numbers outside 1 to 10.
    static CString GetFieldToken(EktTemplateField field);
    // Replaces the fields and the "&&" escapes of the text in one pass from left to right; an
    // inserted value is never scanned again. Answers the number of fields and escapes replaced.
    // Without a host document the file name and path are empty.
    static int ReplaceFields(CString& text, CktDocument* document);
    // The value that replaces the field in a text of the document.
    static CString GetFieldValue(EktTemplateField field, CktDocument* document);
};
