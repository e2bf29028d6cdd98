// The scheduler and the check on the generated plans, and on plans that are made to be hard.
#include "bench/Measure.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Model.h"
#include "schedcore/ProjectCalculation.h"
#include "schedcore/ProjectCheck.h"
#include "schedcore/placing/Schedule.h"

#include <memory>
#include <vector>

namespace {

class Project {
public:
    explicit Project(int tasks)
    {
        std::vector<ParseErrorInfo> errors;
        m_database = openZintraDb(bench::planPath(tasks), false, errors);
        bench::require(bool{m_database}, "open the plan");
        m_root = CIRoot{m_database->getRoot()};
        m_day = m_root->getProjectRoot()->getStartDay();
        m_engine.init({}, m_day); // as closing the last project does, which frees the working memory
    }

    void updateValues() { m_engine.updateCalculatedValues(m_day); }
    void check() { ProjectCheck{}.check(m_engine, m_root, m_day); }

    void calculate(bool trial = false)
    {
        ProjectCalculationResult result;
        m_engine.calculateProject(result, m_day, m_root, {}, 0, trial, true);
    }

private:
    // Declared first and so destroyed last, after the engine and the root that were used with it.
    sptr<CIDB> m_database;
    CIRoot m_root;
    unsigned m_day = 0;
    ProjectCalculation m_engine;
};

struct Figures {
    double first;
    double again;
    double check;
    double values;
    double trial;
};

Figures measure(int tasks)
{
    constexpr int Runs = 15;
    std::unique_ptr<Project> project;
    const auto open = [&] {
        // The old project goes before the new one is made. Assignment alone would build the second
        // while the first still held its memory.
        project.reset();
        project = std::make_unique<Project>(tasks);
    };
    // Braced initialisers run in the order written, and the order matters here. The first figure
    // opens a new project for each of its five runs; the last of these, now calculated, is the one
    // that the other four figures work on.
    return {.first = bench::medianMilliseconds([&] { project->calculate(); }, open, 5),
            .again = bench::medianMilliseconds([&] { project->calculate(); }, {}, Runs),
            .check = bench::medianMilliseconds([&] { project->check(); }, {}, Runs),
            .values = bench::medianMilliseconds([&] { project->updateValues(); }, {}, Runs),
            .trial = bench::medianMilliseconds([&] { project->calculate(true); }, {}, Runs)};
}

double placingMilliseconds(const sched::Plan& plan)
{
    // The plan is only read, so all seven runs place the same input.
    return bench::medianMilliseconds([&] { sched::placeTasks(plan); });
}

sched::Plan equalTasks(sched::Index count, unsigned work)
{
    constexpr unsigned StartDay = 18269;
    // A number does not convert to a Task, so these braces mean count and value: 1000 gives 1,000
    // equal tasks, all on the one resource, and not a list of two.
    return {.startDay = StartDay, .resources = {{}}, .tasks{count, sched::Task{.resource = 0, .work = work}}};
}

void measureHardPlans()
{
    constexpr unsigned OrdinaryWork = 5 * MinutesPerWorkingDay;
    const double ordinary = placingMilliseconds(equalTasks(1000, OrdinaryWork));
    sched::Plan idle = equalTasks(1000, OrdinaryWork);
    // A single week with value-initialised minutes takes the working time from the resource. The
    // goal of 1 says that such a plan may take no longer than the ordinary one.
    idle.resources[0].periods = {{.week = std::make_shared<sched::WorkingWeek>(sched::WorkingWeek::Minutes{})}};
    bench::report("tasks without working time, against ordinary ones", placingMilliseconds(idle) / ordinary, "x", 1);
    bench::report("tasks of the largest work, against ordinary ones",
                  placingMilliseconds(equalTasks(1000, UINT32_MAX)) / ordinary, "x", 1);

    sched::Plan chain = equalTasks(100'001, MinutesPerHour);
    // Task 0 has no predecessor, so the links are 0 to 1, 1 to 2 and so on: 100,001 tasks give
    // 100,000 links.
    for (sched::Index task = 1; task < sched::countOf(chain.tasks); ++task)
        chain.links.push_back({task - 1, task});
    bench::report("place a chain of 100,000 links", placingMilliseconds(chain), "ms");
}

} // namespace

void bench::run()
{
    // Proportional growth would give 10 for ten times the tasks.
    constexpr double GrowthGoal = 13;
    const Figures medium = measure(MediumPlan);
    const Figures large = measure(LargePlan);
    report("first calculation", large.first, "ms", 150);
    report("recalculation without a change", large.again, "ms", 20);
    report("check", large.check, "ms", 30);
    report("update of the calculated values", large.values, "ms");
    report("trial calculation", large.trial, "ms");
    report("first calculation, ten times the tasks", large.first / medium.first, "x", GrowthGoal);
    report("recalculation, ten times the tasks", large.again / medium.again, "x", GrowthGoal);
    report("check, ten times the tasks", large.check / medium.check, "x", GrowthGoal);
    measureHardPlans();
}
