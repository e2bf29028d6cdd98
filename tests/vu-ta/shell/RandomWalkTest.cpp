// A long random walk through the whole program, as a user might take it: commands from the menus, edits in the lists
// and grids, drags on the lists and charts, and short macros through the automation objects. It must leave no leak, no
// damage, and an undo history that leads back to the project it began with.
//
// VUTA_WALK_SEED starts a walk again, VUTA_WALK_STEPS sets its length. Timers and repaints differ from run to run, so
// two walks of one seed part after some steps; a walk that finds anything, or crashes, lists the actions that led
// there. VUTA_WALK_LEAK=N leaks a bitmap every N steps, for a walk that must find it.
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "schedcore/ProjectCheck.h"
#include "tests/support/CrashReport.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/HandleCount.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/win/Handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <ranges>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr unsigned DefaultSteps = 400;
constexpr unsigned WarmUpSteps = 100;
constexpr unsigned CheckInterval = 250;
constexpr unsigned SampleInterval = 25;
constexpr int KernelMargin = 30;
constexpr std::size_t KeptActions = 40;
constexpr std::chrono::seconds StepLimit{60};

/// Leave the program, replace its project or reach outside it.
const std::set<Command> Avoided{
    Command::New,
    Command::Open,
    Command::Close,
    Command::Save,
    Command::SaveAs,
    Command::ExploreFolder,
    Command::FirstRecentFile,
    Command::Exit,
    Command::Help,
    Command::OpenServerProject,
    Command::SaveAsServerProject,
    Command::RelocateServerFile,
    Command::StoreLocalCopy,
};

template <class... Arguments>
std::string describe(std::wstring_view format, const Arguments&... arguments)
{
    return toUtf8(formatText(format, arguments...));
}

unsigned environmentNumber(const char* name, unsigned otherwise)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : otherwise;
}

/// What the walk did last, for the watchdog's thread too.
class RecentActions {
public:
    void add(std::string action)
    {
        const std::lock_guard lock(m_mutex);
        m_actions.push_back(std::move(action));
        if (m_actions.size() > KeptActions) m_actions.pop_front();
    }

    std::string text() const
    {
        const std::lock_guard lock(m_mutex);
        std::string text = describe(L"The last %u actions:\n", m_actions.size());
        for (const std::string& action : m_actions)
            text += "  " + action + "\n";
        return text;
    }

    /// From a crash, on whatever thread it is: without building a string, and without waiting for the walk's thread,
    /// which may have crashed while it held the list.
    void writeAfterCrash() const
    {
        const std::unique_lock lock(m_mutex, std::try_to_lock);
        if (!lock) {
            std::fputs("The last actions cannot be listed: the list was being changed.\n", stderr);
            return;
        }
        std::fprintf(stderr, "The last %u actions:\n", static_cast<unsigned>(m_actions.size()));
        for (const std::string& action : m_actions)
            std::fprintf(stderr, "  %s\n", action.c_str());
    }

private:
    mutable std::mutex m_mutex;
    std::deque<std::string> m_actions;
};

