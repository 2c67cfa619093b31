/*
 * Offers a topic to scripts: properties by key, its relatives, and the creation of sub-topics,
 * callouts and boundaries. Reads try the keys handled in GetProperty and then the layout and view
 * groups; writes check key, value and topic in SetProperty before a setter runs its command. A
 * wrapper can exist before its topic does: most settings made then are cached and applied when
 * SetTopic attaches one. New objects are inserted by a command first and receive the script's
 * record through a temporary wrapper afterwards. The checks at the end decide whether a topic may
 * be moved but do not move it.
 */
#include "CktScriptTopic.h"

#include "CktCollapseCommand.h"
#include "CktColorCommand.h"
#include "CktColorUtilities.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktScriptBoundary.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktInsertBookmarkCommand.h"
#include "CktInsertBoundaryCommand.h"
#include "CktSelectionCommand.h"
#include "CktToggleTopicTagCommand.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktInsertTopicCommand.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktOpenAttachmentCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktTopicCollection.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicVisibilityCommand.h"
#include "EktTopicKind.h"

#include <array>
#include <memory>

// The position in this list is the side number handed to the shape command, so "topMargin" means
// side 2. Reordering the names would read and write the wrong margins.
static const std::array<const char*, 4> kScriptTopicMarginKeys = {"leftMargin", "rightMargin", "topMargin", "bottomMargin"};

// Gives -1 for a key that is no margin, because 0 is a valid side. Callers test for a negative
// result.
static int ScriptTopicMarginSide(const std::string& key)
{
    for (size_t side = 0; side < kScriptTopicMarginKeys.size(); ++side) {
        if (key == kScriptTopicMarginKeys[side]) {
            return static_cast<int>(side);
        }
    }
    return -1;
}

// The reply may be null; errors from applying the cache then go into a local reply and are
// dropped. The topic may be null too, which leaves the wrapper waiting for SetTopic.
CktScriptTopic::CktScriptTopic(CktTopic* topic, CktScriptReply* reply)
{
    CktScriptReply ignored;
    SetTopic(topic, reply != nullptr ? reply : &ignored);
}

CktDataModelObject* CktScriptTopic::GetModelObject() const
{
    return m_pTopic;
}

void CktScriptTopic::SetTopic(CktTopic* topic, CktScriptReply* reply)
{
    // Stored before the cache is applied, because SetProperty puts settings into the cache for as
    // long as there is no topic.
    m_pTopic = topic;
    if (m_pTopic != nullptr) {
        ApplyCache(reply);
    }
}

// False also when the topic or its document is missing, so a caller that has to tell these cases
// apart must check them itself.
bool CktScriptTopic::IsCentralTopic() const
{
    CktDocument* document = GetDocument();
    return m_pTopic != nullptr && document != nullptr && document->GetCentralTopic() == m_pTopic;
}

// Folds a colour into the three forms scripts know: Auto for a default, None for full
// transparency, and otherwise the components. The default is tested first, so a default colour
// that happens to be transparent still reads as Auto.
CktScriptValue CktScriptTopic::ColorValue(bool isDefault, uint32_t packed)
{
    if (isDefault) {
        return SktScriptCode{CktScripting::kAuto};
    }
    if (CktColorUtilities::GetAlphaComponent(packed) == 0.0f) {
        return SktScriptCode{CktScripting::kNone};
    }
    return SktScriptColor{CktColorUtilities::GetRedComponent(packed), CktColorUtilities::GetGreenComponent(packed),
                          CktColorUtilities::GetBlueComponent(packed), CktColorUtilities::GetAlphaComponent(packed)};
}

