/*
 * Checks references that describe a property by names and array indexes, so that the same property
 * can be found, or made, in another object. A reference built from a live property is linked to
 * one for each enclosing group, up to the object; a shallow one, built as a range slot, has no
 * such link and carries the group indexes in its own path. ResolveProperty only looks, while
 * ResolveOrCreateProperty also makes what is lacking, so the tests often call the first to show a
 * gap and then the second to fill it. Equality, matching by content and the names an element may
 * hold are covered too.
 */
#include "CktDataModelPropertyReference.h"
#include "CktDataModelRange.h"
#include "CktXmlContext.h"
#include "DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

using Path = std::vector<uint32_t>;

// The helpers build small trees of groups and repeated properties and translate between index
// paths and vectors.
class CktDataModelPropertyReferenceTest : public DataModelTest {
protected:
    // Copies the path into a standard vector, which GoogleTest can compare and print in one
    // expectation.
    static Path PathOf(const CktDataModelPropertyReferenceHost::CktIndexPath& path)
    {
        Path entries;
        for (size_t i = 0; i < path.GetCount(); ++i)
            entries.push_back(path[i]);
        return entries;
    }
    // Empties the path before filling it and returns the same object, so one path can be refilled
    // inside the argument list of each slot built from it.
    static CktDataModelPropertyReferenceHost::CktIndexPath& Fill(CktDataModelPropertyReferenceHost::CktIndexPath& path,
                                                                const Path& entries)
    {
        path.RemoveAll();
        for (uint32_t entry : entries)
            path.Add(entry);
        return path;
    }
    // The children of an element that are properties of the name, in document order.
    static std::vector<CktDataModelProperty*> Named(CktXmlElement* element, const char16_t* name)
    {
        std::vector<CktDataModelProperty*> found;
        for (POSITION pos = element->GetFirstChildPosition(); pos != nullptr;) {
            // GetNextChild hands out the node and moves pos on, which is why the loop header has
            // no step.
            CktXmlNode* node = element->GetNextChild(pos);
            // Children need not be elements, so that is tested before the cast that reads the
            // name. The cast to a property then rests on the name alone, so the helper should be
            // asked only for names that belong to properties.
            if (node->IsElement() && static_cast<CktXmlElement*>(node)->GetName() == Name(name))
                found.push_back(static_cast<CktDataModelProperty*>(node));
        }
        return found;
    }
    // The group is attached first and gets its index afterwards. The index is a stored number and
    // does not depend on the place among the siblings, so tests can leave gaps or add groups out
    // of order.
    static CktTestFormatGroupProperty* AddGroup(CktXmlElement* parent, const char16_t* name, uint32_t index)
    {
        CktTestFormatGroupProperty* group = CktTestFormatGroupProperty::NewAndAdd(parent, Name(name));
        group->SetArrayIndex(index);
        return group;
    }
    // Siblings made here share a name, and the array index is what tells them apart.
    static CktTestRepeatedValueProperty* AddRepeated(CktXmlElement* parent, const char16_t* name, uint32_t index)
    {
        CktTestRepeatedValueProperty* property = CktTestRepeatedValueProperty::NewAndAdd(parent, Name(name));
        property->SetArrayIndex(index);
        return property;
    }
};