/// Ends the process when one step of the walk has not finished within `StepLimit`, since a hung message loop never
/// returns to the test. A step takes a few dozen milliseconds and seldom a second, on a busy machine too; the deadline
/// runs from the start of each step rather than of the walk, so that a hang is told with its last actions within a
/// minute, long before ctest ends the suite without a word, however long the walk.
class Watchdog {
public:
    Watchdog(unsigned seed, const RecentActions& recent)
        : m_thread([this, seed, &recent] {
              std::unique_lock lock(m_mutex);
              while (!m_done.wait_until(lock, m_started + StepLimit, [&] { return m_finished; })) {
                  if (std::chrono::steady_clock::now() < m_started + StepLimit) continue; // a step began meanwhile
                  std::fprintf(stderr, "The walk with seed %u did not finish step %u within %lld s: %s\n%s", seed,
                               m_step, static_cast<long long>(StepLimit.count()), m_action, recent.text().c_str());
                  std::fflush(stderr);
                  TerminateProcess(GetCurrentProcess(), 3);
              }
          })
    {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

    /// A step begins, and its deadline with it.
    void note(unsigned step, const char* action)
    {
        const std::lock_guard lock(m_mutex);
        m_step = step;
        m_action = action;
        m_started = std::chrono::steady_clock::now();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    unsigned m_step = 0;
    const char* m_action = "start";
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::thread m_thread;
};

/// Whether the GUI objects of the process keep growing, from their counts every `SampleInterval` steps.
///
/// The program keeps what it makes when the walk first meets a pane, a dialog, a font or a picture, so the count climbs
/// while the walk meets new things and levels off as they run out: mostly within some 1,500 steps, in some walks only
/// after 2,500, up to 70 above the count at the end of the warm-up. Panes, tips and dialogs that are open at the moment
/// add a few for a while. Two rules follow:
/// - The count never rises more than `CacheAllowance` above the count at the end of the warm-up, which is more than the
///   caches and what is open together hold. This finds a fast leak in a short walk too.
/// - Once the walk has made `SettledSteps`, its level, the least count of the last `Stretch` steps, must not have risen
///   both by more than `SettleMargin` over the walk's second half and by `PartMargin` or more in each of that half's
///   `Parts` parts. This is the rule that a slow leak cannot pass, and a rise that settles can: a leak adds its rate
///   times the length of each part, one object every 20 steps adds 12 to each part of 250 steps in a walk of 2,000 and
///   50 to the half, one every 40 steps as many in a walk of 4,000; a rise of the caches, however steep while it lasts,
///   leaves a part nearly flat once it has settled. Seen in a sound walk: a rise of 26 over the second half of 3,000
///   steps, that had come in two spells and settled 450 steps before the end, with 2 in the first of the parts.
///   A pane or a dialog that lets go of its objects takes about a dozen off the count, as much as such a leak adds to
///   a part, and can hide it from the checks whose second half holds that: a leak of one object every 20 steps had 22,
///   4, 12 and 29 in the parts of a walk of 2,000 steps. Later checks, or a faster leak, find it.
/// A walk that leaks on purpose expects the growth: it reports what the rules find, and must find that it kept growing.
class GuiGrowth {
public:
    static constexpr int CacheAllowance = 100;
    static constexpr unsigned Stretch = 250;
    static constexpr unsigned SettledSteps = 2000;
    static constexpr int SettleMargin = 25;
    static constexpr unsigned Parts = 4;
    static constexpr int PartMargin = 4;

    explicit GuiGrowth(bool leaks) : m_leaks(leaks) {}

    void sample(unsigned step, int count) { m_samples.push_back({step, count}); }

    /// Reports each rule that the counts up to `step` break; the first sample is the base, the last one is the count
    /// at `step`.
    void check(unsigned step)
    {
        const Sample& base = m_samples.front();
        const int now = m_samples.back().count;
        if (now > base.count + CacheAllowance)
            breach(describe(L"GUI objects grew by step %u: there are %d, more than %d above the %d at step %u. ", step,
                            now, CacheAllowance, base.count, base.step) +
                   levels(step));
        if (step < SettledSteps) return;
        const unsigned half = step / 2;
        if (level(step) <= level(half) + SettleMargin) return;
        std::wstring rises;
        for (unsigned part = 0; part < Parts; ++part) {
            const unsigned from = half + (step - half) * part / Parts;
            const unsigned to = half + (step - half) * (part + 1) / Parts;
            if (level(to) < level(from) + PartMargin) return; // the rise has settled
            rises += formatText(part == 0 ? L"%d" : L", %d", level(to) - level(from));
        }
        m_keptGrowing = true;
        breach(describe(L"GUI objects kept growing: their level rose from %d at step %u to %d at step %u, by %s in the "
                        L"%u parts of that. ",
                        level(half), half, level(step), step, rises, Parts) +
               levels(step));
    }

    bool keptGrowing() const { return m_keptGrowing; }

private:
    struct Sample {
        unsigned step;
        int count;
    };

    /// The least count sampled in the `Stretch` steps up to `step`, after the base.
    int level(unsigned step) const
    {
        int least = std::numeric_limits<int>::max();
        for (const Sample& sample : m_samples | std::views::drop(1))
            if (sample.step <= step && sample.step + Stretch > step) least = std::min(least, sample.count);
        return least;
    }

    std::string levels(unsigned step) const
    {
        std::string text = "The levels by step:";
        for (unsigned at = CheckInterval; at <= step; at += CheckInterval)
            text += describe(at == CheckInterval ? L" %u: %d" : L", %u: %d", at, level(at));
        return text;
    }

    void breach(const std::string& finding) const
    {
        if (m_leaks)
            std::printf("Found, as expected of a leak: %s\n", finding.c_str());
        else
            ADD_FAILURE() << finding;
    }

    const bool m_leaks;
    std::vector<Sample> m_samples;
    bool m_keptGrowing = false;
};

/// The rules on counts sampled every `SampleInterval` steps from the end of the warm-up to `steps`.
bool keepsGrowing(unsigned steps, const std::function<int(unsigned)>& count)
{
    GuiGrowth growth(true);
    for (unsigned step = WarmUpSteps; step <= steps; step += SampleInterval)
        growth.sample(step, count(step));
    for (unsigned step = GuiGrowth::SettledSteps; step <= steps; step += CheckInterval)
        growth.check(step);
    return growth.keptGrowing();
}

TEST(GuiGrowth, FindsASlowLeakButNoRiseThatSettles)
{
    const struct {
        const char* walk;
        unsigned steps;
        std::function<int(unsigned)> count;
        bool leaks;
    } walks[] = {
        {"a leak every 20 steps", 2000, [](unsigned step) { return 460 + static_cast<int>(step / 20); }, true},
        {"a leak every 40 steps", 4000, [](unsigned step) { return 460 + static_cast<int>(step / 40); }, true},
        {"caches that rise by 70 and settle by step 1500", 3000,
         [](unsigned step) { return 460 + static_cast<int>(std::min(step, 1500u) / 20); }, false},
        // As seen in a sound walk: 26 more in two spells, the second one settling 450 steps before the end.
        {"a rise of 26 in the second half that settles", 3000,
         [](unsigned step) { return 500 + (step >= 1700 ? 2 : 0) + (step >= 1950 ? 12 : 0) + (step >= 2550 ? 12 : 0); },
         false},
        {"a steady count", 3000, [](unsigned) { return 500; }, false},
    };
    for (const auto& walk : walks)
        EXPECT_EQ(keepsGrowing(walk.steps, walk.count), walk.leaks) << walk.walk;
}

/// Cancels whatever modal dialog or message box a step opens, nested ones too.
void CALLBACK cancelDialog(HWND frame, UINT, UINT_PTR, DWORD)
{
    const win::WindowRef dialog = GetLastActivePopup(frame);
    if (!dialog || dialog == frame || !dialog.isVisible()) return;
    dialog.postCommand(IDCANCEL);
    dialog.postCommand(IDNO);
}

BOOL CALLBACK collectTarget(HWND window, LPARAM targets)
{
    const win::WindowRef ref(window);
    const std::wstring name = ref.className();
    const win::Rect area = ref.clientRect();
    if (ref.isVisible() && IsWindowEnabled(window) && area.width() > 40 && area.height() > 30 &&
        (name == L"RowView" || name == L"ListCtrl" || name == L"GridControl" || name.find(L"Chart") != name.npos ||
         name.find(L"Board") != name.npos))
        reinterpret_cast<std::vector<win::WindowRef>*>(targets)->push_back(ref);
    return TRUE;
}

struct RandomWalk : testing::Test, test::ShellFixture {
    /// Of some depth, with people, calendars, links and a milestone, so that most commands have something to do.
    void SetUp() override
    {
        const test::Plan plan;
        const CICalendar standard = plan.calendar();
        const CICalendar part = plan.calendar(L"Part time", {240, 240, 240, 240, 240, 0, 0});
        const CIResource staff[] = {plan.resource(L"Ann", standard), plan.resource(L"Bob", part),
                                    plan.resource(L"Cleo", standard)};
        plan.freeDays(L"Holidays", {test::PlanStartDay + 10});
        CITask previous;
        for (int group = 0; group < 5; ++group) {
            const CITask parent = plan.task(formatText(L"Phase %d", group));
            for (int number = 0; number < 5; ++number) {
                const CITask task = plan.subtask(parent, formatText(L"Work %d.%d", group, number), number % 4,
                                                 number == 4 ? CIResource() : staff[(group + number) % 3]);
                if (previous && number % 2 == 0) test::link(previous, task);
                previous = task;
            }
        }
        plan.task(L"Release");
        open(plan);
        run(Command::CalculateProject);
        // The walk starts from the calculated plan, which its Undo commands must not take away.
        ASSERT_TRUE(database().commitChanges());
        database().enableUndo(true);
    }

    unsigned below(std::size_t limit) { return static_cast<unsigned>(random() % limit); }

    template <class T>
    const T& pick(const std::vector<T>& choices)
    {
        return choices[below(choices.size())];
    }

    std::vector<CIObject> objects()
    {
        std::vector<CIObject> found;
        const CIRoot root = rootOf(database());
        const auto collect = [&](const auto& self, const CIObject& parent) -> void {
            for (const CITask& task : taskListOf(parent)) {
                found.push_back(task);
                self(self, task);
            }
        };
        collect(collect, root->getProjectRoot());
        for (const CIResource& resource : root->getResourceRoot()->resources()) {
            found.push_back(resource);
            collect(collect, resource);
        }
        return found;
    }

    std::vector<win::WindowRef> targets()
    {
        std::vector<win::WindowRef> found;
        EnumChildWindows(frame(), &collectTarget, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    win::Point pointIn(win::WindowRef window)
    {
        const win::Rect area = window.clientRect();
        return {static_cast<int>(area.left + 2 + below(area.width() - 4)),
                static_cast<int>(area.top + 2 + below(area.height() - 4))};
    }

    void runSomeCommand()
    {
        std::vector<const CommandRow*> enabled;
        for (const CommandRow* row : shell().commands.commands())
            if (!Avoided.contains(row->id) && isEnabled(row->id)) enabled.push_back(row);
        const CommandRow& command = *pick(enabled);
        note(describe(L"command %u %s", static_cast<unsigned>(command.id), command.menuText));
        run(command.id);
    }

    void editSomeCell()
    {
        const std::vector<win::WindowRef> windows = targets();
        if (windows.empty()) return;
        const win::WindowRef window = pick(windows);
        const win::Point point = pointIn(window);
        static const std::vector<std::wstring> texts{L"3", L"0", L"12.5", L"-1", L"x", L"Renamed", L"", L"999999"};
        const std::wstring& text = pick(texts);
        static const std::vector<int> endings{VK_RETURN, VK_RETURN, VK_TAB, VK_ESCAPE};
        const int ending = pick(endings);
        note(describe(L"edit in %s at %d,%d: \"%s\" and key %d", window.className(), point.x, point.y, text, ending));
        test::click(window, point);
        test::pressKey(VK_F2);
        test::typeText(text);
        test::pressKey(ending);
        test::pump();
    }

    void dragSomewhere()
    {
        const std::vector<win::WindowRef> windows = targets();
        if (windows.empty()) return;
        const win::WindowRef window = pick(windows);
        const win::Point from = pointIn(window);
        // Mostly along a row, as bars are moved and stretched; sometimes across rows, as tasks are.
        win::Point to = below(3) ? win::Point{pointIn(window).x, from.y} : pointIn(window);
        note(describe(L"drag in %s from %d,%d to %d,%d", window.className(), from.x, from.y, to.x, to.y));
        test::drag(window, from, to);
        test::pump();
    }

    /// How a script reaches a task or a resource: by its places below the roots. Empty for anything else.
    static std::string pathOf(const CIObject& object)
    {
        std::string path;
        for (CIObject at = object; at;) {
            const CIObject parent = at->getParent();
            if (!parent) return {};
            if (CIResourceRoot{parent}) {
                const int index = CIResourceRoot
                {
                    parent
                    } -> resources().indexOf(CIResource{at});
                return describe(L"Database.ResourceRoot.GetResourceAt(%d)", index) + path;
            }
            if (CISprintAssignment{parent}) {
                // A sprint's reservation, below the member in the task's list of them.
                const CIObject sprint = parent->getParent();
                for (unsigned list = 0; sprint && list < sprint->getChildListCount(); ++list) {
                    for (unsigned index = 0; index < sprint->getChildListSize(list); ++index) {
                        if (sprint->getChildListItem(list, index) == parent)
                            path = describe(L".GetChildCategoryMember(%u, %u).Reservation", list, index) + path;
                    }
                }
                at = sprint;
                continue;
            }
            const int index = taskListOf(parent).indexOf(CITask{at});
            if (index < 0) return {};
            path = describe(L".GetTaskAt(%d)", index) + path;
            if (CIProjectRoot{parent}) return "Database.ProjectRoot" + path;
            at = parent;
        }
        return {};
    }

    std::vector<CITask> tasks()
    {
        std::vector<CITask> found;
        for (const CIObject& object : objects())
            if (const CITask task{object}) found.push_back(task);
        return found;
    }

    std::vector<CITask> reservations()
    {
        std::vector<CITask> found;
        for (const CITask& task : tasks())
            for (const CISprintAssignment& member : task->sprintAssigns())
                if (const CITask reservation = member->getReservation()) found.push_back(reservation);
        return found;
    }

    /// One statement for a script, on objects of the plan as it is now.
    std::string someStatement()
    {
        const std::vector<CITask> all = tasks();
        const CIResourceRoot resources = rootOf(database())->getResourceRoot();
        const std::string task = all.empty() ? "Database.ProjectRoot" : pathOf(pick(all));
        const std::string other = all.empty() ? "Database.ProjectRoot" : pathOf(pick(all));
        const auto resource = [&] {
            return describe(L"Database.ResourceRoot.GetResourceAt(%u)", below(resources->getResourceCount() + 1));
        };
        const auto calendar = [&] {
            return describe(L"Database.ResourceRoot.GetCalendarAt(%u)", below(resources->getCalendarCount() + 1));
        };
        const auto freeDaySet = [&] {
            return describe(L"Database.ResourceRoot.GetFreeDaySetAt(%u)", below(resources->getFreeDaySetCount() + 1));
        };
        switch (below(16)) {
        case 0: return task + ".CreateTask().Name = \"Scripted\"";
        case 1: return "Database.ProjectRoot.CreateTask().Name = \"Scripted\"";
        case 2:
        case 3: return "Set d = " + task + ".CreateDependency(): Set d.Predecessor = " + other;
        case 4: {
            const std::vector<CITask> reserved = reservations();
            if (reserved.empty()) return "Set d = " + task + ".CreateDependency(): Set d.Predecessor = " + other;
            return "Set d = " + task + ".CreateDependency(): Set d.Predecessor = " + pathOf(pick(reserved));
        }
        case 5: return "Set a = " + task + ".CreateAssignment(): Set a.Resource = " + resource();
        case 6:
        case 7: return "Call " + task + ".Parent.RemoveTask(" + task + ")";
        case 8: return "Call " + task + ".RemoveAllTasks()";
        case 9: return "Call Database.ResourceRoot.RemoveResource(" + resource() + ")";
        case 10: return "Call Database.ResourceRoot.RemoveCalendar(" + calendar() + ")";
        case 11: return "Call Database.ResourceRoot.RemoveFreeDaySet(" + freeDaySet() + ")";
        case 12: return "Set c = " + resource() + ".CreateCalendarReference(): Set c.Calendar = " + calendar();
        case 13: return "Set c = " + calendar() + ": Set c.FreeDays = " + freeDaySet();
        case 14: return "Call " + task + ".Parent.CreateTaskCopy(" + other + ")";
        default: return below(2) ? "Undo" : "Redo";
        }
    }

    /// A macro of a few statements, run as the user runs one: one undo step, however much it does.
    void runSomeScript()
    {
        std::string body = "On Error Resume Next\n";
        std::string statements;
        for (unsigned count = 1 + below(3); count-- > 0;) {
            const std::string statement = someStatement();
            body += statement + "\n";
            statements += (statements.empty() ? "" : " | ") + statement;
        }
        note("script: " + statements);
        std::string code = "Sub Walk\n" + body + "End Sub\n";
        // The folder is watched by the size and time of its files, and a tick of the clock is long.
        if (code.size() == m_lastScriptSize) code += ' ';
        m_lastScriptSize = code.size();
        test::writeFile(getUserDataFolder() << L"macros" << L"walk.vbs", code);
        shell().macros.executeMacro(L"Walk");
        test::pump();
    }

    void note(std::string action) { m_recent.add(std::move(action)); }

    /// Once, when the walk has found anything: a seed does not repeat its walk exactly.
    void reportRecentActions(unsigned step)
    {
        if (!HasFailure() || m_reported) return;
        m_reported = true;
        std::fprintf(stderr, "At step %u. %s", step, m_recent.text().c_str());
        std::fflush(stderr);
    }

    void checkIntegrity(unsigned seed, unsigned step)
    {
        MessageCollector messages;
        EXPECT_EQ(ProjectCheck::integrityCheck(&database(), &messages), 0) << "seed " << seed << ", step " << step;
        for (const CheckMessage& message : messages)
            ADD_FAILURE() << toUtf8(message.text) << " " << toUtf8(message.objectName);
    }

    /// The whole project, as a save writes it: a file holds only the children of the root that are kept.
    std::string exported(const std::wstring& name)
    {
        const std::wstring path = folder / name;
        const CIObject root = database().getRoot();
        for (unsigned list = 0; list < root->getChildListCount(); ++list)
            for (unsigned index = 0; index < root->getChildListSize(list); ++index)
                if (const CIObject child = root->getChildListItem(list, index)) database().keepObject(child.get());
        EXPECT_TRUE(database().exportXML(path));
        database().releaseKeptObjects();
        return test::readFile(path);
    }

    std::mt19937 random;
    RecentActions m_recent;
    bool m_reported = false;
    std::size_t m_lastScriptSize = 0;
};

TEST_F(RandomWalk, LeavesNoLeakNoDamageAndUndoesToTheStart)
{
    const unsigned seed = environmentNumber("VUTA_WALK_SEED", std::random_device{}());
    const unsigned steps = environmentNumber("VUTA_WALK_STEPS", DefaultSteps);
    random.seed(seed);
    SCOPED_TRACE(formatText(L"VUTA_WALK_SEED=%u VUTA_WALK_STEPS=%u", seed, steps));
    Watchdog watchdog(seed, m_recent);
    std::atomic<unsigned> current{0};
    const test::CrashNote crashNote([&] {
        std::fprintf(stderr, "The walk with seed %u crashed in step %u of %u. ", seed, current.load(), steps);
        m_recent.writeAfterCrash();
    });

    const std::string start = exported(L"start.xml");
    SetTimer(frame(), 1, 50, &cancelDialog);

    const unsigned leakEvery = environmentNumber("VUTA_WALK_LEAK", 0);
    GuiGrowth gui(leakEvery != 0);
    int kernelBase = 0;
    const auto measure = [&](unsigned step) {
        const int kernel = test::countKernelHandles();
        if (step == WarmUpSteps) {
            kernelBase = kernel;
        } else {
            EXPECT_LE(kernel, kernelBase + KernelMargin) << "Handles grew by step " << step;
            gui.check(step);
        }
    };

    std::vector<win::UniqueBitmap> leaked;
    for (unsigned step = 1; step <= steps && !HasFatalFailure(); ++step) {
        current = step;
        if (leakEvery && step % leakEvery == 0) leaked.emplace_back(CreateBitmap(1, 1, 1, 1, nullptr));
        switch (const unsigned choice = below(11); choice) {
        case 0:
        case 1:
        case 2:
        case 3:
            watchdog.note(step, "command");
            runSomeCommand();
            break;
        case 4:
        case 5:
            watchdog.note(step, "selection");
            if (const std::vector<CIObject> all = objects(); !all.empty()) {
                const CIObject& chosen = pick(all);
                note("select " + toUtf8(chosen->getDisplayName()));
                select(chosen);
            }
            break;
        case 6:
        case 7:
            watchdog.note(step, "edit");
            editSomeCell();
            break;
        case 8:
            watchdog.note(step, "script");
            runSomeScript();
            break;
        default: watchdog.note(step, "drag"); dragSomewhere();
        }
        if (!shell().session.isOpen()) FAIL() << "The project was closed at step " << step;
        if (step >= WarmUpSteps && step % SampleInterval == 0) gui.sample(step, test::countGuiHandles());
        if (step == WarmUpSteps || step % CheckInterval == 0) {
            checkIntegrity(seed, step);
            measure(step);
            reportRecentActions(step);
        }
    }
    watchdog.note(steps, "integrity check");
    KillTimer(frame(), 1);
    test::pressKey(VK_ESCAPE);
    test::pump();
    checkIntegrity(seed, steps);
    reportRecentActions(steps);

    for (unsigned undone = 0; isEnabled(Command::Undo) && undone < 100'000; ++undone) {
        watchdog.note(steps, "undo");
        run(Command::Undo);
    }
    watchdog.note(steps, "comparison");
    checkIntegrity(seed, steps);
    EXPECT_EQ(exported(L"end.xml"), start);
    if (leakEvery) {
        EXPECT_TRUE(gui.keptGrowing()) << "A bitmap leaked every " << leakEvery << " steps, and the check of GUI "
                                       << "objects did not find that they kept growing.";
    }
    reportRecentActions(steps);
}

} // namespace
