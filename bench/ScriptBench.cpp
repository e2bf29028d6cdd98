// What the removals of a script from another program cost in the large plan, in the real main window: from the call
// to the end of the painting that it causes, and its undo, each against one full calculation of the same plan.
#include "basekit/FileSystem.h"
#include "bench/Measure.h"
#include "planauto/PlanAuto.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Model.h"
#include "schedcore/MessageCollector.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/automation/VutaApplication.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double Goal = 10;       // calculations
constexpr double OpenGoal = 3000; // milliseconds
// The leaves are taken from separate ranges, so no task plays two parts: 100 to 599 as successors,
// 1,000 to 3,999 for the assignments and 5,000 to 6,999 for the group. Raising a number can make
// ranges overlap or outgrow the check for more than 7,000 leaves in preparePlan().
constexpr int Successors = 500, Assignments = 3'000, GroupSize = 2'000;

void handleMessages()
{
    // Takes what is queued for any window of this thread and returns as soon as nothing is left,
    // without waiting.
    for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        ::DispatchMessageW(&message);
}

/// A call by name, as a script makes it: through IDispatch, with its one argument or none.
void invoke(IDispatch& object, const wchar_t* name, VARIANT* argument)
{
    DISPID member = 0;
    // GetIDsOfNames() asks for a pointer to non-const text but only reads the name.
    auto* names = const_cast<LPOLESTR>(name);
    bench::require(SUCCEEDED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member)),
                   "finding a member by name");
    DISPPARAMS parameters{argument, nullptr, argument ? 1U : 0U, 0};
    VARIANT result{};
    EXCEPINFO exception{};
    const HRESULT outcome = object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result,
                                          &exception, nullptr);
    // The result and the strings of the exception belong to the caller. They are released before
    // the outcome is checked, and on success too, since SysFreeString() accepts null.
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    bench::require(SUCCEEDED(outcome), "a call of the script");
}

// The variant borrows the pointer without a reference of its own and so must not be cleared; the
// caller keeps the object alive during the call. Without an argument the call has no parameters at
// all, rather than one null object.
void invoke(IDispatch& object, const wchar_t* name, IDispatch* argument = nullptr)
{
    VARIANT value{};
    value.vt = VT_DISPATCH;
    value.pdispVal = argument;
    invoke(object, name, argument ? &value : nullptr);
}

// Unlike the overload for objects, this one owns what it passes: the allocated string is freed
// when the variant is cleared.
void invoke(IDispatch& object, const wchar_t* name, const std::wstring& argument)
{
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocString(argument.c_str());
    invoke(object, name, &value);
    ::VariantClear(&value);
}

std::vector<CITask> collectLeaves(const CIProjectRoot& project)
{
    std::vector<CITask> leaves;
    std::vector<CITask> waiting = project->tasks().toVector();
    // The next task is taken from the back, so lists go in reversed to come out in tree order. For
    // A with children a1 and a2, followed by a childless B, the stack holds B, A; then B, a2, a1;
    // and the leaves are a1, a2, B. preparePlan() needs this order, since its links must point
    // backwards.
    std::ranges::reverse(waiting);
    while (!waiting.empty()) {
        const CITask task = waiting.back();
        waiting.pop_back();
        if (task->tasks().empty()) leaves.push_back(task);
        const std::vector<CITask> children = task->tasks().toVector();
        waiting.insert(waiting.end(), children.rbegin(), children.rend());
    }
    return leaves;
}

class ScriptBench {
public:
    explicit ScriptBench(const std::wstring& home) : m_home(home)
    {
        bench::require(m_frame.create(L""), "creating the main window");
        handleMessages();
        ::ShowWindow(m_frame, SW_RESTORE);
        m_frame.setBounds({{}, {1600, 1000}});
        handleMessages();
        // Wraps the shell of the frame just created, so that Open and Undo can be called by name
        // as a script would call them.
        m_application = makeComObject<CVutaApplication>(m_shell.automation, m_shell.manager, m_shell.macros);
        preparePlan();
    }

    // The body runs before any member is destroyed, so the project closes while the frame and the
    // application object still exist.
    ~ScriptBench() { m_shell.files.closeProject(); }