TEST_F(CktDataModelPropertyReferenceTest, ReferenceFollowsTheChainOfGroupsUpToTheObject)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    // The indexes 3, 1 and 2 all differ, so a level that is skipped or swapped shows in the paths
    // checked below.
    CktTestFormatGroupProperty* outer = AddGroup(object, u"TestFormatGroup", 3);
    CktTestFormatGroupProperty* inner = AddGroup(outer, u"TestInnerGroup", 1);
    CktTestRepeatedValueProperty* property = AddRepeated(inner, u"TestGroupRepeated", 2);

    CktDataModelPropertyReference* reference = CktDataModelPropertyReference::New(property);
    Track(reference);
    EXPECT_EQ(reference->GetContext(), property->GetContext());
    EXPECT_EQ(reference->GetHost(), m_pHost);
    EXPECT_EQ(reference->GetQualifiedName(), Name(u"TestGroupRepeated"));
    // A linked reference has just the property's own index in its path; the indexes of the groups
    // are kept by the containing references.
    EXPECT_EQ(PathOf(reference->GetIndexPath()), Path{2});
    EXPECT_EQ(reference->GetReferencedSchemaTypeMap(), CktTestRepeatedValueProperty::GetThisSchemaTypeMap());
    CktDataModelPropertyReference* innerReference = reference->GetContainingPropertyReference();
    ASSERT_NE(innerReference, nullptr);
    EXPECT_EQ(Label(innerReference), "ContainingPropertyReference");
    EXPECT_EQ(innerReference->GetQualifiedName(), Name(u"TestInnerGroup"));
    EXPECT_EQ(PathOf(innerReference->GetIndexPath()), Path{1});
    CktDataModelPropertyReference* outerReference = innerReference->GetContainingPropertyReference();
    ASSERT_NE(outerReference, nullptr);
    EXPECT_EQ(outerReference->GetQualifiedName(), Name(u"TestFormatGroup"));
    EXPECT_EQ(PathOf(outerReference->GetIndexPath()), Path{3});
    // The outermost group sits directly in the object, so the chain ends with null here. The
    // object itself is never part of it.
    EXPECT_EQ(outerReference->GetContainingPropertyReference(), nullptr);

    // The answer is the innermost group, the direct parent of the property, although the search
    // starts at the object.
    EXPECT_EQ(reference->FindContainingElement(object), inner);
    EXPECT_EQ(reference->ResolveProperty(object, nullptr), property);
    // Where the property exists, the creating call must return that very one and not make a
    // second.
    EXPECT_EQ(reference->ResolveOrCreateProperty(object, nullptr), property);
}

TEST_F(CktDataModelPropertyReferenceTest, ReferenceResolvesInACopyOfTheObject)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestFormatGroupProperty* outer = AddGroup(object, u"TestFormatGroup", 0);
    CktTestFormatGroupProperty* inner = AddGroup(outer, u"TestInnerGroup", 0);
    CktTestMergedValueProperty* property = CktTestMergedValueProperty::NewAndAdd(inner, Name(u"TestGroupMerged"));
    CktDataModelPropertyReference* reference = CktDataModelPropertyReference::New(property);
    Track(reference);

    // The clone has the same names and indexes but other nodes. Resolving in it shows that the
    // reference follows its description from whatever object it is given, not the property it was
    // made from.
    auto* copy = static_cast<CktTestFormattedObject*>(object->Clone());
    Track(copy);
    CktDataModelProperty* copied = reference->ResolveProperty(copy, nullptr);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, property);
    EXPECT_EQ(copied->GetContainingObject(), copy);
    EXPECT_EQ(reference->ResolveProperty(object, nullptr), property);
}

TEST_F(CktDataModelPropertyReferenceTest, RepeatedPropertyIsFoundAndMadeByItsIndex)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestFormatGroupProperty* group = AddGroup(object, u"TestFormatGroup", 0);
    AddRepeated(group, u"TestGroupRepeated", 0);
    // The indexes are added in the order 0, 2, 1, so the wanted property is the second child. A
    // search by position would take the third, which has index 1.
    CktTestRepeatedValueProperty* third = AddRepeated(group, u"TestGroupRepeated", 2);
    AddRepeated(group, u"TestGroupRepeated", 1);

    CktDataModelPropertyReference* reference = CktDataModelPropertyReference::New(third);
    Track(reference);
    EXPECT_EQ(reference->ResolveProperty(object, nullptr), third);

    // In an object that lacks it, the occurrence is made with its index, beside the others.
    CktTestFormattedObject* other = Make<CktTestFormattedObject>(u"Other");
    CktTestFormatGroupProperty* otherGroup = AddGroup(other, u"TestFormatGroup", 0);
    CktTestRepeatedValueProperty* first = AddRepeated(otherGroup, u"TestGroupRepeated", 0);
    // Looking must answer null and make nothing, otherwise the creation tested next would prove
    // little.
    EXPECT_EQ(reference->ResolveProperty(other, nullptr), nullptr);
    CktDataModelProperty* made = reference->ResolveOrCreateProperty(other, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(&CktTestRepeatedValueProperty::classCktTestRepeatedValueProperty));
    EXPECT_EQ(made->GetArrayIndex(), 2u);
    // Only the wanted occurrence is made. Index 1 stays a gap, and the new property with index 2
    // directly follows the one with index 0.
    EXPECT_EQ(Named(otherGroup, u"TestGroupRepeated"), (std::vector<CktDataModelProperty*>{first, made}));
    EXPECT_EQ(reference->ResolveProperty(other, nullptr), made);

    // Of two children with the same index the last is answered.
    CktTestRepeatedValueProperty* duplicate = AddRepeated(otherGroup, u"TestGroupRepeated", 2);
    // The property made above has index 2 as well; the duplicate wins because it was added after
    // it.
    EXPECT_EQ(reference->ResolveProperty(other, nullptr), duplicate);
}

