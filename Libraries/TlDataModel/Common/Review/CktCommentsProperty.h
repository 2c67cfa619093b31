// "Comments": the comments on a topic, in index order. Every change of the list runs inside one
// modification bracket of this property, so it reaches the host, and the undo record, as one
// change.
#pragma once

#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CString;
class CTime;
class CktComment;

class CktCommentsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCommentsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktCommentsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCommentsProperty();
    ~CktCommentsProperty() override;

    uint32_t GetCommentsCount() const;
    // Null when the index is not below the count.
    CktComment* GetCommentAt(uint32_t index) const;
    // Appends a comment; answers its index.
    uint32_t AddComment(const CString& text, const CTime& dateTime, const CString& authorName, const CString& authorEmail);
    // The setters ignore an index that is not below the count.
    void SetCommentTextAt(uint32_t index, const CString& text);
    void SetAuthorNameAt(uint32_t index, const CString& name);
    void SetDateTimeAt(uint32_t index, const CTime& dateTime);
    // Later comments move down by one; an index not below the count is ignored.
    void RemoveCommentAt(uint32_t index);
    void RemoveAllComments();
    // The list becomes copies of the other comments property's comments.
    void SetFrom(CktDataModelValueProperty* other) override;

protected:
    CktXmlDirectElementArray<CktComment> m_comments;

private:
    void DeleteAllComments();
};
