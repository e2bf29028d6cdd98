// Opening and saving a plan, against the time that the platform's reader takes to do nothing with the same file.
#include "basekit/FileSystem.h"
#include "basekit/SaxReader.h"
#include "bench/Measure.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Model.h"

namespace {

sptr<CIDB> openPlan(int tasks)
{
    std::vector<ParseErrorInfo> errors;
    sptr<CIDB> database = openZintraDb(bench::planPath(tasks), false, errors);
    bench::require(database != nullptr, "opening the plan");
    return database;
}

double parseMilliseconds(int tasks)
{
    struct Idle final : XMLReadContentHandler {
        bool startElement(const XMLElementRecord&) override { return true; }
        bool endElement(const XMLElementRecord&) override { return true; }
    } idle;
    return bench::medianMilliseconds(
        [&] { bench::require(SaxReader{}.parseFile(bench::planPath(tasks), idle), "parsing the plan"); });
}

double openMilliseconds(int tasks)
{
    sptr<CIDB> database;
    return bench::medianMilliseconds([&] { database = openPlan(tasks); }, [&] { database.reset(); });
}

double saveMilliseconds(int tasks)
{
    const sptr<CIDB> database = openPlan(tasks);
    const std::wstring copy = FileSystem::getTempFileName(L".px");
    const double time =
        bench::medianMilliseconds([&] { bench::require(saveDistributedDatabase(database.get(), copy), "saving"); });
    bench::require(FileSystem::compareFiles(copy, bench::planPath(tasks)), "saving byte for byte what was opened");
    FileSystem::deleteFile(copy);
    return time;
}

// Reads what a scheduler reads, and gives the sum so that none of it can be skipped.
double readTasks(const ChildList<CIITask>& tasks)
{
    double sum = 0;
    for (const CITask& task : tasks) {
        sum += task->getWork() + task->getProgress() + readTasks(task->tasks());
        if (const CIResource resource = assignedResourceOf(task)) sum += resource->getCostPerHour();
        for (const CIDependency& link : task->dependencies())
            sum += link->getPredecessor()->getStartTime();
    }
    return sum;
}

double removeAllMilliseconds(int tasks)
{
    sptr<CIDB> database;
    CIProjectRoot project;
    const auto fill = [&] {
        database = createZintraDb();
        project = rootOf(*database)->createProjectRoot();
        for (int count = 0; count < tasks; ++count)
            project->createTask();
    };
    return bench::medianMilliseconds([&] { project->removeAllTasks(); }, fill);
}

} // namespace

void bench::run()
{
    {
        const sptr<CIDB> database = openPlan(LargePlan);
        report("Files: memory with 10,000 tasks open", workingSetMegabytes(), "MB", 80);
        const CIProjectRoot project = rootOf(*database)->getProjectRoot();
        report("Model: read 10,000 tasks with their resources and predecessors",
               medianMilliseconds([&] { require(readTasks(project->tasks()) > 0, "reading"); }), "ms");
    }
    const double parse = parseMilliseconds(LargePlan);
    const double open = openMilliseconds(LargePlan);
    const double save = saveMilliseconds(LargePlan);
    report("Files: open 10,000 tasks", open, "ms");
    report("Files: save 10,000 tasks", save, "ms");
    report("Files: opening against a bare parse", open / parse, "x", 4);
    report("Files: saving against a bare parse", save / parse, "x", 2);
    report("Files: opening 10,000 tasks against 1,000", open / openMilliseconds(MediumPlan), "x", 13);
    report("Files: saving 10,000 tasks against 1,000", save / saveMilliseconds(MediumPlan), "x", 13);
    report("Model: remove a list of 10,000 tasks", removeAllMilliseconds(LargePlan), "ms");
}