TEST_F(CktDataModelPropertyReferenceTest, MissingGroupsAreMadeOuterFirstBeforeTheProperty)
{
    CktTestFormattedObject* source = Make<CktTestFormattedObject>(u"Source");
    CktTestFormatGroupProperty* outer = AddGroup(source, u"TestFormatGroup", 4);
    CktTestFormatGroupProperty* inner = AddGroup(outer, u"TestInnerGroup", 2);
    CktTestMergedValueProperty* property = CktTestMergedValueProperty::NewAndAdd(inner, Name(u"TestGroupMerged"));
    CktDataModelPropertyReference* reference = CktDataModelPropertyReference::New(property);
    Track(reference);

    CktTestFormattedObject* target = Make<CktTestFormattedObject>(u"Target");
    // False although the property could be made: the question is whether the container is there
    // now, not whether it could be created. After the creation below, the same call answers true.
    EXPECT_TRUE(reference->CanHaveProperty(target) == false);
    EXPECT_EQ(reference->ResolveProperty(target, nullptr), nullptr);
    // The failed lookup must not leave half a chain of groups behind.
    EXPECT_TRUE(Named(target, u"TestFormatGroup").empty());

    CktDataModelProperty* made = reference->ResolveOrCreateProperty(target, nullptr);
    ASSERT_NE(made, nullptr);
    std::vector<CktDataModelProperty*> outers = Named(target, u"TestFormatGroup");
    ASSERT_EQ(outers.size(), 1u);
    // The groups made on the way take their indexes from the containing references, 4 for the
    // outer and 2 for the inner, so a later lookup by the same reference finds them.
    EXPECT_EQ(outers[0]->GetArrayIndex(), 4u);
    std::vector<CktDataModelProperty*> inners = Named(outers[0], u"TestInnerGroup");
    ASSERT_EQ(inners.size(), 1u);
    EXPECT_EQ(inners[0]->GetArrayIndex(), 2u);
    EXPECT_EQ(made->GetParentElement(), inners[0]);
    EXPECT_TRUE(made->IsKindOf(&CktTestMergedValueProperty::classCktTestMergedValueProperty));
    EXPECT_TRUE(reference->CanHaveProperty(target));

    // A second resolution makes nothing more.
    EXPECT_EQ(reference->ResolveOrCreateProperty(target, nullptr), made);
    EXPECT_EQ(Named(target, u"TestFormatGroup").size(), 1u);

    // Without a type of its own, a property is made of the type its container's model gives.
    CktDataModelPropertyReference* stored = static_cast<CktDataModelPropertyReference*>(reference->Clone());
    Track(stored);
    // The clone does not carry the type that New took from the live property. The type of what it
    // makes has to come from the content model of the containing group instead.
    EXPECT_EQ(stored->GetReferencedSchemaTypeMap(), nullptr);
    CktTestFormattedObject* third = Make<CktTestFormattedObject>(u"Third");
    CktDataModelProperty* typed = stored->ResolveOrCreateProperty(third, nullptr);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetSchemaTypeMap(), CktTestMergedValueProperty::GetThisSchemaTypeMap());
}