bool CktScriptTopic::GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply)
{
    CktDocument* document = GetDocument();
    if (m_pTopic == nullptr || document == nullptr) {
        // Name, title and shape can be read without a topic and give an empty answer. The other
        // keys report the missing object.
        if (key == "name" || key == "title") {
            *value = std::monostate();
            return true;
        }
        if (key == "shape") {
            *value = SktScriptCode{CktScripting::kNone};
            return true;
        }
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "name") {
        CktTextCommand command(document, m_pTopic);
        *value = command.GetPlainText().GetUTF8();
    } else if (key == "title") {
        // The characters of the rich text; its formats are read through the title text object.
        CktTextCommand command(document, m_pTopic);
        // Differs from "name" when there are no characters: the title is then a missing value,
        // while the name is an empty string.
        const CString text = command.GetPlainText();
        *value = text.IsEmpty() ? CktScriptValue() : CktScriptValue(text.GetUTF8());
    } else if (key == "isCentralTopic") {
        *value = IsCentralTopic();
    } else if (key == "isMainTopic") {
        *value = m_pTopic->IsMainTopic();
    } else if (key == "level") {
        *value = static_cast<int32_t>(m_pTopic->GetLevel()) + 1;
    } else if (key == "collapsed") {
        CktCollapseCommand command(document, m_pTopic);
        *value = command.IsCollapsed();
    } else if (key == "fillColor" || key == "lineColor") {
        CktColorCommand command(document, m_pTopic);
        *value = key == "fillColor" ? ColorValue(command.IsFillColorDefault(), command.GetFillColor())
                                    : ColorValue(command.IsLineColorDefault(), command.GetLineColor());
    } else if (key == "textColor") {
        CktTextCommand command(document, m_pTopic);
        *value = ColorValue(command.IsFontColorDefault(), command.GetFontColor());
    } else if (key == "textAlignment") {
        CktTextCommand command(document, m_pTopic);
        // Scripts count 0 for left, 1 for right and 2 for centre, and SetTextAlignment uses the
        // same numbers. An alignment other than right or centre reads as 0.
        const EktTextAlignment alignment = command.GetTextAlignment();
        *value = alignment == kTextAlignmentRight ? 1 : alignment == kTextAlignmentCenter ? 2 : 0;
    } else if (const int side = ScriptTopicMarginSide(key); side >= 0) {
        // Margins are read from the sub-topic kind whatever kind the topic has, the same place
        // SetMargin writes to.
        CktTopicShapeCommand command(document, m_pTopic);
        *value = command.GetMargin(CktTopicShapeCommand::kSubTopic, side);
    } else if (key == "shape") {
        *value = GetShape(reply);
    } else if (key == "hyperlinkURL") {
        // Stays empty when the topic has no hyperlink or no link object can be made from it, so
        // the key then reads as an empty string and not as an error.
        std::string url;
        CktHyperlinkProperty* property = m_pTopic->FindHyperlinkProperty();
        if (property != nullptr) {
            // The link object is created for this one question, and the unique_ptr deletes it at
            // the end of the block.
            std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromHyperlinkProperty(document, property));
            if (link != nullptr) {
                url = link->GetURLString().GetUTF8();
            }
        }
        *value = url;
    } else if (!GetLayoutProperty(key, value) && !GetViewProperty(key, value)) {
        // Reached when neither the layout nor the view group knows the key; those two return false
        // without setting an error, so the refusal is made here once.
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

// The enumerated layout keys: prefix, lower bound and the program values they take.
struct SktScriptTopicEnumKey {
    const char* m_key;
    uint32_t m_prefix;
    // The base for turning values into codes and back; reading and writing both take it from here,
    // so the two directions cannot drift apart.
    int32_t m_lower;
    // First and last limit what a script may write and are not applied to reads. For the two
    // alignments the base is 0 but the first value is 1, so 0 has a code and is still refused on
    // writing.
    int32_t m_first;
    int32_t m_last;
};
// The layout methods recognise entries by their address: entry 0 goes to the text command, entry 1
// is the vertical alignment and the other one the horizontal. New entries or another order need
// changes there as well.
static const SktScriptTopicEnumKey kScriptTopicEnumKeys[] = {
    {"textCapitalization", CktScripting::MakeCode("tCp "), 1, 1, 5},
    {"topicVerticalAlignment", CktScripting::MakeCode("tVa "), 0, 1, 3},
    {"topicHorizontalAlignment", CktScripting::MakeCode("tHa "), 0, 1, 3},
};
// SetProperty accepts exactly these names as distances. SetLayoutProperty tests for the first two
// and treats what is left as the sibling distance, so a further name needs its own branch there.
static const std::array<const char*, 3> kScriptTopicDistanceKeys = {"padding", "distanceFromParent",
                                                                    "distanceBetweenSiblings"};

// The result points into the static table, so it stays valid and can be compared with the address
// of an entry. Null means that the key is not an enumerated one.
static const SktScriptTopicEnumKey* ScriptTopicEnumKey(const std::string& key)
{
    for (const SktScriptTopicEnumKey& entry : kScriptTopicEnumKeys) {
        if (key == entry.m_key) {
            return &entry;
        }
    }
    return nullptr;
}

static bool ScriptTopicIsDistanceKey(const std::string& key)
{
    for (const char* name : kScriptTopicDistanceKeys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

// Returns false for a foreign key and leaves the value alone, so GetProperty can go on to the view
// group. It relies on GetProperty having checked topic and document.
bool CktScriptTopic::GetLayoutProperty(const std::string& key, CktScriptValue* value)
{
    CktDocument* document = GetDocument();
    if (const SktScriptTopicEnumKey* entry = ScriptTopicEnumKey(key)) {
        int32_t number = 0;
        // Capitalization belongs to the text command, the two alignments to the layout command.
        if (entry == &kScriptTopicEnumKeys[0]) {
            CktTextCommand command(document, m_pTopic);
            number = command.GetTextCapitalization();
        } else {
            CktTopicLayoutCommand command(document, m_pTopic);
            number = entry == &kScriptTopicEnumKeys[1] ? static_cast<int32_t>(command.GetVerticalAlignment())
                                                        : static_cast<int32_t>(command.GetHorizontalAlignment());
        }
        *value = SktScriptCode{CktScripting::EnumFromValue(entry->m_prefix, number, entry->m_lower)};
    } else if (key == "padding") {
        CktTopicLayoutCommand command(document, m_pTopic);
        *value = command.GetPadding();
    } else if (key == "distanceFromParent" || key == "distanceBetweenSiblings") {
        CktSubTopicsShapeCommand command(document, m_pTopic);
        *value = key == "distanceFromParent" ? command.GetDistanceFromParent() : command.GetDistanceBetweenSiblings();
    } else {
        return false;
    }
    return true;
}

// The last group that GetProperty asks, under the same conditions as the layout group.
bool CktScriptTopic::GetViewProperty(const std::string& key, CktScriptValue* value)
{
    CktDocument* document = GetDocument();
    if (key == "label") {
        // The bookmark command works on a collection, so the single topic is wrapped in one. An
        // empty name is then reported as a missing value.
        CktDataModelObjectCollection topics;
        topics.AddTail(m_pTopic);
        CktInsertBookmarkCommand command(document, &topics);
        const std::string name = command.GetBookmarkName().GetUTF8();
        *value = name.empty() ? CktScriptValue() : CktScriptValue(name);
    } else if (key == "bookmark") {
        // The command is in add mode when running it would set the mark, so the topic is marked
        // when it is not in add mode.
        CktToggleTopicTagCommand command(document, m_pTopic);
        *value = !command.IsAddMode();
    } else if (key == "isSelected") {
        CktSelectionCommand command(document);
        *value = command.IsSelected(m_pTopic);
    } else if (key == "visible" || key == "filtered") {
        // The two keys read different flags, so "filtered" is not simply the opposite of
        // "visible".
        CktTopicVisibilityCommand command(document, m_pTopic);
        *value = key == "visible" ? command.m_shownInView : !command.m_shownIgnoringCollapse;
    } else {
        return false;
    }
    return true;
}

// The position is the shape kind: SetShape casts it to the command's kind and uses it as the
// column of the shape table, so the order has to match both.
static const std::array<const char*, 3> kScriptTopicShapeKeys = {"subTopicShape", "floatingTopicShape", "calloutShape"};

static int ScriptTopicShapeKind(const std::string& key)
{
    for (size_t kind = 0; kind < kScriptTopicShapeKeys.size(); ++kind) {
        if (key == kScriptTopicShapeKeys[kind]) {
            return static_cast<int>(kind);
        }
    }
    return -1;
}

// The checks run from key to value to topic, so a bad key or value is refused even when there is
// no topic yet and does not get into the cache.
bool CktScriptTopic::SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    const int side = ScriptTopicMarginSide(key);
    const int shapeKind = ScriptTopicShapeKind(key);
    const SktScriptTopicEnumKey* enumKey = ScriptTopicEnumKey(key);
    // Fewer keys can be written than read: "name" or "level" is answered by GetProperty but
    // refused here as unknown. "shape" is refused too, since writing needs one of the three keys
    // that name the shape kind.
    if (key != "collapsed" && key != "textAlignment" && side < 0 && shapeKind < 0 && enumKey == nullptr &&
        !ScriptTopicIsDistanceKey(key)) {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    double number = 0;
    uint32_t code = 0;
    // Shapes and enumerated keys need a code, the others a number. That includes "collapsed",
    // where any number but 0 collapses the topic.
    const bool coded = shapeKind >= 0 || enumKey != nullptr;
    if (coded ? !CktScripting::CodeOf(value, &code) : !CktScripting::NumberOf(value, &number)) {
        reply->SetError(EktScriptError::WrongValueType, key);
        return false;
    }
    if (enumKey != nullptr
        && !CktScripting::IsEnumerator(enumKey->m_prefix, code, enumKey->m_lower, enumKey->m_first, enumKey->m_last)) {
        reply->SetError(EktScriptError::UnknownValue, key);
        return false;
    }
    // A deleted topic will not come back, so its settings are refused and not cached. Shapes are
    // not cached either and need a topic at once.
    if (m_pTopic == nullptr && (WasDeleted() || shapeKind >= 0)) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (m_pTopic == nullptr) {
        CacheSetting(key, value);
        return true;
    }
    // A topic can be present without a document, and then there is nothing to run the command in.
    if (GetDocument() == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    if (key == "collapsed") {
        return SetCollapsed(number != 0, reply);
    }
    if (key == "textAlignment") {
        return SetTextAlignment(static_cast<int32_t>(number));
    }
    if (side >= 0) {
        return SetMargin(side, static_cast<float>(number));
    }
    if (shapeKind >= 0) {
        // SetShape reports failure by its result alone, so the error is set here.
        if (!SetShape(shapeKind, code)) {
            reply->SetError(EktScriptError::InvalidShape);
            return false;
        }
        return true;
    }
    // An enumerated value is packed again as a plain code, because SetLayoutProperty fetches it
    // with std::get and would throw if CodeOf had accepted it in another form.
    return SetLayoutProperty(key, enumKey != nullptr ? CktScriptValue(SktScriptCode{code}) : value, reply);
}

// Expects a key and value that SetProperty has already accepted and makes no checks of its own; a
// key it does not recognise would end up as the sibling distance.
bool CktScriptTopic::SetLayoutProperty(const std::string& key, const CktScriptValue& value, CktScriptReply*)
{
    CktDocument* document = GetDocument();
    if (const SktScriptTopicEnumKey* entry = ScriptTopicEnumKey(key)) {
        const int32_t number =
            CktScripting::ValueFromEnum(entry->m_prefix, std::get<SktScriptCode>(value).m_code, entry->m_lower);
        if (entry == &kScriptTopicEnumKeys[0]) {
            CktTextCommand command(document, m_pTopic);
            command.SetTextCapitalization(static_cast<EktTextCapitalization>(number));
            CktCommand::ProcessInDocument(&command);
            return true;
        }
        CktTopicLayoutCommand command(document, m_pTopic);
        if (entry == &kScriptTopicEnumKeys[1]) {
            command.SetVerticalAlignment(static_cast<EktTopicLayoutVerticalAlignment>(number));
        } else {
            command.SetHorizontalAlignment(static_cast<EktTopicLayoutHorizontalAlignment>(number));
        }
        CktCommand::ProcessInDocument(&command);
        return true;
    }
    // The result of the conversion is not tested, since SetProperty has already converted the same
    // value once.
    double number = 0;
    CktScripting::NumberOf(value, &number);
    if (key == "padding") {
        CktTopicLayoutCommand command(document, m_pTopic);
        command.SetPadding(static_cast<float>(number));
        CktCommand::ProcessInDocument(&command);
        return true;
    }
    CktSubTopicsShapeCommand command(document, m_pTopic);
    if (key == "distanceFromParent") {
        command.SetDistanceFromParent(static_cast<float>(number));
    } else {
        command.SetDistanceBetweenSiblings(static_cast<float>(number));
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}

// The shape of each scripting ordinal 1..14 in the three shape kinds (sub-topic, label floating
// topic, callout); 0 where the kind has no such shape.
static const int32_t kScriptTopicShapes[14][3] = {
    {1, 1, 1}, {2, 10, 2}, {3, 2, 9}, {4, 3, 0}, {5, 7, 10}, {6, 8, 11}, {7, 9, 0},
    {8, 4, 0}, {9, 6, 8}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}, {0, 5, 7},
};
static const uint32_t kScriptTopicShapePrefix = CktScripting::MakeCode("Ts  ");

// Looks the topic's shape number up in the column of its kind and returns the row as the script's
// ordinal. A floating topic with shape 4 matches the row {8, 4, 0} and reads as ordinal 8, while a
// sub-topic with shape 4 reads as ordinal 4.
CktScriptValue CktScriptTopic::GetShape(CktScriptReply* reply)
{
    CktTopicShapeCommand command(GetDocument(), m_pTopic);
    int kind = CktTopicShapeCommand::kSubTopic;
    // Tested first, so a topic with such a kind is read as a callout wherever it stands in the
    // map.
    if (m_pTopic->GetTopicKind() >= 0x1000) {
        kind = CktTopicShapeCommand::kCallout;
    } else if (m_pTopic->IsOutsideCentralTree()) {
        kind = CktTopicShapeCommand::kFloatingTopic;
    }
    const int32_t shape = command.GetShape(static_cast<CktTopicShapeCommand::EktKind>(kind));
    for (int32_t ordinal = 1; ordinal <= 14; ++ordinal) {
        if (kScriptTopicShapes[ordinal - 1][kind] == shape) {
            // Ordinal 1 is given to scripts as None, the counterpart of SetShape, which writes
            // shape 1 for None.
            if (ordinal == 1) {
                return SktScriptCode{CktScripting::kNone};
            }
            return SktScriptCode{CktScripting::EnumFromValue(kScriptTopicShapePrefix, ordinal, 1)};
        }
    }
    // The column holds no such shape number, so there is no ordinal to give. The reply carries the
    // error and the value encodes ordinal 0, which SetShape would refuse.
    reply->SetError(EktScriptError::InvalidShape);
    return SktScriptCode{CktScripting::EnumFromValue(kScriptTopicShapePrefix, 0, 1)};
}

// Auto returns the kind to its default, None writes shape 1, and other codes are looked up in the
// table. False is returned before the command has been run, so a refused code changes nothing.
bool CktScriptTopic::SetShape(int kind, uint32_t code)
{
    const auto shapeKind = static_cast<CktTopicShapeCommand::EktKind>(kind);
    CktTopicShapeCommand command(GetDocument(), m_pTopic);
    if (code == CktScripting::kAuto) {
        command.SetShapeDefault(shapeKind);
    } else if (code == CktScripting::kNone) {
        command.SetShape(shapeKind, 1);
    } else {
        const int32_t ordinal = CktScripting::ValueFromEnum(kScriptTopicShapePrefix, code, 1);
        // The bounds have to be tested before the table is indexed with ordinal - 1. A 0 in the
        // table then refuses shapes the kind lacks, such as ordinal 4 on a callout.
        if (ordinal < 1 || ordinal > 14 || kScriptTopicShapes[ordinal - 1][kind] == 0) {
            return false;
        }
        int32_t shape = kScriptTopicShapes[ordinal - 1][kind];
        // A scripted shape carries no image: the image shape becomes the kind's rectangle.
        if (ordinal == 9) {
            // Index 2 is the row of ordinal 3. Ordinal 9 therefore writes 3 for a sub-topic, 2 for
            // a floating topic and 9 for a callout, in place of 9, 6 and 8.
            shape = kScriptTopicShapes[2][kind];
        }
        command.SetShape(shapeKind, shape);
    }
    CktCommand::ProcessInDocument(&command);
    return true;
}

// The central topic is refused for both directions, also when the script asks to expand it.
bool CktScriptTopic::SetCollapsed(bool collapsed, CktScriptReply* reply)
{
    if (IsCentralTopic()) {
        reply->SetError(EktScriptError::CentralTopicNotCollapsible);
        return false;
    }
    CktCollapseCommand command(GetDocument(), m_pTopic);
    command.SetCollapsed(collapsed);
    CktCommand::ProcessInDocument(&command);
    return true;
}

// Numbers other than 1 and 2 are not refused but align the text to the left.
bool CktScriptTopic::SetTextAlignment(int32_t alignment)
{
    CktTextCommand command(GetDocument(), m_pTopic);
    command.SetTextAlignment(alignment == 1   ? kTextAlignmentRight
                             : alignment == 2 ? kTextAlignmentCenter
                                              : kTextAlignmentLeft);
    CktCommand::ProcessInDocument(&command);
    return true;
}

// Changes one side and expects a number from 0 to 3, as ScriptTopicMarginSide returns it.
bool CktScriptTopic::SetMargin(int side, float margin)
{
    CktTopicShapeCommand command(GetDocument(), m_pTopic);
    command.SetMargin(CktTopicShapeCommand::kSubTopic, side, margin);
    CktCommand::ProcessInDocument(&command);
    return true;
}

// The kind decides what the parent is: another topic, a relationship for its callout, or a
// boundary for a summary. The kinds are tested as bit masks in this order, and a topic that
// matches none of them has no parent.
CktDataModelObject* CktScriptTopic::GetParentObject() const
{
    if (m_pTopic == nullptr) {
        return nullptr;
    }
    const uint16_t kind = m_pTopic->GetTopicKind();
    if ((kind & TopicKindsWithParentTopic) != 0) {
        return m_pTopic->GetParentTopic();
    }
    if ((kind & TopicKindRelationshipCallout) != 0) {
        return m_pTopic->GetParentRelationship();
    }
    if ((kind & TopicKindSummary) != 0) {
        return m_pTopic->GetParentBoundary();
    }
    return nullptr;
}

// The list is a copy of the pointers taken at the time of the call, so sub-topics added later do
// not appear in it. The topics themselves are not owned by it.
std::vector<CktTopic*> CktScriptTopic::GetSubtopics() const
{
    return m_pTopic != nullptr ? CktScriptList(m_pTopic->GetSubTopicsToRead()) : std::vector<CktTopic*>();
}

std::vector<CktTopic*> CktScriptTopic::GetCallouts() const
{
    // The central topic reports no callouts, in line with CreateCallout, which refuses to give it
    // one.
    if (m_pTopic == nullptr || IsCentralTopic()) {
        return {};
    }
    return CktScriptList(m_pTopic->GetFloatingTopicsToRead());
}

// Counts from 0 and gives null outside the list: with two callouts, both -1 and 2 return null.
CktTopic* CktScriptTopic::GetCalloutAtIndex(int64_t index) const
{
    if (m_pTopic == nullptr || index < 0) {
        return nullptr;
    }
    const std::vector<CktTopic*> callouts = CktScriptList(m_pTopic->GetFloatingTopicsToRead());
    return static_cast<uint64_t>(index) < callouts.size() ? callouts[static_cast<size_t>(index)] : nullptr;
}

std::vector<CktRelationship*> CktScriptTopic::GetRelationships() const
{
    return m_pTopic != nullptr ? CktScriptList(m_pTopic->GetRelationships()) : std::vector<CktRelationship*>();
}

// A topic can have a boundary property that is empty, which counts as no boundary. CreateBoundary
// uses this answer to refuse a second one.
CktBoundary* CktScriptTopic::GetBoundary() const
{
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        return nullptr;
    }
    CktBoundaryProperty* holder = m_pTopic->FindBoundaryProperty();
    return holder != nullptr && !holder->IsEmpty() ? holder->GetBoundary() : nullptr;
}

std::vector<std::string> CktScriptTopic::GetAttachmentNames() const
{
    std::vector<std::string> names;
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        return names;
    }
    // Tries the indexes 0 to 14 and skips those the command cannot open. The place in the result
    // is therefore not the attachment's index: attachments at 0 and 3 come back as names 0 and 1.
    for (uint32_t index = 0; index < 15; ++index) {
        CktOpenAttachmentCommand command(GetDocument(), m_pTopic, index);
        if (command.CanExecute()) {
            names.push_back(command.GetOpenTitle(false).GetUTF8());
        }
    }
    return names;
}

// The shared last step of CreateSubtopic and CreateCallout, which must have checked topic and
// document. The mode says how the new topic relates to the reference: before it as a sibling,
// below it, or as its callout.
CktTopic* CktScriptTopic::Inserted(CktDataModelObject* reference, uint32_t mode, const CktScriptRecord& record,
                                   CktScriptReply* reply)
{
    CktInsertTopicCommand command(GetDocument(), reference);
    command.m_mode = mode;
    // Both switches must be set before the command runs; they keep a scripted insertion from
    // moving the selection or rebalancing the main topics.
    command.SetSelectNewTopic(false);
    command.m_balanceMainTopics = false;
    CktCommand::ProcessInDocument(&command);
    CktTopic* created = command.GetNewTopic();
    if (created != nullptr) {
        // The wrapper lives just long enough to apply the record. The topic exists by then, so it
        // is returned even if a property of the record is refused.
        CktScriptTopic wrapper(created);
        wrapper.ApplyPropertiesFromCommand(record, reply);
    }
    return created;
}

// A negative index, or one past the last sub-topic, adds the new topic at the end; other indexes
// place it before the sub-topic that now stands there.
CktTopic* CktScriptTopic::CreateSubtopic(const CktScriptRecord& record, int64_t index, CktScriptReply* reply)
{
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return nullptr;
    }
    // Only an index looks for the sub-topic it names: a call that appends costs the same
    // however many sub-topics there are.
    CktTopic* before = nullptr;
    CktTopicCollection* subtopics = index >= 0 ? m_pTopic->GetSubTopicsToRead() : nullptr;
    int64_t at = 0;
    // Stops as soon as the index has been passed. With sub-topics A, B and C and index 1, the walk
    // ends after B and the new topic goes before B; index 3 finds nothing and leaves the pointer
    // null.
    for (POSITION position = subtopics != nullptr ? subtopics->GetHeadPosition() : nullptr; position != nullptr && at <= index; ++at) {
        CktTopic* subtopic = subtopics->GetNext(position);
        if (at == index) {
            before = subtopic;
        }
    }
    if (before != nullptr) {
        return Inserted(before, CktInsertTopicCommand::kSiblingBefore, record, reply);
    }
    return Inserted(m_pTopic, CktInsertTopicCommand::kSubTopic, record, reply);
}

CktTopic* CktScriptTopic::CreateCallout(const CktScriptRecord& record, CktScriptReply* reply)
{
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return nullptr;
    }
    // Checked after the topic and document, because IsCentralTopic would answer false without them
    // and let the call go on.
    if (IsCentralTopic()) {
        reply->SetError(EktScriptError::CentralTopicNoCallout);
        return nullptr;
    }
    return Inserted(m_pTopic, CktInsertTopicCommand::kCallout, record, reply);
}

