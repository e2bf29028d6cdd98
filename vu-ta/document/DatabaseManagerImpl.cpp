#include "vu-ta/document/DatabaseManagerImpl.h"

#include "basekit/Calendar.h"
#include "basekit/ErrorText.h"
#include "basekit/ScopedValue.h"
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/document/DbEventTarget.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/win/Clipboard.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <ranges>
#include <utility>

namespace {

constexpr std::size_t MaxRecentResources = 10;

/// Empty unless exactly one of the objects is of that class.
CIObject theOnly(eCIObjectType type, const std::vector<CIObject>& objects)
{
    const auto matches = [type](const CIObject& object) { return object->getClassType() == type; };
    return std::ranges::count_if(objects, matches) == 1 ? *std::ranges::find_if(objects, matches) : CIObject{};
}

} // namespace

DatabaseManagerImpl::DatabaseManagerImpl(const UiResources& resources) : m_model(resources) {}

DatabaseManagerImpl::~DatabaseManagerImpl()
{
    stopListening();
}

// The life of a project

void DatabaseManagerImpl::restoreFromProjectSetting(const CIProjectSetting& setting)
{
    m_model.loadViewState(setting);
    for (const std::wstring& id : setting->recentAssignments)
        noteRecentResource(hexStringToUid(id));
}

void DatabaseManagerImpl::attachDatabase(sptr<CIDB> database, bool becomeListener)
{
    const ScopedValue updating{m_inUpdate, true};
    stopListening();
    m_database = std::move(database);
    m_commitFailure.clear();
    m_root = rootOf(*m_database);
    // The first calculation comes before the events, since the rows are built anew from what it leaves.
    if (std::exchange(m_calculatedFirst, {}).get() != m_root.get() ||
        getProjectCalculation().getReferenceDay() != getReferenceDay())
        getProjectCalculation().init(m_root, getReferenceDay());
    m_isChangeListener = becomeListener;
    if (becomeListener) m_database->setEventCallback(this);

    m_model.setSprintTaskColumns(getAppConfig()->appearance->sprintTaskColumns);
    m_model.setRoot(m_root);
    if (const CIProjectSetting setting = getProjectSetting(); setting && !setting->adaptViewToContent)
        m_model.setDateRange(setting->viewStartDay, setting->viewEndDay);
    else
        m_model.setDateRange(UINT_MAX, 0);
    m_model.smartUpdate(eViewUpdate::NewDatabase);

    if (!m_recentResourceIds.empty())
        setObjectKey(ObjectKey::LastAssignedResource, CIResource{getObject(m_recentResourceIds.back())});
}

void DatabaseManagerImpl::calculateFirst(const CIRoot& root, unsigned referenceDay)
{
    getProjectCalculation().init(root, referenceDay);
    m_calculatedFirst = root;
}

void DatabaseManagerImpl::saveToProjectSetting(const CIProjectSetting& setting)
{
    m_model.saveViewState(setting);
    setting->recentAssignments.clear();
    for (const DBUID& id : m_recentResourceIds)
        setting->recentAssignments.push_back(uidToHexString(id));
}

void DatabaseManagerImpl::closeProject()
{
    stopListening();
    m_calculatedFirst = {};
    getProjectCalculation().init({}, Calendar::today());
    m_pendingEvents.clear();
    m_keyObjects.clear();
    m_recentResourceIds.clear();
    m_root = {};

    m_model.setRoot({});
    m_model.smartUpdate(eViewUpdate::ViewReset);
    m_objectMessages.clear();
    m_database = {};
    m_commitFailure.clear();
}

void DatabaseManagerImpl::stopListening()
{
    if (std::exchange(m_isChangeListener, false)) m_database->setEventCallback(nullptr);
}

// The project and its view model

CIObject DatabaseManagerImpl::getObject(const DBUID& id) const
{
    return m_database ? m_database->getObject(id) : CIObject{};
}

CIProjectSetting DatabaseManagerImpl::getProjectSetting() const
{
    return m_frame ? m_frame->getProjectSetting() : CIProjectSetting{};
}

unsigned DatabaseManagerImpl::getReferenceDay() const
{
    return referenceDayOf(m_database ? getProjectSetting() : CIProjectSetting{});
}

unsigned DatabaseManagerImpl::referenceDayOf(const CIProjectSetting& setting)
{
    return setting && !setting->todayStatus ? setting->statusDate : Calendar::today();
}

bool DatabaseManagerImpl::showItemById(const DBUID& id, bool onlyIfShown)
{
    const CIObject object = getObject(id);
    if (!object) return false;
    m_model.showItem(object, false, onlyIfShown);
    return true;
}

// Undo