TEST_F(CktDataModelPropertyReferenceTest, ContainingReferencesDecideEqualityOnOneSide)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestFormatGroupProperty* first = AddGroup(object, u"TestFormatGroup", 0);
    CktTestFormatGroupProperty* second = AddGroup(object, u"TestFormatGroup", 1);
    // Both repeated properties have index 5, so the two references differ in nothing but the index
    // of the group around them, 0 against 1.
    CktDataModelPropertyReference* inFirst = CktDataModelPropertyReference::New(AddRepeated(first, u"TestGroupRepeated", 5));
    CktDataModelPropertyReference* inSecond = CktDataModelPropertyReference::New(AddRepeated(second, u"TestGroupRepeated", 5));
    // Fetches the property already used for inFirst, so the pair covers equality between two
    // separate references to the same place.
    CktDataModelPropertyReference* again = CktDataModelPropertyReference::New(Named(first, u"TestGroupRepeated")[0]);
    for (CktDataModelPropertyReference* reference : {inFirst, inSecond, again})
        Track(reference);

    // Refilled for each slot below. The cases hold only if every slot keeps its own entries: with
    // a shared path, the slots for index 5 and index 4 would compare equal.
    CktDataModelPropertyReferenceHost::CktIndexPath path;
    CktDataModelRange::CktRangeReferenceSlot shallow(Name(u"TestGroupRepeated"), Fill(path, {5}), nullptr, m_pContext);
    CktDataModelRange::CktRangeReferenceSlot otherIndex(Name(u"TestGroupRepeated"), Fill(path, {4}), nullptr, m_pContext);
    CktDataModelRange::CktRangeReferenceSlot otherName(Name(u"TestMerged"), Fill(path, {5}), nullptr, m_pContext);
    CktDataModelRange::CktRangeReferenceSlot longer(Name(u"TestGroupRepeated"), Fill(path, {5, 0}), nullptr, m_pContext);

    // The sides are named because IsEqualTo is not symmetric. If the left reference has a
    // containing reference, that is compared too; if it has none, the one on the right is ignored.
    // Hence inFirst against shallow is false, yet shallow against inFirst is true. Swapping the
    // operands in a caller can change the result.
    struct Case {
        const char* what;
        CktDataModelPropertyReferenceBase* left;
        CktDataModelPropertyReferenceBase* right;
        bool equal;
    };
    const Case cases[] = {
        {"same chain", inFirst, again, true},
        {"different containing groups", inFirst, inSecond, false},
        {"with containing reference against none", inFirst, &shallow, false},
        {"without containing reference against one", &shallow, inFirst, true},
        {"other index", &shallow, &otherIndex, false},
        {"other name", &shallow, &otherName, false},
        {"longer path", &shallow, &longer, false},
    };
    // In the last case the paths {5} and {5, 0} begin alike, but the length counts as well, so
    // they are unequal.
    for (const Case& test : cases)
        EXPECT_EQ(test.left->IsEqualTo(test.right), test.equal) << test.what;
}

TEST_F(CktDataModelPropertyReferenceTest, ShallowReferenceFindsTheGroupOfItsIndexPath)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestFormatGroupProperty* zero = AddGroup(object, u"TestFormatGroup", 0);
    CktTestFormatGroupProperty* one = AddGroup(object, u"TestFormatGroup", 1);
    CktTestRepeatedValueProperty* inOne = AddRepeated(one, u"TestGroupRepeated", 2);

    CktDataModelPropertyReferenceHost::CktIndexPath path;
    // Null stands for "not found". Container and property are separate because a group can be
    // there while the property in it is not.
    struct Case {
        Path path;
        CktXmlElement* container;
        CktDataModelProperty* property;
    };
    // Entry 0 is the property's index, then the groups' from the innermost out.
    const Case cases[] = {
        {{2, 1}, one, inOne},
        {{2, 0}, zero, nullptr},
        {{2, 5}, nullptr, nullptr},
        {{2}, nullptr, nullptr},
    };
    // Traced through the rows: {2, 1} selects group 1 and in it the property with index 2. {2, 0}
    // finds group 0, which is empty, so there is a container but no property. {2, 5} asks for a
    // group that does not exist, and {2} names no group at all, so both give null twice.
    for (const Case& test : cases) {
        CktDataModelRange::CktRangeReferenceSlot reference(Name(u"TestGroupRepeated"), Fill(path, test.path), nullptr, m_pContext);
        EXPECT_EQ(reference.FindContainingElement(object), test.container) << test.path.size();
        // CanHaveProperty must agree with the container search, even where the property itself is
        // absent, as in group 0.
        EXPECT_EQ(reference.CanHaveProperty(object), test.container != nullptr);
        EXPECT_EQ(reference.ResolveProperty(object, nullptr), test.property);
    }

    // A shallow reference makes the property in the group it finds, with the type of the model.
    CktDataModelRange::CktRangeReferenceSlot reference(Name(u"TestGroupRepeated"), Fill(path, {3, 0}), nullptr, m_pContext);
    // Path {3, 0} leads to group 0 and asks for index 3 there. A slot has no type of its own, so
    // the type is the one the group's model gives for this name.
    CktDataModelProperty* made = reference.ResolveOrCreateProperty(object, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParentElement(), zero);
    EXPECT_EQ(made->GetArrayIndex(), 3u);
    EXPECT_EQ(made->GetSchemaTypeMap(), CktTestRepeatedValueProperty::GetThisSchemaTypeMap());

    // A name that no element can hold resolves to nothing and makes nothing.
    CktDataModelRange::CktRangeReferenceSlot unknown(Name(u"Unknown"), Fill(path, {0}), nullptr, m_pContext);
    EXPECT_FALSE(unknown.CanHaveProperty(object));
    // Creation has to stop where no element accepts the name; null is the answer, not a property
    // in some fallback place.
    EXPECT_EQ(unknown.ResolveOrCreateProperty(object, nullptr), nullptr);
}

