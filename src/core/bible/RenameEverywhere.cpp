/*
 * Checks and carries out a rename of one story bible record. CheckRename tests the slot, then the
 * new name's emptiness, then clashes with other records of the kind. RenameEverywhere then swaps
 * the name in the record and fixes the default viewpoint. It then visits every scene in tree
 * order, rewriting that scene's list of the kind and, for characters, its viewpoint in the
 * project-file image, and returns how many of each changed.
 */
#include "core/bible/RenameEverywhere.h"

#include "core/bible/CastList.h"
#include "core/outline/NodeSections.h"
#include "core/project/ProjectState.h"
#include "core/text/Windows1252.h"

#include <algorithm>
#include <string>
#include <utility>

namespace penmoor {
namespace {

template <class List> const std::string* NameInSlot(const List& list, std::int32_t slot)
{
    if (slot < 0 || slot > list.LastIndex() || RecordName(list[slot]).empty())
        return nullptr;
    return &RecordName(list[slot]);
}

// Every slot but the given one is compared, deleted ones included; CheckRename never passes an
// empty name, so the empty names of deleted slots cannot clash.
template <class List> bool NameTakenByOther(const List& list, std::int32_t slot, std::string_view name)
{
    for (std::int32_t i = 0; i <= list.LastIndex(); ++i)
        if (i != slot && text::EqualsIgnoreCase(RecordName(list[i]), name))
            return true;
    return false;
}

std::string_view CastSuffix(BibleKind kind)
{
    switch (kind) {
    case BibleKind::Character:
        return node_suffix::kCharsInScene;
    case BibleKind::Location:
        return node_suffix::kLocationsInScene;
    case BibleKind::Item:
        return node_suffix::kItemsInScene;
    }
    return {};
}

// The old name becomes the new one in its place. The list keeps one entry of the two names, the
// first that stood there: a list that held both (or spellings of the old in other cases) keeps one.
bool RenameInCast(StringList& cast, std::string_view oldName, std::string_view newName)
{
    const auto isOld = [oldName](const std::string& held) { return text::EqualsIgnoreCase(held, oldName); };
    // A list without the old name is reported unchanged, so the caller writes nothing back for
    // that scene.
    if (std::ranges::none_of(cast, isOld))
        return false;
    // With old "bob" and new "Robert", ["Ann","bob","Bob","Cy"] becomes ["Ann","Robert","Cy"], and
    // ["Robert","bob"] becomes ["Robert"]: whichever of the two names comes first takes the place,
    // and later ones are dropped.
    StringList renamed;
    bool placed = false;
    for (std::string& held : cast) {
        const bool old = isOld(held);
        if (!old && !text::EqualsIgnoreCase(held, newName)) {
            renamed.push_back(std::move(held));
        } else if (!placed) {
            // An old spelling at the kept place becomes the new name, while an entry already
            // spelling the new name keeps its own spelling.
            renamed.push_back(old ? std::string(newName) : std::move(held));
            placed = true;
        }
    }
    cast = std::move(renamed);
    return true;
}

}  // namespace

RenameCheck CheckRename(const ProjectState& project, BibleKind kind, std::int32_t slot, std::string_view newName)
{
    // The tests run in this order, so a deleted slot reports NoSuchRecord even for an empty name,
    // and a record may take another case of its own name, since its own slot is skipped.
    const auto check = [&](const auto& list) {
        if (!NameInSlot(list, slot))
            return RenameCheck::NoSuchRecord;
        if (newName.empty())
            return RenameCheck::EmptyName;
        return NameTakenByOther(list, slot, newName) ? RenameCheck::NameTaken : RenameCheck::Allowed;
    };
    switch (kind) {
    case BibleKind::Character:
        return check(project.Chars);
    case BibleKind::Location:
        return check(project.Locations);
    case BibleKind::Item:
        return check(project.Items);
    }
    return RenameCheck::NoSuchRecord;
}

RenameOutcome RenameEverywhere(ProjectState& project, TBigIniFile& projectFile, BibleKind kind, std::int32_t slot,
                               std::string_view newName)
{
    RenameOutcome outcome;
    std::string oldName;
    switch (kind) {
    case BibleKind::Character:
        // The new name is stored and the old one handed back; the slot is indexed without a range
        // check.
        oldName = std::exchange(project.Chars[slot].ShortName, std::string(newName));
        break;
    case BibleKind::Location:
        oldName = std::exchange(project.Locations[slot].Name, std::string(newName));
        break;
    case BibleKind::Item:
        oldName = std::exchange(project.Items[slot].Name, std::string(newName));
        break;
    }
    // The stored default is compared ignoring case, so "BOB" is replaced for a character named
    // "Bob".
    if (kind == BibleKind::Character && text::EqualsIgnoreCase(project.Header.DefaultVP, oldName)) {
        project.Header.DefaultVP = newName;
        outcome.defaultViewpoint = true;
    }
    project.Outline.ForEachInTreeOrder([&](OutlineTree::Handle, const OutlineTree::Node& scene) {
        if (KindOfLevel(scene.Level) != NodeKind::Scene)
            return;
        const std::string castSection = NodeSectionName(NodeKind::Scene, scene.NodeId, CastSuffix(kind));
        StringList cast;
        projectFile.ReadNumberedList(castSection, cast, "");
        if (RenameInCast(cast, oldName, newName)) {
            projectFile.WriteNumberedList(castSection, cast);
            ++outcome.castLists;
        }
        if (kind != BibleKind::Character)
            return;
        const std::string details = NodeSectionName(NodeKind::Scene, scene.NodeId, node_suffix::kDetails);
        if (text::EqualsIgnoreCase(projectFile.ReadString(details, "Viewpoint", ""), oldName)) {
            projectFile.WriteString(details, "Viewpoint", newName);
            ++outcome.viewpoints;
        }
    });
    // This is called even when no scene named the old name, since the record itself has always
    // changed by here.
    project.MarkChanged();
    return outcome;
}

}  // namespace penmoor