bool DatabaseManagerImpl::commitChanges()
{
    if (!m_database || m_database->commitChanges()) {
        m_commitFailure.clear();
        return true;
    }
    std::wstring failure = describeCommitFailure();
    // A script that goes on while the disk is full would fill the Output pane with the same line.
    if (failure == m_commitFailure) return false;
    const bool isNew = m_commitFailure.empty();
    m_commitFailure = std::move(failure);
    if (m_frame) {
        m_frame->writeOutput(m_commitFailure);
        if (isNew) m_frame->presentOutput();
    }
    return false;
}

// An undo step taken while changes are pending would go past them: they would stay in the objects, and the next commit
// would store them over the step and drop what was undone.
bool DatabaseManagerImpl::undo()
{
    return m_database && storeBeforeStep() && m_database->getUndoCount() != 0 && takeUndoStep(&CIDB::undo);
}

// A change that is pending has dropped the steps to redo already, and committing one would.
bool DatabaseManagerImpl::redo()
{
    return m_database && m_database->getRedoCount() != 0 && takeUndoStep(&CIDB::redo);
}

bool DatabaseManagerImpl::storeBeforeStep()
{
    if (commitChanges()) return true;
    // Whoever asked for the step learns why nothing happens.
    if (m_frame) m_frame->presentOutput();
    return false;
}

bool DatabaseManagerImpl::takeUndoStep(bool (CIDB::*step)())
{
    const ScopedValue updating{m_inUpdate, true};
    const ScopedValue collecting{m_collectUndoResults, true};
    const ScopedValue cameOrWent{m_objectsCameOrWent, false};
    const ScopedValue dependenciesChanged{m_dependenciesChanged, false};
    if (!(*m_database.*step)()) {
        // A script's Undo or Redo fails with the same words.
        const std::wstring why = describeStepFailure();
        if (!QuietMessages::take(why, MB_OK) && m_frame) m_frame->writeOutput(why);
        return false;
    }
    // Only then can the nodes of the rows still fit the plan, which is worth checking when there are many.
    if (m_objectsCameOrWent) m_model.forgetNodes();
    getProjectCalculation().reloadAvailabilities();
    // The rows first, since a restored item has none until then. The arrows are collected again only if a dependency
    // can have changed: a task's list of them changes only with one that comes, goes or changes its task.
    const bool linksChanged = m_objectsCameOrWent || m_dependenciesChanged;
    m_model.smartUpdate(eViewUpdate::UndoRedo,
                        linksChanged ? eModelUpdate::All : without(eModelUpdate::All, eModelUpdate::Dependencies));
    showSingleRestoredItem();
    return true;
}

void DatabaseManagerImpl::showSingleRestoredItem()
{
    const std::vector<CIObject> restored = std::exchange(m_restoredObjects, {});
    CIObject item = theOnly(eCIObjectType::Task, restored);
    if (!item) item = theOnly(eCIObjectType::Resource, restored);
    if (item) m_model.showItem(item);
}

// The clipboard

bool DatabaseManagerImpl::copyToClipboard(const CIObject& object, bool additional)
{
    const CIItem item{object};
    return item && m_database && m_database->containsObject(item.get()) &&
           m_clipboard.copy(getFrameWindow(), item, additional);
}

bool DatabaseManagerImpl::canPaste() const
{
    return m_clipboard.hasItems();
}

bool DatabaseManagerImpl::paste()
{
    if (!m_database) return false;
    const ModelChange change;
    const std::vector<CIItem> items = m_clipboard.read(getFrameWindow());
    const std::vector<CIObject> copies = mergePasted(items, m_root, getCurrentObject());
    if (std::ranges::all_of(copies, std::logical_not<>{})) return false;
    // Tasks from another project would else come without a word of the resources and links that they had there.
    const std::wstring lost[] = {describeLostResources(countTasksThatLostTheirResource(items, copies)),
                                 describeLostDependencies(countLostDependencies(*m_database, items, copies))};
    if (m_frame && std::ranges::any_of(lost, [](const std::wstring& line) { return !line.empty(); })) {
        for (const std::wstring& line : lost)
            if (!line.empty()) m_frame->writeOutput(line);
        m_frame->presentOutput();
    }

    for (const CIObject& copy : copies)
        if (copy && CIResource{copy->getParent()}) m_model.expandParentsOf(copy);
    m_model.setPendingSelection(copies.back());
    m_model.addChangeFlags(eViewUpdate::UndoRedo);
    m_model.addUpdateFlags(eModelUpdate::All);
    return true;
}

void DatabaseManagerImpl::copyTextToClipboard(std::wstring_view text)
{
    if (m_frame && !win::setClipboardText(getFrameWindow(), text)) reportFailure(L"The text could not be copied");
}

// Remembered objects