// The refusals run from missing object to central topic to existing boundary, each with its own
// error, and all come before the insertion.
CktBoundary* CktScriptTopic::CreateBoundary(const CktScriptRecord& record, CktScriptReply* reply)
{
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        reply->SetError(EktScriptError::InternalError);
        return nullptr;
    }
    if (IsCentralTopic()) {
        reply->SetError(EktScriptError::CentralTopicNoBoundary);
        return nullptr;
    }
    if (GetBoundary() != nullptr) {
        reply->SetError(EktScriptError::TopicHasBoundary);
        return nullptr;
    }
    CktInsertBoundaryCommand command(GetDocument(), m_pTopic);
    command.SetSelectNewBoundaries(false);
    CktCommand::ProcessInDocument(&command);
    // The command is asked for the boundary of this topic; null means that none was made, and the
    // record is then not applied.
    CktBoundary* boundary = command.GetNewBoundary(m_pTopic);
    if (boundary == nullptr) {
        reply->SetError(EktScriptError::InternalError);
        return nullptr;
    }
    CktScriptBoundary wrapper(boundary);
    // As with new topics, the boundary is kept and returned whatever becomes of the record.
    wrapper.ApplyPropertiesFromCommand(record, reply);
    return boundary;
}

// Works in two steps, first making the topic shown and then bringing it into view. Without a topic
// or document it does nothing and reports no error.
void CktScriptTopic::Show()
{
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        return;
    }
    CktTopicVisibilityCommand visibility(GetDocument(), m_pTopic);
    visibility.m_shown = true;
    // The first command may have nothing to do, and then it is not run. The second one runs in
    // either case.
    if (visibility.CanExecute()) {
        CktCommand::ProcessInDocument(&visibility);
    }
    CktMakeDataModelObjectVisibleCommand visible(GetDocument(), m_pTopic);
    visible.m_alsoUnhide = true;
    CktCommand::ProcessInDocument(&visible);
}

