// Why a call that the user or a script made was refused, in the words that they are told: short, naming the object.
// Every such text is made here, so that a box, the Output pane and a script's error read the same.
#pragma once

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "planstore/model/Navigation.h"

#include <functional>
#include <string>
#include <string_view>

/// The object as the texts name it: its place in the plan, or for a root, which has none, what it holds.
inline std::wstring describeObject(const CIObject& object)
{
    if (!object) return L"Nothing";
    if (std::wstring name = object->getDisplayName(); !name.empty()) return name;
    switch (object->getClassType()) {
    case eCIObjectType::ProjectRoot: return L"[ProjectRoot]";
    case eCIObjectType::ResourceRoot: return L"[ResourceRoot]";
    case eCIObjectType::Root: return L"[Root]";
    default: return L"[Object]";
    }
}

/// The word for one object of a class, as in "has no task at 9".
inline const wchar_t* describeClass(eCIObjectType type)
{
    switch (type) {
    case eCIObjectType::Task: return L"task";
    case eCIObjectType::Resource: return L"resource";
    case eCIObjectType::Calendar: return L"calendar";
    case eCIObjectType::FreeDaySet: return L"free day set";
    case eCIObjectType::CalendarEntry: return L"free day";
    case eCIObjectType::DailyAvailability: return L"working time";
    case eCIObjectType::CalendarReference: return L"calendar reference";
    case eCIObjectType::Dependency: return L"dependency";
    case eCIObjectType::ResourceAssignment: return L"assignment";
    case eCIObjectType::SprintAssignment: return L"sprint member";
    default: return L"object";
    }
}

// Why the object cannot be removed: an object outside it that refers to it, or to what would go with it, and may not
// change, as a task that another client of a shared project has locked. Empty when nothing holds it. What `stays` picks
// is not removed, with all below it.
inline std::wstring whyRemovalIsRefused(const CIObject& object, const std::function<bool(CIIObject&)>& stays = {})
{
    CIDB* const database = object ? object->getDB() : nullptr;
    CIObject target;
    const CIObject holder = database ? database->findFixedReferrer(object.get(), stays, &target) : CIObject{};
    if (!holder) return {};
    // A link or an assignment deep inside is named by what it belongs to, which the user sees in the lists.
    const CIObject named = findAncestor(
        target, [&](CIIObject& candidate) { return &candidate == object.get() || candidate.isNamedItem(); });
    if (!named || named == object)
        return formatText(L"%s cannot be deleted, because %s refers to it and is not locked by you.",
                          describeObject(object), describeObject(holder));
    return formatText(L"%s cannot be deleted, because %s refers to %s inside it and is not locked by you.",
                      describeObject(object), describeObject(holder), describeObject(named));
}

/// Why the object may not change. `lockHolder` names who has locked it, as far as the client file of a shared project
/// knows; empty when nobody has, or in a project of one's own.
inline std::wstring whyChangeIsRefused(const CIObject& object, std::wstring_view lockHolder)
{
    CIDB* const database = object ? object->getDB() : nullptr;
    const CIRoot root = database ? rootOf(*database) : CIRoot{};
    if (!lockHolder.empty())
        return formatText(L"%s may not change, because %s has locked it.", describeObject(object), lockHolder);
    if (root && !root->getClientGuid().empty())
        return formatText(L"%s may not change, because it is not locked by you.", describeObject(object));
    return formatText(L"%s may not change, because it is read-only.", describeObject(object));
}

// What a script asked for that the plan does not hold.

inline std::wstring whyElementIsMissing(const CIObject& parent, eCIObjectType type, long index, unsigned count)
{
    return formatText(L"%s has no %s at %d; it has %d.", describeObject(parent), describeClass(type),
                      static_cast<int>(index), static_cast<int>(count));
}

inline std::wstring whyNameIsMissing(const CIObject& parent, eCIObjectType type, std::wstring_view name)
{
    return formatText(L"%s has no %s named \"%s\".", describeObject(parent), describeClass(type), name);
}

/// For a remove of what is not in the list: another object, one of another class, or Nothing.
inline std::wstring whyNotAnElement(const CIObject& parent, eCIObjectType type, const CIObject& object)
{
    return formatText(L"%s is not a %s of %s.", describeObject(object), describeClass(type), describeObject(parent));
}

/// An argument that is no object of the project, such as one of a closed project or another program's.
inline std::wstring whyObjectIsForeign(const CIObject& object)
{
    return formatText(L"%s takes only objects of its own project, or Nothing.", describeObject(object));
}

inline std::wstring whyValueIsRefused(const CIObject& object, std::wstring_view attribute, std::wstring_view value)
{
    return formatText(L"%s cannot take %s as its %s.", describeObject(object), value, attribute);
}

