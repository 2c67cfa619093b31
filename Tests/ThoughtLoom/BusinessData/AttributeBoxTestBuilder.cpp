/*
 * Turns a topic's business data into the built-in attribute box and fills its groups with
 * attributes and sub-groups. MakeAttributeBox comes first, as it yields the root group that the
 * other helpers add to.
 */
#include "AttributeBoxTestBuilder.h"

#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessTypeRegistry.h"
#include "CktTopic.h"

#include <string>

namespace ThoughtLoomTest {

CktAttributeGroup* MakeAttributeBox(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty();
    CktBusinessDataProperty* data = group->GetBusinessDataProperty();
    data->m_uri.SetValue(CString(CktBusinessTypeRegistry::kAttributeBoxTypeUri));
    data->m_businessDataType.SetValue(kBusinessDataTypeCustomProperties);
    return group->GetAttributeBoxBusinessDataProperty()->GetAttributeGroup();
}

CktAttribute* AddAttribute(CktAttributeGroup* group, const char* name, int32_t format, bool basic)
{
    // The serial runs through the whole process, so attributes with the same name still get
    // different URIs.
    static int serial = 0;
    CktAttribute* attribute = group->AddNewAttribute(CString(("urn:attribute:" + std::to_string(++serial)).c_str()));
    attribute->SetAttributeName(CString(name));
    if (basic)
        attribute->SetBasic(true);
    // With format 0 the value is not even asked for, because asking can create it; a plain
    // attribute then has no value at all.
    if (format != 0)
        attribute->GetAttributeValue()->SetFormat(EktAttributeDataValueFormat(format));
    return attribute;
}

CktAttributeGroup* AddGroup(CktAttributeGroup* group, const char* uri, const char* name)
{
    // The group is created with the empty URI and then has it set to null, so that it counts as
    // having none. The uri pointer itself must not be null.
    CktAttributeGroup* sub = group->AddSubAttributeGroup(CString(uri));
    if (*uri == 0)
        sub->m_customPropertyGroupUri.SetNull(true);
    sub->SetAttributeGroupName(CString(name));
    return sub;
}

void AddAttributes(CktAttributeGroup* group, const char* prefix, int count, bool basic)
{
    // Numbers start at 1: prefix "a" with count 2 gives a1 holding "value 1" and a2 holding "value
    // 2".
    for (int i = 1; i <= count; ++i) {
        CktAttribute* attribute = AddAttribute(group, (prefix + std::to_string(i)).c_str(), 0, basic);
        attribute->GetAttributeValue()->SetText(CString((std::string("value ") + std::to_string(i)).c_str()));
    }
}

}  // namespace ThoughtLoomTest