// Uses the document that hosts the given topic and not the wrapper's own, so a topic from another
// document is compared with that document's central topic.
bool CktScriptTopic::IsMovableTopic(CktTopic* topic, CktScriptReply* reply)
{
    if (topic == nullptr) {
        reply->SetError(EktScriptError::InvalidSubtopicObject);
        return false;
    }
    CktDocument* document = dynamic_cast<CktDocument*>(topic->GetHost());
    if (document == nullptr) {
        reply->SetError(EktScriptError::BadTopicCreated);
        return false;
    }
    if (document->GetCentralTopic() == topic) {
        reply->SetError(EktScriptError::CentralTopicNotMovable);
        return false;
    }
    return true;
}

CktTopic* CktScriptTopic::MovableTopicOf(const CktScriptObject* object, CktScriptReply* reply)
{
    // Tested before the cast, which also gives null for a null pointer and would report a missing
    // object as one of the wrong type.
    if (object == nullptr) {
        reply->SetError(EktScriptError::InvalidSubtopicObject);
        return nullptr;
    }
    const auto* wrapper = dynamic_cast<const CktScriptTopic*>(object);
    if (wrapper == nullptr) {
        reply->SetError(EktScriptError::OnlyTopicsInSubtopics);
        return nullptr;
    }
    // A wrapper can be without a topic, either still waiting for one or after a deletion, and such
    // an object cannot be moved.
    if (wrapper->GetTopic() == nullptr) {
        reply->SetError(EktScriptError::BadTopicCreated);
        return nullptr;
    }
    return IsMovableTopic(wrapper->GetTopic(), reply) ? wrapper->GetTopic() : nullptr;
}

bool CktScriptTopic::CanBecomeSubtopic(const CktScriptObject* object, CktScriptReply* reply) const
{
    CktTopic* topic = MovableTopicOf(object, reply);
    if (topic == nullptr) {
        return false;
    }
    // Walks from this topic up through its parents and refuses the move if it meets the topic to
    // be moved, as that would hang a branch below itself. With A above B above C, moving A into C
    // is refused at the third step and moving C into A is allowed. The walk starts with this
    // topic, so it cannot be moved into itself either.
    for (CktTopic* walk = m_pTopic; walk != nullptr; walk = walk->GetParentTopic()) {
        if (walk == topic) {
            reply->SetError(EktScriptError::TopicIntoItsOwnBranch);
            return false;
        }
    }
    return true;
}

bool CktScriptTopic::CanBecomeCallout(const CktScriptObject* object, CktScriptReply* reply) const
{
    // Everything that rules out a sub-topic also rules out a callout, and those errors come first.
    // What remains is the target, which must exist and must not be the central topic.
    if (!CanBecomeSubtopic(object, reply)) {
        return false;
    }
    if (m_pTopic != nullptr && !IsCentralTopic()) {
        return true;
    }
    reply->SetError(EktScriptError::CentralTopicNoCallouts);
    return false;
}