/// A day that would put the end of a range before its start. Days are written as in ISO 8601.
inline std::wstring whyRangeIsInverted(const CIObject& object, std::wstring_view attribute, unsigned day,
                                       std::wstring_view otherAttribute, unsigned otherDay)
{
    const auto iso = [](unsigned number) {
        const SYSTEMTIME date = Calendar::getSystemTime(number);
        return formatText(L"%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
    };
    return formatText(L"%s cannot take %s as its %s: its %s is %s.", describeObject(object), iso(day), attribute,
                      otherAttribute, iso(otherDay));
}

/// The model made nothing, though the object may change.
inline std::wstring whyCreationFailed(const CIObject& parent, eCIObjectType type)
{
    return formatText(L"%s cannot take a new %s.", describeObject(parent), describeClass(type));
}

/// An object that a script holds, after its project was closed or reloaded. `name` is what it was called then.
inline std::wstring whyObjectIsGone(std::wstring_view name, bool projectIsOpen)
{
    if (name.empty()) name = L"The object";
    return projectIsOpen ? formatText(L"%s no longer exists in the project.", name)
                         : formatText(L"%s belongs to a project that is no longer open.", name);
}

/// An object that a script holds, after it was removed from the open project.
inline std::wstring whyObjectWasRemoved(std::wstring_view name)
{
    return formatText(L"%s was removed.", name.empty() ? L"The object" : name);
}

/// An object that a script holds, after an undo took back the step that made it.
inline std::wstring whyCreationWasUndone(std::wstring_view name)
{
    return formatText(L"%s no longer exists: its creation was undone.", name.empty() ? L"The object" : name);
}

// The program's own calls.

inline std::wstring whyProgramIsClosing()
{
    return L"The program is closing.";
}

inline std::wstring whyNoProject()
{
    return L"No project is open.";
}

inline std::wstring whyNotInMacro(std::wstring_view member)
{
    return formatText(L"%s cannot be called from a macro.", member);
}

inline std::wstring whyBusy()
{
    return L"A dialog or an exchange with the server is using the project; try again when it has ended.";
}

inline std::wstring whyNotShared()
{
    return L"The project is not shared: it has no server file.";
}

inline std::wstring whyNoCurrentObject()
{
    return L"No object is selected.";
}

inline std::wstring whyNoSubtasks(const CIObject& task)
{
    return formatText(L"%s has no subtasks that could take its place.", describeObject(task));
}

/// `name` is the object's as `describeObject` gave it before the exchange; `serverSays` the exchange's failure.
inline std::wstring whyLockIsRefused(std::wstring_view name, std::wstring_view lockHolder, std::wstring_view serverSays)
{
    if (!lockHolder.empty()) return formatText(L"%s cannot be locked, because %s has locked it.", name, lockHolder);
    if (!serverSays.empty()) return formatText(L"%s cannot be locked: %s", name, serverSays);
    return formatText(L"%s cannot be locked.", name);
}

inline std::wstring whyNotATask(const CIObject& object)
{
    return formatText(L"%s is not a task: only tasks are locked and unlocked one by one.", describeObject(object));
}

inline std::wstring whyFileExists(std::wstring_view path)
{
    return formatText(L"\"%s\" exists already, and overwriting it was not asked for.", path);
}

inline std::wstring whyPathIsEmpty(std::wstring_view member)
{
    return formatText(L"%s needs the path of a project file, and the one given is empty.", member);
}

inline std::wstring whyPathIsFolder(std::wstring_view path)
{
    return formatText(L"\"%s\" is a folder, not a project file.", path);
}

/// The user was asked whether to save the changes of the open project first, and cancelled.
inline std::wstring whyCloseWasCancelled(std::wstring_view member)
{
    return formatText(L"%s did not happen: the question whether to save the changes of the open project was "
                      L"cancelled.",
                      member);
}

/// `redo` for a step to redo rather than one to undo.
inline std::wstring whyNoStepIsLeft(bool redo)
{
    return redo ? L"There is nothing to redo." : L"There is nothing to undo.";
}

inline std::wstring whyNoBatchIsOpen()
{
    return L"EnableUiUpdates ends what DisableUiUpdates began, and no DisableUiUpdates came before it.";
}

inline std::wstring whySingleChildExists(const CIObject& parent, eCIObjectType type, std::wstring_view remover)
{
    return formatText(L"%s has an %s already: change that one, or remove it first with %s.", describeObject(parent),
                      describeClass(type), remover);
}

inline std::wstring whyFileIsMissing(std::wstring_view path)
{
    return formatText(L"\"%s\" does not exist.", path);
}

inline std::wstring whyViewIsUnknown(int view)
{
    return formatText(L"There is no view %d: 1 is the project view, 2 the resource view.", view);
}

inline std::wstring whyImageIsTooNarrow(long width)
{
    return formatText(L"An image width of %d is too narrow: it takes more than 100.", static_cast<int>(width));
}

/// A command of the current task whose menu item is grey for it.
inline std::wstring whyCommandDoesNothing(std::wstring_view member, const CIObject& object)
{
    return formatText(L"%s does nothing to %s: its command is not available for it.", member, describeObject(object));
}

inline std::wstring whyNothingToPaste()
{
    return L"The clipboard holds nothing that can be pasted here.";
}

inline std::wstring whyNotSelectable(std::wstring_view member)
{
    return formatText(L"%s takes only an object of the open project.", member);
}

/// The call did not do its work, and what it used gave no reason.
inline std::wstring whyCallFailed(std::wstring_view member)
{
    return formatText(L"%s failed.", member);
}

inline std::wstring whyObjectIsAbsent(const CIObject& parent, eCIObjectType type)
{
    return formatText(L"%s has no %s.", describeObject(parent), describeClass(type));
}

inline std::wstring whyCopyHasNoSource(const CIObject& parent, eCIObjectType type)
{
    return formatText(L"%s can copy only a %s of an open project.", describeObject(parent), describeClass(type));
}

/// A root that another program made for itself, which no project stands behind.
inline std::wstring whyObjectIsUnbound()
{
    return L"This object belongs to no project: take the objects from the Database of the program.";
}