void DatabaseManagerImpl::setObjectKey(ObjectKey key, const CIObject& object)
{
    if (key == ObjectKey::LastAssignedResource) noteRecentResource(object ? object->getUID() : DBUID{});
    m_keyObjects[key] = object;
}

CIObject DatabaseManagerImpl::getObjectByKey(ObjectKey key) const
{
    const auto found = m_keyObjects.find(key);
    return found == m_keyObjects.end() ? CIObject{} : found->second;
}

void DatabaseManagerImpl::noteRecentResource(const DBUID& id)
{
    std::erase(m_recentResourceIds, id);
    if (m_recentResourceIds.size() == MaxRecentResources) m_recentResourceIds.erase(m_recentResourceIds.begin());
    m_recentResourceIds.push_back(id);
}

std::vector<CIResource> DatabaseManagerImpl::getRecentResources() const
{
    std::vector<CIResource> resources;
    for (const DBUID& id : std::views::reverse(m_recentResourceIds))
        if (CIResource resource{getObject(id)}; resource || id.isNull()) resources.push_back(std::move(resource));
    return resources;
}

// Check messages

void DatabaseManagerImpl::setObjectMessages(const MessageCollector& messages)
{
    m_objectMessages.clear();
    for (const CheckMessage& message : messages)
        addObjectMessage(message);
}

void DatabaseManagerImpl::addObjectMessage(const CheckMessage& message)
{
    m_objectMessages[message.object].push_back({message.number, message.level, message.text});
}

const std::vector<ObjectMessage>* DatabaseManagerImpl::getObjectMessages(const DBUID& id) const
{
    const auto found = m_objectMessages.find(id);
    return found == m_objectMessages.end() ? nullptr : &found->second;
}

// Editors

void DatabaseManagerImpl::setEditFocus(HWND editor, HWND returnTo)
{
    m_editFocusWindow = editor;
    m_focusReturnWindow = returnTo;
    commitChanges();
}

void DatabaseManagerImpl::addEventTarget(DbEventTarget& target)
{
    removeEventTarget(target);
    m_eventTargets.push_back(&target);
}

void DatabaseManagerImpl::showObjectLine(const CIObject& object, unsigned line)
{
    // By index, because moving the focus can end an editor that is a target itself.
    for (std::size_t index = 0; index < m_eventTargets.size(); ++index)
        m_eventTargets[index]->showObjectLine(object, line);
}

// The main window

void DatabaseManagerImpl::showHelpTopic(std::wstring_view page)
{
    if (m_frame) m_frame->showHelp(page);
}

bool DatabaseManagerImpl::postShowItem(bool flag)
{
    const HWND window = getFrameWindow();
    return window && ::PostMessageW(window, FrameShowItemMessage, flag, 0);
}

HWND DatabaseManagerImpl::getFrameWindow() const
{
    return m_frame ? m_frame->getMainWindow() : nullptr;
}

void DatabaseManagerImpl::reportFailure(std::wstring_view what) const
{
    if (m_frame) m_frame->writeOutput(formatText(L"%s: %s", what, failureReason()));
}

// The changes stay in the objects, so the user is to know where they could not go, and what to do to keep them.
std::wstring DatabaseManagerImpl::describeCommitFailure() const
{
    const DWORD error = ::GetLastError();
    if (error == DataLostOnDisk || !m_database)
        return formatText(L"The last changes could not be stored for Undo: %s", failureReason());
    const wchar_t* remedy = L"save the plan to keep them";
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        remedy = L"free space on that disk, or save the plan elsewhere with Save As";
    else if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
        remedy = L"make the working copy's folder writable, or save the plan with Save As";
    return formatText(L"The last changes could not be stored for Undo in the working copy \"%s\": %s They are kept "
                      L"in memory; %s.",
                      workingCopyOf(*m_database), lastErrorText(), remedy);
}

// Nothing of the step has been taken when its blocks cannot be read.
std::wstring DatabaseManagerImpl::describeStepFailure() const
{
    constexpr std::wstring_view What = L"The undo history could not be read";
    if (::GetLastError() == DataLostOnDisk || !m_database) return formatText(L"%s: %s", What, failureReason());
    return formatText(L"%s from the working copy \"%s\": %s The plan is as it was.", What, workingCopyOf(*m_database),
                      lastErrorText());
}

// Data that the disk has lost is lost for good: the user is to know where, and what is left to do.
std::wstring DatabaseManagerImpl::failureReason() const
{
    if (::GetLastError() != DataLostOnDisk || !m_database) return lastErrorText();
    return formatText(L"The disk has lost data that had been written to the working copy \"%s\". The changes are kept "
                      L"in memory; save the plan elsewhere with Save As.",
                      workingCopyOf(*m_database));
}