    /// One task of the generated plan with 500 successors, one person with 3,000 assignments and one group of
    /// 2,000 tasks, each linked and assigned as the plan made them.
    void preparePlan()
    {
        open(bench::planPath(bench::LargePlan));
        const CIRoot root = m_shell.manager.getRoot();
        const std::vector<CITask> leaves = collectLeaves(root->getProjectRoot());
        bench::require(leaves.size() > 7'000, "finding the leaves of the plan");
        {
            // One change spans all the edits and ends with this block, before the plan is saved.
            const ModelChange change;
            // Links point backwards in the plan, so none of these closes a cycle.
            m_linked = leaves.front()->getUID();
            for (int index = 0; index < Successors; ++index)
                leaves[100 + index]->createDependency()->setPredecessor(leaves.front());

            const CIResource person = root->getResourceRoot()->getResource(0);
            m_person = person->getUID();
            for (int index = 0; index < Assignments; ++index) {
                const CITask task = leaves[1'000 + index];
                // An assignment that the task already has is given to the person; a new one is
                // made only where there is none. Either way the task adds one to the person's
                // 3,000.
                const CIResourceAssignment assignment =
                    task->hasAssignment() ? task->getAssignment() : task->createAssignment();
                assignment->setResource(person);
            }

            const CITask group = root->getProjectRoot()->createTask();
            group->setName(L"Group");
            m_group = group->getUID();
            for (int index = 0; index < GroupSize; ++index)
                bench::require(group->tasks().add(leaves[5'000 + index]), "filling the group");
        }
        // Each measure() opens this file again, so no removal sees the effects of an earlier one.
        m_plan = m_home + L"\\script.px";
        bench::require(m_shell.files.saveProjectTo(m_plan), "saving the plan");
    }

    void measure(const std::string& name, const std::function<void(Shell&)>& call)
    {
        open(m_plan);
        // The calculation comes first for two reasons: its time is the unit for the removal and
        // the undo, and the copy saved after it already holds its results, so the undo is compared
        // with a calculated plan.
        const double calculation = bench::medianMilliseconds([] { calculateProjectTimed(); }, {}, 3);
        handleMessages();
        const std::string before = saveCopy(L"before.px");

        // The call and the painting that follows are timed together. A removal of 150 ms beside a
        // calculation of 20 ms gives 7.5, within the goal of 10.
        const double removal = bench::milliseconds([&] {
            call(m_shell);
            returnToTheLoop();
        });
        // Done between the two timings, while the plan is still without the removed objects.
        checkSavedPlan();
        const double undo = bench::milliseconds([&] {
            // Called once only, so the whole removal has to be a single step to undo; otherwise
            // the comparison of the bytes below fails.
            invoke(*m_application, L"Undo");
            returnToTheLoop();
        });
        bench::require(saveCopy(L"after.px") == before, "undoing to the plan as it was");

        bench::report(name + ", 10,000 tasks", removal / calculation, "x", Goal);
        bench::report("  its undo", undo / calculation, "x", Goal);
        bench::report("  one full calculation", calculation, "ms");
    }

    /// Open, as a script calls it, up to the end of the first painting of the plan.
    void measureOpening(const std::wstring& path, const std::string& name)
    {
        const auto openByScript = [&] {
            invoke(*m_application, L"Open", path);
            returnToTheLoop();
        };
        // Closing is the untimed preparation, so each run opens the plan into a window without a
        // project.
        const double time = bench::medianMilliseconds(
            openByScript, [&] { m_shell.files.closeProject(); }, 3);
        bench::require(m_shell.manager.getDataModel().getTaskRows().size() > 0, "showing the opened plan");
        bench::report(name, time, "ms", OpenGoal);
    }

    CIObject object(const DBUID& id) const { return m_shell.manager.getObject(id); }

    // Ids and not objects, because measure() closes the project and opens the saved plan again.
    // The objects found in preparePlan() belong to the closed database, while the ids find their
    // counterparts in the new one.
    DBUID m_linked, m_person, m_group;

private:
    void open(const std::wstring& path)
    {
        m_shell.files.closeProject();
        bench::require(m_shell.files.openProject(path), "opening the plan");
        returnToTheLoop();
    }

    void returnToTheLoop() const
    {
        // Messages first, as they may invalidate more of the window; the redraw then paints at
        // once instead of leaving it to a later message. That keeps the painting inside the time
        // of the caller.
        handleMessages();
        ::RedrawWindow(m_frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    /// Saved, reopened on its own and checked: no object refers to one that is gone.
    void checkSavedPlan()
    {
        const std::wstring path = m_home + L"\\removed.px";
        bench::require(saveAsOneFile(*m_shell.manager.getDatabase(), path), "saving the plan after the removal");
        std::vector<ParseErrorInfo> errors;
        // A second database, read from the file, so that the check covers what was written and
        // leaves the one in the window alone.
        const sptr<CIDB> reopened = openZintraDb(path, false, errors);
        bench::require(reopened && errors.empty(), "reopening the plan after the removal");
        MessageCollector findings;
        ProjectCheck::integrityCheck(reopened.get(), &findings);
        bench::require(findings.empty() && reopened->getRoot()->checkReferences(true),
                       "a plan without damage after the removal");
        reopened->close(false, true);
    }

    std::string saveCopy(const wchar_t* name) const
    {
        const std::wstring path = m_home + L"\\" + name;
        bench::require(saveAsOneFile(*m_shell.manager.getDatabase(), path), "saving a copy of the plan");
        const std::optional<std::string> bytes = FileSystem::readFile(path);
        bench::require(bytes.has_value(), "reading a copy of the plan");
        bench::require(bytes->find("<Task ") != std::string::npos, "a copy that holds the tasks, not only the root");
        return *bytes;
    }

    const std::wstring m_home;
    CMainFrame m_frame;
    // Refers into m_frame, which therefore has to be declared before it. m_application comes later
    // still and is released before the frame is destroyed.
    Shell& m_shell = m_frame.shell();
    ComPtr<CVutaApplication> m_application;
    std::wstring m_plan;
};

/// Calls the member of the object's wrapper, as a script from another program would.
void call(const CIObject& object, const wchar_t* name, const CIObject& argument = {})
{
    const ComPtr<IDispatch> wrapper = getComObject(object);
    const ComPtr<IDispatch> wrapped = getComObject(argument);
    // A missing argument is allowed, but one that was given must have a wrapper; otherwise the
    // member would be called without it.
    bench::require(wrapper && (!argument || wrapped), "wrapping the objects of a call");
    invoke(*wrapper, name, wrapped.get());
}

} // namespace

void bench::run()
{
    const std::wstring home = FileSystem::getTempFileName(L"");
    _wputenv_s(L"APPDATA", home.c_str());
    {
        // Outlives the window inside the bench. Both are gone at the end of the block, before the
        // folder is removed.
        const win::GdiPlusScope gdiPlus;
        ScriptBench bench{home};
        bench.measureOpening(bench::planPath(bench::HugePlan), "Open of 100,000 tasks by a script, to the first paint");
        // Looked up when the measured call runs, since measure() has by then replaced the
        // database. The lookup is part of the timed work.
        const auto parentOf = [&](const DBUID& id) { return bench.object(id)->getParent(); };

        bench.measure("RemoveTask of a task with 500 successors",
                      [&](Shell&) { call(parentOf(bench.m_linked), L"RemoveTask", bench.object(bench.m_linked)); });
        bench.measure("RemoveResource of one with 3,000 assignments",
                      [&](Shell&) { call(parentOf(bench.m_person), L"RemoveResource", bench.object(bench.m_person)); });
        bench.measure("RemoveAllTasks of a group of 2,000",
                      [&](Shell&) { call(bench.object(bench.m_group), L"RemoveAllTasks"); });
        // The project's root needs no stored id: it is taken from the shell after the plan has
        // been reopened.
        bench.measure("RemoveAllTasks of the project",
                      [&](Shell& shell) { call(shell.manager.getRoot()->getProjectRoot(), L"RemoveAllTasks"); });
    }
    require(FileSystem::removeDirectory(home), "cleaning up");
}