TEST_F(CktDataModelPropertyReferenceTest, MatchingTemplateLocatesByContentAndSeedsWhatIsMade)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestMatchingValueProperty* alpha = MakeChild<CktTestMatchingValueProperty>(object, u"TestMatching");
    // The label is the content by which the matching properties are told apart, since their names
    // and indexes are the same.
    alpha->m_label.SetValue(CString(u"alpha"));
    CktTestMatchingValueProperty* beta = MakeChild<CktTestMatchingValueProperty>(object, u"TestMatching");
    beta->m_label.SetValue(CString(u"beta"));

    // The model does not belong to the object. It serves twice: the reference is made from it, and
    // it is passed as the template to compare with.
    CktTestMatchingValueProperty* model = Make<CktTestMatchingValueProperty>(u"TestMatching");
    model->m_label.SetValue(CString(u"beta"));
    CktDataModelPropertyReference* reference = CktDataModelPropertyReference::New(model);
    Track(reference);
    // Both have array index 0: by index the last would be answered, by content the match.
    EXPECT_EQ(reference->ResolveProperty(object, nullptr), beta);
    EXPECT_EQ(reference->ResolveProperty(object, model), beta);
    // The reference stays the same and only the template's label changes, yet the answer moves
    // from beta to alpha. The content is therefore read at the time of the call.
    model->m_label.SetValue(CString(u"alpha"));
    EXPECT_EQ(reference->ResolveProperty(object, model), alpha);

    model->m_label.SetValue(CString(u"gamma"));
    // No property is labelled gamma, so the answer is null. It must not fall back to index 0,
    // which both existing properties have.
    EXPECT_EQ(reference->ResolveProperty(object, model), nullptr);
    CktDataModelProperty* made = reference->ResolveOrCreateProperty(object, model);
    ASSERT_NE(made, nullptr);
    // What is made takes over the template's content. Without that, the new property would not
    // match the template, and the lookup at the end could not find it.
    EXPECT_EQ(static_cast<CktTestMatchingValueProperty*>(made)->m_label.GetValue(), CString(u"gamma"));
    // The two earlier properties are kept and the new one joins them.
    EXPECT_EQ(Named(object, u"TestMatching").size(), 3u);
    EXPECT_EQ(reference->ResolveProperty(object, model), made);
}

TEST_F(CktDataModelPropertyReferenceTest, ContentModelsDecideWhichNamesAnElementCanHold)
{
    CktTestFormattedObject* object = Make<CktTestFormattedObject>(u"Object");
    CktTestObject* plainObject = Make<CktTestObject>(u"Plain");
    struct Case {
        CktXmlElement* element;
        const char16_t* name;
        bool holds;
    };
    // Only direct children count: the object accepts the format group, but not a name that belongs
    // deeper inside it. A null element can hold nothing and gives false.
    const Case cases[] = {
        {object, u"TestMerged", true},
        {object, u"TestFormatGroup", true},
        {object, u"TestGroupMerged", false},
        // A model without particles names nothing: undeclared children are no properties.
        {plainObject, u"TestMerged", false},
        {nullptr, u"TestMerged", false},
    };
    // The message names the element and the property, so a failing row can be told from the
    // others.
    for (const Case& test : cases)
        EXPECT_EQ(CktDataModelPropertyReferenceBase::CanContainName(test.element, Name(test.name)), test.holds)
            << Label(test.element) << " " << Utf8(CString(test.name));
}

}  // namespace
}  // namespace TlDataModelTest
